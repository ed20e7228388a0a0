/*
 * Builds a new line or curved line from one press, drag and release. The press makes an element of
 * zero length at the snapped point and holds it in m_new, each move rewrites its end point and
 * redraws the figure, and the release runs one last move so that the end comes from the release
 * position. A null m_new means nothing is being created, and move and release then do nothing.
 */
#include "line_tool.h"

#include "shape_tool.h"
#include "tool_geometry.h"

#include "document/chart_arc.h"
#include "document/chart_line.h"
#include "document/selection.h"

namespace kinsheet {

LineTool::LineTool(ToolHost &host, Kind kind) : CreationTool(host), m_kind(kind) { }

void LineTool::press(const ViewMouseEvent &e)
{
    if (!beginCreation(e))
        return;
    DrawingView &view = host().View();
    m_start = view.SnapToGrid(e.logical);
    // Taken from the snapped point rather than the mouse, so the pixel band in move starts where
    // the line really starts.
    m_dragStart = view.toScreen(m_start);
    if (m_kind == Kind::Curved) {
        auto arc = std::make_unique<TChartArc>(-1);
        arc->StartPoint = arc->EndPoint = m_start;
        arc->Straight = true;
        m_new = std::move(arc);
    } else {
        auto line = std::make_unique<TChartLine>(-1);
        line->StartPoint = line->EndPoint = m_start;
        m_new = std::move(line);
    }
    showOutline();
}

void LineTool::move(const ViewMouseEvent &e)
{
    if (!m_new)
        return;
    DrawingView &view = host().View();
    const TPoint p = view.SnapToGrid(e.logical);
    host().ShowStatus(StatusCoordsText(p));
    TPoint end = p;
    if (m_kind == Kind::RightAngled) {
        const TRect band = CreationBand(m_dragStart, e.pixel, view.transform(), view.gridSettings());
        end = RightAngledEnd(m_start, p, band);
    }
    if (m_kind == Kind::Curved) {
        auto &arc = static_cast<TChartArc &>(*m_new);
        arc.EndPoint = end;
        arc.Straight = true;
    } else {
        static_cast<TChartLine &>(*m_new).EndPoint = end;
    }
    showOutline();
}

void LineTool::showOutline()
{
    DrawingView &view = host().View();
    // Exists for this call alone; the figure made from it replaces the one the previous move set.
    TOutline outline;
    outline.Element = m_new.get();
    if (m_kind == Kind::Curved) {
        const auto &arc = static_cast<const TChartArc &>(*m_new);
        outline.LineStart = arc.StartPoint;
        outline.LineEnd = arc.EndPoint;
        outline.Pending.Straight = true;
    } else {
        const auto &line = static_cast<const TChartLine &>(*m_new);
        outline.LineStart = line.StartPoint;
        outline.LineEnd = line.EndPoint;
    }
    OverlayFigure f = OutlineFigure(outline, view.transform());
    f.style = OutlineStyle::Solid;
    view.setToolFigure(f);
}

void LineTool::release(const ViewMouseEvent &e)
{
    if (!m_new || e.button != Qt::LeftButton)
        return;
    move(e);
    if (m_kind == Kind::Curved) {
        // A straight curved line keeps its circle on its chord until it is bent.
        auto &arc = static_cast<TChartArc &>(*m_new);
        // Sorted because the drag may run left or up: from (30, 10) to (5, 40) gives the bounds 5,
        // 10, 30, 40.
        arc.ArcBounds = {std::min(arc.StartPoint.x, arc.EndPoint.x), std::min(arc.StartPoint.y, arc.EndPoint.y),
                         std::max(arc.StartPoint.x, arc.EndPoint.x), std::max(arc.StartPoint.y, arc.EndPoint.y)};
    }
    addCreated();
}

} // namespace kinsheet
