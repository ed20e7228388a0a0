/*
 * Draws a box-shaped element by dragging: the press creates it outside the chart, each move gives
 * it the band's box and shows its outline, and the release hands it over. A held m_new is the sign
 * that a drag is running, so moves and releases without one are ignored.
 */
#include "shape_tool.h"

#include "base/undo_words.h"

#include "tool_geometry.h"

#include "base/message_tables.h"
#include "charts/block_toolkit.h"
#include "document/chart_document.h"
#include "document/chart_shape.h"
#include "document/element_description.h"
#include "document/selection.h"
#include "settings/options.h"

namespace kinsheet {

namespace {


} // namespace

void ApplyNewElementDefaults(TChartElement &element, const Options &options)
{
    const ElementDefaults &d = options.Graphics;
    element.FillColour = d.BrushColour;
    element.Brush = BrushForPattern(d.BrushColour, d.BrushStyle);
    element.Pen = d.DefaultLine;
}

QPoint SnappedPressPixel(DrawingView &view, QPoint pixel)
{
    // Going through logical coordinates and back puts the start on a grid point instead of exactly
    // under the mouse.
    return view.toScreen(view.SnapToGrid(view.toLogical(pixel)));
}

// Changed and the description come before Edit because the change moves the element into the
// document and leaves this pointer empty; from then on it is reached through what AddElement
// returned.
void AddDrawnElement(ToolHost &host, std::unique_ptr<TChartElement> element)
{
    ElementContext &ctx = host.Context();
    element->Changed(ctx);
    const QString details = DescribeElement(*element, host.Tables());
    TChartElement *added = nullptr;
    host.Edit(UndoAdd, details, [&] {
        added = host.Document().AddElement(std::move(element));
        added->Invalidate(ctx);
    });
}

ShapeTool::ShapeTool(ToolHost &host, quint8 shapeKind) : CreationTool(host), m_kind(shapeKind) { }

void ShapeTool::press(const ViewMouseEvent &e)
{
    if (!beginCreation(e))
        return;
    DrawingView &view = host().View();
    m_dragStart = SnappedPressPixel(view, e.pixel);
    m_new = std::make_unique<TChartShape>(-1, m_kind);
    // Gives the shape a box and an outline at once, so a click without any mouse movement has them
    // too.
    move(e);
}

void ShapeTool::move(const ViewMouseEvent &e)
{
    if (!m_new)
        return;
    DrawingView &view = host().View();
    const TRect band = CreationBand(m_dragStart, e.pixel, view.transform(), view.gridSettings());
    TChartElement &shape = *m_new;
    shape.Left = band.left;
    shape.Top = band.top;
    // The subtraction runs in 64 bits, so edges far apart cannot overflow before the clamp.
    shape.Width = ClampCoord(qint64(band.right) - band.left);
    shape.Height = ClampCoord(qint64(band.bottom) - band.top);
    TOutline outline;
    outline.Element = &shape;
    outline.Pending.Left = shape.Left;
    outline.Pending.Top = shape.Top;
    outline.Pending.Width = shape.Width;
    outline.Pending.Height = shape.Height;
    OverlayFigure f = OutlineFigure(outline, view.transform());
    f.style = OutlineStyle::Solid;
    view.setToolFigure(f);
    const TPoint p = view.SnapToGrid(e.logical);
    host().ShowStatus(StatusCoordsText(p));
}

void ShapeTool::release(const ViewMouseEvent &e)
{
    if (!m_new || e.button != Qt::LeftButton)
        return;
    // The release point counts even if no move was reported there.
    move(e);
    addCreated();
}

} // namespace kinsheet
