#include "select_pages_tool.h"

#include "document/chart_document.h"
#include "output/pdf_export.h"
#include "settings/options.h"

namespace kinsheet {

PageGrid SelectPagesTool::chartGrid()
{
    // The pages as printing and PDF export will lay them out.
    return StoredPageGrid(host().Document().Settings, PapersOf(host().CurrentOptions()),
                          host().Tables());
}

void SelectPagesTool::press(const ViewMouseEvent &event)
{
    if (event.button != Qt::LeftButton || m_dragging)
        return;
    m_grid = chartGrid();
    m_start = m_current = event.logical;
    m_dragging = true;
    host().View().setCursor(cursor());
    showFrame();
}

void SelectPagesTool::move(const ViewMouseEvent &event)
{
    if (!m_dragging)
        return;
    m_current = event.logical;
    showFrame();
}

void SelectPagesTool::release(const ViewMouseEvent &event)
{
    if (!m_dragging || event.button != Qt::LeftButton)
        return;
    m_current = event.logical;
    const PageRange pages = framedPages();
    endDrag();
    SetSelectedPages(host().Document().Settings, pages);
    // The selection is kept with the chart; the repaint draws its outline into the bitmap.
    host().ChartModified();
    host().View().InvalidateDrawingArea();
}

void SelectPagesTool::autoScrolled(QPoint dragStartShift)
{
    Q_UNUSED(dragStartShift);
    // The pages stay where they are on the plane; only their pixels moved.
    if (m_dragging)
        showFrame();
}

void SelectPagesTool::cancel()
{
    if (m_dragging)
        endDrag();
}

QCursor SelectPagesTool::cursor() const
{
    return QCursor(m_dragging ? Qt::CrossCursor : Qt::PointingHandCursor);
}

PageRange SelectPagesTool::framedPages() const
{
    return m_dragging ? PagesBetween(m_grid, m_start, m_current) : PageRange();
}

void SelectPagesTool::showFrame()
{
    DrawingView &view = host().View();
    OverlayFigure frame;
    frame.shape = OverlayFigure::Rectangle;
    frame.style = OutlineStyle::Solid;
    frame.box
        = PageRangeRect(view.transform(), m_grid, framedPages(), QRect(QPoint(), view.areaSize()));
    view.setToolFigure(frame);
}

void SelectPagesTool::endDrag()
{
    m_dragging = false;
    DrawingView &view = host().View();
    view.setToolFigure(std::nullopt);
    view.setCursor(cursor());
}

} // namespace kinsheet
