// The page grid and selection, and their drawing over the view.
#include "page_grid.h"

#include "scale_to_fit.h"

#include "base/rounding.h"
#include "document/element_rendering.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

namespace kinsheet {

namespace {

// Maps between the logical plane, the pages laid over it and device pixels, and draws page breaks,
// the selected pages and the rubber band from that mapping. Page products are formed in 64 bits or
// in doubles and are narrowed only after clamping, so a page far from the origin cannot wrap
// around. The selection lives in the chart settings as four numbers, which are read and written
// through one pair of functions here. Drawing takes edges from the same rectangle function, which
// holds far edges just outside the visible area.
qint32 clampCoord(qint64 v)
{
    return qint32(std::clamp<qint64>(v, -qint64(MaxCoord), MaxCoord));
}

// Floor division, so that the page left of the origin is column -1.
int floorDiv(qint64 a, qint64 b)
{
    // C++ division rounds towards zero, so the quotient is lowered by one when there is a
    // remainder and the signs differ. With a page width of 100, x = -1 gives 0 and then -1, while
    // x = -100 divides evenly and stays -1.
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return int(std::clamp<qint64>(q, INT_MIN, INT_MAX));
}

// Device coordinates of logical positions that may lie beyond the 32-bit range.
double deviceX(const ViewTransform &view, double x)
{
    // ZoomDivisor is the number of logical units to one device pixel, so a larger divisor means a
    // smaller picture.
    return (x - view.ScrollOrigin.x) / double(view.ZoomDivisor);
}
double deviceY(const ViewTransform &view, double y)
{
    return (y - view.ScrollOrigin.y) / double(view.ZoomDivisor);
}

// A device coordinate held just outside the visible rectangle when it lies beyond it, so that
// an edge off the screen stays off the screen.
int keepNear(double v, int low, int high)
{
    // With visible pixels 0 to 799, an edge at 5000000000 becomes 803. The clamp comes before the
    // rounding, so the value fits an int.
    return RoundHalfAway(std::clamp(v, double(low) - 4, double(high) + 4));
}

void drawClipped(QPainter &p, QPoint a, QPoint b, const QRect &clip)
{
    if (ClipSegment(a, b, clip))
        p.drawLine(a, b);
}

} // namespace

QRect PageRangeRect(const ViewTransform &view, const PageGrid &grid, const PageRange &range,
                    const QRect &visible)
{
    const double l = deviceX(view, double(range.Left) * grid.Size.Width);
    const double t = deviceY(view, double(range.Top) * grid.Size.Height);
    // Right and Bottom are inclusive, so the far edge is where the next page starts. The 1 is
    // added in double, which cannot overflow int.
    const double r = deviceX(view, (double(range.Right) + 1) * grid.Size.Width);
    const double b = deviceY(view, (double(range.Bottom) + 1) * grid.Size.Height);
    const int x1 = keepNear(l, visible.left(), visible.right());
    const int y1 = keepNear(t, visible.top(), visible.bottom());
    const int x2 = keepNear(r, visible.left(), visible.right());
    const int y2 = keepNear(b, visible.top(), visible.bottom());
    // A QRect made from two points includes both of them, so its right and bottom are exactly x2
    // and y2.
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

TRect PageGrid::page(int column, int row) const
{
    const qint64 l = qint64(column) * Size.Width, t = qint64(row) * Size.Height;
    return {clampCoord(l), clampCoord(t), clampCoord(l + Size.Width), clampCoord(t + Size.Height)};
}

int PageGrid::columnAt(qint32 x) const
{
    // The lower bound of 1 avoids a division by zero when the grid has no page size.
    return floorDiv(x, std::max(1, Size.Width));
}

int PageGrid::rowAt(qint32 y) const
{
    return floorDiv(y, std::max(1, Size.Height));
}

PageRange SelectedPages(const ChartSettings &s)
{
    // A stored range that is negative or reversed on either axis is read as no selection at all,
    // so callers need to test only isEmpty.
    if (s.SelPageLeft < 0 || s.SelPageTop < 0 || s.SelPageRight < s.SelPageLeft
        || s.SelPageBottom < s.SelPageTop)
        return {};
    return {s.SelPageLeft, s.SelPageTop, s.SelPageRight, s.SelPageBottom};
}

void SetSelectedPages(ChartSettings &s, const PageRange &r)
{
    s.SelPageLeft = r.isEmpty() ? -1 : r.Left;
    s.SelPageTop = r.isEmpty() ? -1 : r.Top;
    s.SelPageRight = r.isEmpty() ? -1 : r.Right;
    s.SelPageBottom = r.isEmpty() ? -1 : r.Bottom;
}

PageRange PagesBetween(const PageGrid &grid, TPoint from, TPoint to)
{
    // Points left of or above the origin count as column or row 0. The minimum and maximum below
    // let the drag run in any direction.
    const int c1 = std::max(0, grid.columnAt(from.x)), c2 = std::max(0, grid.columnAt(to.x));
    const int r1 = std::max(0, grid.rowAt(from.y)), r2 = std::max(0, grid.rowAt(to.y));
    return {std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2)};
}

void PaintPageBreaks(QPainter &painter, const ViewTransform &view, const PageGrid &grid,
                     const QRect &visible, const PageRange &selection)
{
    if (view.ZoomDivisor > MaxPageBreakZoomDivisor || grid.Size.Width < 1 || grid.Size.Height < 1
        || visible.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    QPen dotted(QColor(255, 0, 0), 1, Qt::CustomDashLine);
    // Dash lengths are in pen widths: one pixel on, one off. Flat caps are needed because square
    // caps would fill the gaps.
    dotted.setDashPattern({1, 1});
    dotted.setCapStyle(Qt::FlatCap);
    painter.setPen(dotted);

    // These are the visible edges turned back into logical units, the inverse of deviceX and
    // deviceY. The 1 added on the right and bottom takes in the whole last pixel.
    const double left = view.ScrollOrigin.x + double(visible.left()) * view.ZoomDivisor;
    const double right = view.ScrollOrigin.x + (double(visible.right()) + 1) * view.ZoomDivisor;
    const double top = view.ScrollOrigin.y + double(visible.top()) * view.ZoomDivisor;
    const double bottom = view.ScrollOrigin.y + (double(visible.bottom()) + 1) * view.ZoomDivisor;
    // The loop starts at the page under the left edge, whose own break usually lies left of the
    // view. Only breaks within view are visited, however far the view is scrolled.
    for (qint64 c = floorDiv(qint64(std::floor(left)), grid.Size.Width);
         double(c) * grid.Size.Width <= right; ++c) {
        const int x = RoundHalfAway(deviceX(view, double(c) * grid.Size.Width));
        // Rounding can put a break one pixel outside the view, so the device position is tested
        // again.
        if (x >= visible.left() && x <= visible.right())
            painter.drawLine(x, visible.top(), x, visible.bottom());
    }
    for (qint64 r = floorDiv(qint64(std::floor(top)), grid.Size.Height);
         double(r) * grid.Size.Height <= bottom; ++r) {
        const int y = RoundHalfAway(deviceY(view, double(r) * grid.Size.Height));
        if (y >= visible.top() && y <= visible.bottom())
            painter.drawLine(visible.left(), y, visible.right(), y);
    }

    if (!selection.isEmpty()) {
        painter.setPen(QPen(QColor(255, 0, 0), 1, Qt::SolidLine));
        const QRect r = PageRangeRect(view, grid, selection, visible);
        // The four sides are drawn one by one and clipped, so a side held outside the view is left
        // out while the others still show.
        drawClipped(painter, r.topLeft(), r.topRight(), visible);
        drawClipped(painter, r.topRight(), r.bottomRight(), visible);
        drawClipped(painter, r.bottomRight(), r.bottomLeft(), visible);
        drawClipped(painter, r.bottomLeft(), r.topLeft(), visible);
    }
    painter.restore();
}

void PageOutline::PaintPageOutline(QPainter &painter, const ViewTransform &view,
                                   const PageGrid &grid, const QRect &visible,
                                   const PageRange &range)
{
    // Only the range is remembered, not its pixels. Erasing therefore works only if view, grid and
    // visible rectangle are as they were when it was drawn; after a repaint, reset must be called
    // instead.
    if (m_shown)
        invert(painter, view, grid, visible, *m_shown);
    m_shown.reset();
    if (!range.isEmpty()) {
        invert(painter, view, grid, visible, range);
        m_shown = range;
    }
}

void PageOutline::invert(QPainter &painter, const ViewTransform &view, const PageGrid &grid,
                         const QRect &visible, const PageRange &range) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // XOR with red flips only the red channel: white turns to cyan, and the same stroke again
    // gives white. Antialiasing is off so that both passes touch the same pixels with full
    // strength.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(QColor(255, 0, 0), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(PageRangeRect(view, grid, range, visible));
    painter.restore();
}

bool SelectAllPages(ChartSettings &settings, const ElementList &elements)
{
    std::vector<TChartElement *> all;
    all.reserve(elements.size());
    for (const auto &e : elements)
        all.push_back(e.get());
    TRect bounds;
    // Pages begin at the origin, so elements lying wholly left of or above it leave nothing to
    // select.
    if (!ElementBounds(all, bounds) || bounds.right <= 0 || bounds.bottom <= 0)
        return false;
    const PageGrid grid {ComputePageSize(settings, LogicalDpi, LogicalDpi)};
    // The stored selection stays as it was in this case.
    if (grid.Size.Width < 1 || grid.Size.Height < 1)
        return true;
    // The bounds end just past the last unit, hence the -1: with pages 800 wide, a right edge of
    // 800 needs only column 0, and 801 needs column 1 too. The range starts at page (0, 0) even
    // when the elements begin further on.
    SetSelectedPages(settings, {0, 0, grid.columnAt(bounds.right - 1), grid.rowAt(bounds.bottom - 1)});
    return true;
}

} // namespace kinsheet
