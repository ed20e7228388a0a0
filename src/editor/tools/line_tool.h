// The line, right-angled line and curved line tools: a press snaps the start to the grid, the
// drag shows the new line as a solid outline, the release adds it with the defaults for new
// elements as one "add" step. A curved line starts straight; the pointer tool bends it.
#pragma once

#include "tool.h"

#include <memory>

namespace kinsheet {

class LineTool final : public Tool
{
public:
    enum class Kind { Straight, RightAngled, Curved };
    LineTool(ToolHost &host, Kind kind);
    ~LineTool() override;

    void press(const ViewMouseEvent &e) override;
    void move(const ViewMouseEvent &e) override;
    void release(const ViewMouseEvent &e) override;
    void autoScrolled(QPoint dragStartShift) override { m_dragStart += dragStartShift; }
    void cancel() override;
    bool dragging() const override { return bool(m_new); }

private:
    void showOutline();

    Kind m_kind;
    std::unique_ptr<TChartElement> m_new; // not in the chart until the release
    QPoint m_dragStart;
    TPoint m_start;
};

} // namespace kinsheet
