// The rectangle, round rectangle and ellipse tools: a rubber band on the grid from the press to
// the mouse, and on release a new shape in its box with the defaults for new elements, added as
// one "add" step. The tool stays chosen.
#pragma once

#include "creation_tool.h"

#include <memory>

namespace kinsheet {

class TChartShape;

class ShapeTool final : public CreationTool
{
public:
    ShapeTool(ToolHost &host, quint8 shapeKind);

    void press(const ViewMouseEvent &e) override;
    void move(const ViewMouseEvent &e) override;
    void release(const ViewMouseEvent &e) override;

private:
    quint8 m_kind;
};

// What a new element drawn by a tool starts with: the fill colour, pattern and pen of the
// defaults for new elements.
void ApplyNewElementDefaults(TChartElement &element, const Options &options);
// The snapped press point in pixels, where a creation tool's band starts.
QPoint SnappedPressPixel(DrawingView &view, QPoint pixel);
// Adds a drawn element to the chart as one "add" step; it is not left selected.
void AddDrawnElement(ToolHost &host, std::unique_ptr<TChartElement> element);

} // namespace kinsheet
