// The line, right-angled line and curved line tools: a press snaps the start to the grid, the
// drag shows the new line as a solid outline, the release adds it with the defaults for new
// elements as one "add" step. A curved line starts straight; the pointer tool bends it.
#pragma once

#include "creation_tool.h"

namespace kinsheet {

class LineTool final : public CreationTool
{
public:
    enum class Kind { Straight, RightAngled, Curved };
    LineTool(ToolHost &host, Kind kind);

    void press(const ViewMouseEvent &e) override;
    void move(const ViewMouseEvent &e) override;
    void release(const ViewMouseEvent &e) override;

private:
    void showOutline();

    Kind m_kind;
    TPoint m_start;
};

} // namespace kinsheet
