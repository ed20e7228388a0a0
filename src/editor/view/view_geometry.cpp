// The drawing view's arithmetic, kept free of widgets so that every rule can be checked alone.
#include "view_geometry.h"

#include "document/chart_element.h"
#include "document/chart_settings.h"
#include "document/selection.h"
#include "settings/options.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace kinsheet {

namespace {

QString threeDecimals(double v)
{
    return QString::number(v, 'f', 3);
}

// The largest divisor that still gives a valid zoom, so that the wheel never asks for one.
constexpr double MaxZoomDivisor = 100.0 / MinZoomPercent;

// The highest scroll origin at which this many pixels still end within the plane. It is negative
// when the area spans more than the plane at this zoom, so both callers raise the result to 0.
qint64 limitFor(int extent, float zoomDivisor)
{
    return qint64(MaxCoord) - RoundHalfAway(double(extent) * double(zoomDivisor));
}

} // namespace

std::optional<double> ParseZoomPercent(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // The C locale goes first so that a decimal point reads the same on every system; the system
    // locale is tried only when that fails.
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        v = QLocale::system().toDouble(t, &ok);
    // NaN compares false with both bounds, so the range test alone would let it through.
    if (!ok || !std::isfinite(v) || v < MinZoomPercent || v > MaxZoomPercent)
        return std::nullopt;
    return v;
}

// Whole numbers from 1 % up and three decimals below, so 66.7 gives 67 and 0.5 gives 0.500.
QString ZoomPercentText(double percent)
{
    if (percent >= 1)
        return QString::number(RoundHalfAway(percent));
    return threeDecimals(percent);
}

// Picks the stop from the rounded percentage, so 66.7 counts as 67 and gives 80, while 9.6 counts
// as 10 and goes straight on to 20.
QString NextZoomIn(double p)
{
    const qint32 r = RoundHalfAway(p);
    // Below 0.5 % the zoom doubles instead of jumping to 10: 0.2 gives 0.400, then 0.800, which
    // rounds to 1 and so leads to 10.
    if (r == 0)
        return threeDecimals(2 * p);
    static constexpr struct
    {
        int upTo, step;
    } steps[] = {
        {9, 10}, {19, 20}, {49, 50}, {79, 80}, {99, 100}, {149, 150}, {199, 200},
    };
    // The limits ascend, so the first match is the nearest stop above; a new row must keep that
    // order.
    for (const auto &s : steps) {
        if (r <= s.upTo)
            return QString::number(s.step);
    }
    // From 200 % on the next step is the largest zoom, also from a percentage just below it
    // that rounds to 400.
    return QString::number(int(MaxZoomPercent));
}

QString NextZoomOut(double p)
{
    const qint32 r = RoundHalfAway(p);
    // The table ends at 1 %, so from there the zoom halves, 1 giving 0.500, until it stays at the
    // minimum.
    if (r < 2)
        return threeDecimals(std::max(p / 2, MinZoomPercent));
    static constexpr struct
    {
        int from, step;
    } steps[] = {
        {201, 200}, {151, 150}, {101, 100}, {81, 80}, {51, 50}, {21, 20}, {11, 10}, {2, 1},
    };
    // The limits descend here: 100 passes 101 and matches 81, giving 80.
    for (const auto &s : steps) {
        if (r >= s.from)
            return QString::number(s.step);
    }
    return QString::number(1);
}

// Steps are even in the divisor, not in the percentage. A positive distance zooms in: one notch of
// 120 takes 0.06 off, so divisor 1 becomes 0.94 and the text 106.383.
QString WheelZoomText(float zoomDivisor, int wheelDistance)
{
    const double divisor = std::clamp(double(zoomDivisor) - wheelDistance / 2000.0,
                                      double(MinZoomDivisor), MaxZoomDivisor);
    return threeDecimals(100.0 / divisor);
}

// The tighter axis decides: 1000 by 1000 units in 800 by 600 pixels allow 80 and 60 %, giving
// 60.000. An axis without extent offers the largest zoom and so leaves the choice to the other.
QString FitZoomText(qint64 logicalWidth, qint64 logicalHeight, QSize area)
{
    if (area.width() <= 0 || area.height() <= 0)
        return QString::number(100);
    const double fx
        = logicalWidth > 0 ? 100.0 * area.width() / double(logicalWidth) : MaxZoomPercent;
    const double fy
        = logicalHeight > 0 ? 100.0 * area.height() / double(logicalHeight) : MaxZoomPercent;
    // Truncated to three decimals so that the fitted extent never spills over the area.
    const double percent = std::floor(std::min(fx, fy) * 1000) / 1000;
    return threeDecimals(std::clamp(percent, MinZoomPercent, MaxZoomPercent));
}

qint32 RoundHalfEven(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = std::nearbyint(v); // the default rounding mode goes to the even neighbour
    // The value is already whole, so this only converts it and cannot undo the even choice: 2.5
    // stays 2 and 3.5 stays 4.
    return RoundHalfAway(r);
}

// Corrects the origin in place, then derives the visible edges from the corrected origin and the
// current divisor.
VisibleArea ClampScrollOrigin(ViewTransform &view, QSize area)
{
    auto clamp = [&](qint32 &c, int extent) {
        const qint64 limit = limitFor(extent, view.ZoomDivisor);
        qint64 v = c;
        if (v > limit)
            v = limit;
        // Tested after the upper limit because that may be negative; 0 has to win then.
        if (v < 0)
            v = 0;
        c = qint32(v);
    };
    clamp(view.ScrollOrigin.x, area.width());
    clamp(view.ScrollOrigin.y, area.height());
    VisibleArea visible;
    visible.VisibleRight = SaturatingAdd(view.ScrollOrigin.x,
                                         RoundHalfAway(area.width() * double(view.ZoomDivisor)));
    visible.VisibleBottom = SaturatingAdd(view.ScrollOrigin.y,
                                          RoundHalfAway(area.height() * double(view.ZoomDivisor)));
    return visible;
}

// Returns whether the coordinate moved; false means a zero delta or an edge already reached. Sums
// are made in 64 bits so that a large delta cannot wrap.
bool ChangeWindowOrigin(qint32 delta, qint32 &coordinate, int extent, float zoomDivisor)
{
    const qint32 before = coordinate;
    if (delta < 0) {
        coordinate = qint32(std::max<qint64>(0, qint64(coordinate) + delta));
    } else if (delta > 0) {
        const qint64 limit = std::max<qint64>(0, limitFor(extent, zoomDivisor));
        const qint64 moved = qint64(coordinate) + delta;
        coordinate = qint32(moved > limit ? limit : moved);
    }
    return coordinate != before;
}

// Only the first outline that has an element counts, not the middle of the whole selection. The
// fallback needs visible edges that belong to the view's current origin.
TPoint SelectionZoomCentre(const Selection *selection, const ViewTransform &view,
                           const VisibleArea &visible)
{
    if (selection) {
        for (const TOutline *o : selection->SelectionList()) {
            if (!o || !o->Element)
                continue;
            const TChartElement &e = *o->Element;
            return {qint32(qint64(e.Left) + e.Width / 2), qint32(qint64(e.Top) + e.Height / 2)};
        }
    }
    const TPoint origin = view.ScrollOrigin;
    return {qint32(origin.x + (qint64(visible.VisibleRight) - origin.x) / 2),
            qint32(origin.y + (qint64(visible.VisibleBottom) - origin.y) / 2)};
}

VisibleArea CentreScrollOrigin(ViewTransform &view, QSize area, TPoint centre)
{
    // The divisor must already be the new one: this first pass yields the span visible at that
    // zoom, which the placing below halves.
    const VisibleArea visible = ClampScrollOrigin(view, area);
    auto placed = [](qint32 c, qint32 origin, qint32 far) {
        return ClampCoord(qint64(c) - (qint64(far) - origin) / 2);
    };
    view.ScrollOrigin = {placed(centre.x, view.ScrollOrigin.x, visible.VisibleRight),
                         placed(centre.y, view.ScrollOrigin.y, visible.VisibleBottom)};
    // The placed origin may lie off the plane. With 1600 units visible, centre 1000 gives origin
    // 200, but centre 300 gives -500, which ends as 0.
    return ClampScrollOrigin(view, area);
}

GridSettings GridSettingsFrom(const Preferences &prefs, const ChartSettings &chart)
{
    GridSettings g;
    g.GridOn = prefs.GridOn;
    g.GridVisible = prefs.GridVisible;
    g.DisplayAsLines = prefs.GridLines;
    g.HideBelowPercent = prefs.GridKill;
    g.GridColour = prefs.GridColour;
    g.SpacingX = chart.GridX;
    g.SpacingY = chart.GridY;
    return g;
}

// Depends on GridOn alone, so points snap to a hidden grid too.
TPoint SnapToGrid(const GridSettings &grid, TPoint p)
{
    if (!grid.GridOn)
        return p;
    return {SnapCoordinate(p.x, grid.SpacingX), SnapCoordinate(p.y, grid.SpacingY)};
}

bool GridShownAt(const GridSettings &grid, float zoomDivisor)
{
    // A threshold of 0 hides the grid at every zoom, and stopping here also keeps the division
    // below from meeting zero.
    if (!grid.GridOn || !grid.GridVisible || grid.HideBelowPercent <= 0 || grid.SpacingX <= 0
        || grid.SpacingY <= 0)
        return false;
    // The threshold is made a divisor the way a zoom is, so that the hide-below zoom itself
    // still shows the grid whatever the float rounding of 100 / percent.
    return float(100.0 / grid.HideBelowPercent) >= zoomDivisor;
}

// Returns ascending pixel positions without duplicates, the extent itself included. With first
// -25, spacing 10 and extent 30 the index starts at 3, giving 5, 15 and 25. Each position is
// computed from its index, so rounding errors do not add up.
std::vector<int> GridPositions(double first, double spacing, int extent)
{
    std::vector<int> positions;
    // Written as a negation so that a NaN spacing is refused as well; the loop ends only because
    // the spacing is positive.
    if (!(spacing > 0) || extent <= 0)
        return positions;
    // Lines left of the area are skipped by starting at the first index that reaches it.
    const double start = first < 0 ? std::ceil((-0.5 - first) / spacing) : 0;
    for (double i = std::max(0.0, start);; ++i) {
        const qint32 x = RoundHalfAway(i * spacing + first);
        if (x > extent)
            break;
        // A line at exactly -0.5 rounds to -1 and is dropped here. Spacings under a pixel put
        // several lines on one position, which is kept once.
        if (x >= 0 && (positions.empty() || positions.back() != x))
            positions.push_back(x);
    }
    return positions;
}

// Vertical edges are tested first, so a corner scrolls up or down, not sideways. Points beyond the
// area count as its edge.
ScrollDirection AutoScrollDirection(QPoint mouse, QSize area)
{
    if (mouse.y() > area.height() - 2)
        return ScrollDown;
    if (mouse.y() < 2)
        return ScrollUp;
    if (mouse.x() > area.width() - 2)
        return ScrollRight;
    if (mouse.x() < 2)
        return ScrollLeft;
    return ScrollNone;
}

// The delta is pan point minus mouse, so moving the mouse left raises the origin and the chart
// follows the hand. Once one axis passes the threshold, both axes move.
std::optional<TPoint> PanDelta(QPoint panPoint, QPoint mouse, float zoomDivisor)
{
    const int dx = panPoint.x() - mouse.x(), dy = panPoint.y() - mouse.y();
    if (std::abs(dx) <= PanThreshold && std::abs(dy) <= PanThreshold)
        return std::nullopt;
    return TPoint {RoundHalfEven(dx * double(zoomDivisor)),
                   RoundHalfEven(dy * double(zoomDivisor))};
}

QString StatusCoordsText(TPoint logical)
{
    return QStringLiteral(" X:%1  Y:%2").arg(logical.x).arg(logical.y);
}

ScrollBarRange ScrollBarRangeFor(qint32 origin, qint32 chartFarEdge, int areaPixels,
                                 float zoomDivisor)
{
    const double div = double(zoomDivisor);
    ScrollBarRange r;
    r.Page = std::max(1, RoundHalfAway(std::max(areaPixels, 1) * div));
    r.Step = std::max(1, RoundHalfAway(ScrollMarginPixels * div));
    const qint64 margin = RoundHalfAway(ScrollMarginPixels * div);
    const qint64 last = qint64(chartFarEdge) + margin - r.Page;
    // The maximum never falls below the current origin, since a scroll bar cuts its value to its
    // maximum and a view scrolled past the chart would not fit the range.
    r.Maximum = int(std::clamp<qint64>(std::max<qint64>(last, origin), 0, MaxCoord));
    return r;
}

static void widenBy(std::optional<TRect> &extent, const TChartElement &e)
{
    const TRect box {e.GetLeft(), e.GetTop(), e.GetRight(), e.GetBottom()};
    // The first box is taken as it is; widening from a zero box would pull the extent to the
    // plane's corner.
    if (!extent) {
        extent = box;
        return;
    }
    extent->left = std::min(extent->left, box.left);
    extent->top = std::min(extent->top, box.top);
    extent->right = std::max(extent->right, box.right);
    extent->bottom = std::max(extent->bottom, box.bottom);
}

std::optional<TRect> ElementsExtent(const std::vector<const TChartElement *> &elements)
{
    std::optional<TRect> extent;
    for (const TChartElement *e : elements) {
        if (e)
            widenBy(extent, *e);
    }
    return extent;
}

// Entries are dereferenced unchecked, unlike in the pointer overload, so the list must hold no
// nulls. An empty list gives none, not a box at 0.
std::optional<TRect> ElementsExtent(const ElementList &elements)
{
    std::optional<TRect> extent;
    for (const auto &e : elements)
        widenBy(extent, *e);
    return extent;
}

// The margin is fixed in pixels and converted at the current zoom. Only the lower bound is applied
// here; the upper one depends on the area, which ClampScrollOrigin knows.
TPoint ChartStartOrigin(const TRect &extent, float zoomDivisor)
{
    const qint32 margin = RoundHalfAway(ScrollMarginPixels * double(zoomDivisor));
    return {std::max<qint32>(0, SaturatingAdd(extent.left, -qint64(margin))),
            std::max<qint32>(0, SaturatingAdd(extent.top, -qint64(margin)))};
}

} // namespace kinsheet
