// The Select pages tool: a drag over the page grid marks the pages to print or export. While the
// mouse moves only a frame around the pages between the press and the mouse is shown; on release
// the chart's page selection becomes those pages.
#pragma once

#include "tool.h"

#include "output/page_grid.h"

namespace kinsheet {

class SelectPagesTool final : public Tool
{
public:
    explicit SelectPagesTool(ToolHost &host)
        : Tool(host)
    {
    }

    void press(const ViewMouseEvent &event) override;
    void move(const ViewMouseEvent &event) override;
    void release(const ViewMouseEvent &event) override;
    void autoScrolled(QPoint dragStartShift) override;
    void cancel() override;
    bool dragging() const override { return m_dragging; }
    QCursor cursor() const override;

    // The pages the frame surrounds while dragging; none otherwise.
    PageRange framedPages() const;

private:
    PageGrid chartGrid();
    void showFrame();
    void endDrag();

    bool m_dragging = false;
    PageGrid m_grid;
    TPoint m_start, m_current; // logical points under the press and the mouse
};

} // namespace kinsheet
