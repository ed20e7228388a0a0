// Curved lines: bounds from the quarters of the circle the arc passes, hit tests on the circle.
#include "chart_arc.h"

#include "chart_io.h"
#include "geometry.h"
#include "selection.h"

#include <algorithm>
#include <cmath>

namespace kinsheet {

// Keeps an arc as two end points and the square around its circle, and derives the rest from them.
// The centre and radius are worked out from the square at each use, while the element's box is
// stored and rebuilt by Changed, which also refreshes the outline. HitTest rejects by that box
// before it measures, so code that alters the points, the square or the pen width must call
// Changed afterwards, as Scale and LoadFromStream do. Straight switches the middle and the hit
// tests from the circle to the chord.
TChartArc::TChartArc(qint32 id) : TChartElement(ArcType, id) { }

// The sums are 64-bit because two large coordinates would overflow 32 bits. The halves lose their
// fraction: bounds from 0 to 101 give centre 50, though callers use a radius of 50.5.
static TPoint centreOf(const TRect &b)
{
    return {qint32((qint64(b.left) + b.right) / 2), qint32((qint64(b.top) + b.bottom) / 2)};
}

// A point on an axis belongs to the quarter that starts there going clockwise: straight up is 1,
// right 2, down 4 and left 8. The centre itself counts as 1. The values are distinct bits, so the
// sum of two different quarters identifies the pair, which Changed relies on.
int TChartArc::Quadrant(TPoint p) const
{
    const TPoint c = centreOf(ArcBounds);
    const qint64 dx = qint64(p.x) - c.x, dy = qint64(p.y) - c.y;
    if (dx == 0 && dy == 0)
        return 1;
    if (dx >= 0 && dy < 0)
        return 1; // [0, 90)
    if (dx > 0 && dy >= 0)
        return 2; // [90, 180)
    if (dx <= 0 && dy > 0)
        return 4; // [180, 270)
    return 8;
}

void TChartArc::Select(ElementContext &ctx, bool withJoinedLines)
{
    TChartElement::Select(ctx, withJoinedLines);
}

void TChartArc::SyncOutline()
{
    if (!Outline)
        return;
    syncBoxOutline();
    // Only Pending is written here; Drawn must go on describing what was drawn last.
    Outline->Pending.ArcBounds = ArcBounds;
    Outline->Pending.Straight = Straight;
    Outline->LineStart = StartPoint;
    Outline->LineEnd = EndPoint;
}

void TChartArc::PlaceHandles(HandleSink &handles, const ElementContext &ctx) const
{
    if (Group) {
        handles.HideHandles();
        return;
    }
    const ViewTransform &v = ctx.View;
    PlaceEndHandles(handles, v, StartPoint, EndPoint);
    const TPoint bend = Middle();
    handles.ShowHandle(1, v.ToScreenX(bend.x), v.ToScreenY(bend.y));
}

TPoint TChartArc::Middle() const
{
    TPoint middle {qint32((qint64(StartPoint.x) + EndPoint.x) / 2),
                   qint32((qint64(StartPoint.y) + EndPoint.y) / 2)};
    if (Straight)
        return middle;
    // The arc runs counter-clockwise from its start to its end: its middle is half way round.
    const TPoint c = centreOf(ArcBounds);
    const double r = (double(ArcBounds.right) - ArcBounds.left) / 2;
    const double a1 = std::atan2(-(double(StartPoint.y) - c.y), double(StartPoint.x) - c.x);
    double a2 = std::atan2(-(double(EndPoint.y) - c.y), double(EndPoint.x) - c.x);
    // Adding a turn makes the end angle lie counter-clockwise of the start. With centre (100, 100)
    // and radius 50, a start at (100, 50) is 90 degrees and an end at (100, 150) is -90, raised to
    // 270; the mean of 180 gives (50, 100) instead of the opposite side. Coinciding ends count as
    // a full circle.
    if (a2 <= a1)
        a2 += 2 * M_PI;
    const double mid = (a1 + a2) / 2;
    return {RoundHalfAway(c.x + r * std::cos(mid)), RoundHalfAway(c.y - r * std::sin(mid))};
}

void TChartArc::Changed(const ElementContext &ctx)
{
    qint64 left = std::min(StartPoint.x, EndPoint.x), right = std::max(StartPoint.x, EndPoint.x);
    qint64 top = std::min(StartPoint.y, EndPoint.y), bottom = std::max(StartPoint.y, EndPoint.y);
    const int qs = Quadrant(StartPoint), qe = Quadrant(EndPoint);
    if (qs != qe) {
        auto extendRight = [&] { right = std::max<qint64>(right, ArcBounds.right); };
        auto extendLeft = [&] { left = std::min<qint64>(left, ArcBounds.left); };
        auto extendTop = [&] { top = std::min<qint64>(top, ArcBounds.top); };
        auto extendBottom = [&] { bottom = std::max<qint64>(bottom, ArcBounds.bottom); };
        // The end points alone miss the bulge between them, so the box is stretched to the
        // circle's edge. Neighbouring quarters share one extreme point: 1 + 2 = 3 meets at the
        // rightmost.
        switch (qs + qe) {
        case 3:
            extendRight();
            break;
        case 5:
            // Opposite quarters can be joined either way round, so direction decides:
            // counter-clockwise from upper right to lower left passes the top and the left, and
            // the reverse passes the bottom and the right.
            if (qe == 4) {
                extendLeft();
                extendTop();
            } else {
                extendRight();
                extendBottom();
            }
            break;
        case 6:
            extendBottom();
            break;
        case 9:
            extendTop();
            break;
        case 10:
            if (qe == 8) {
                extendTop();
                extendRight();
            } else {
                extendLeft();
                extendBottom();
            }
            break;
        case 12:
            extendLeft();
            break;
        default:
            break;
        }
    }
    // The margins are screen lengths turned into chart units. Without them a level or upright line
    // would have a box with no thickness, and HitTest would turn down points just beside it.
    const qint64 w = Pen.PenWidth / 2;
    const qint64 out3 = ctx.View.LogicalLength(3), grow6 = ctx.View.LogicalLength(6);
    Left = ClampCoord(left - w - out3);
    Top = ClampCoord(top - w - out3);
    Width = ClampCoord(std::max(right - left + w + grow6, grow6));
    Height = ClampCoord(std::max(bottom - top + w + grow6, grow6));
    SyncOutline();
}

void TChartArc::MergeAttributes(AttributeMerge &m) const
{
    m.addPen(Pen);
}

bool TChartArc::SaveToStream(ChartWriter &out, bool selectionOnly) const
{
    saveBase(out, selectionOnly);
    out.point(StartPoint);
    out.point(EndPoint);
    out.int32(ArcBounds.left);
    out.int32(ArcBounds.top);
    out.int32(ArcBounds.right);
    out.int32(ArcBounds.bottom);
    out.boolean(Straight);
    return true;
}

bool TChartArc::LoadFromStream(ChartReader &in)
{
    if (!loadBase(in))
        return false;
    // The reads must keep the order in which SaveToStream writes, each value being scaled as it
    // arrives.
    StartPoint = in.scalePoint(in.point());
    EndPoint = in.scalePoint(in.point());
    ArcBounds.left = in.scaleX(in.int32());
    ArcBounds.top = in.scaleY(in.int32());
    ArcBounds.right = in.scaleX(in.int32());
    ArcBounds.bottom = in.scaleY(in.int32());
    Straight = in.boolean();
    // A failed read leaves before Changed, so no box is computed from incomplete values.
    if (!in.ok())
        return false;
    Changed(in.ctx);
    return true;
}

static bool insideCircle(TPoint p, TPoint c, double r)
{
    return std::hypot(double(p.x) - c.x, double(p.y) - c.y) < r;
}

bool TChartArc::IntersectsRect(const TRect &r, bool precise) const
{
    if (!TChartElement::IntersectsRect(r, precise))
        return false;
    if (!precise)
        return true;
    const TPoint tl{r.left, r.top}, br{r.right, r.bottom}, tr{r.right, r.top}, bl{r.left, r.bottom};
    if (Straight) {
        return OppositeSides(SideOf(StartPoint, EndPoint, tl), SideOf(StartPoint, EndPoint, br))
            || OppositeSides(SideOf(StartPoint, EndPoint, tr), SideOf(StartPoint, EndPoint, bl));
    }
    const TPoint c = centreOf(ArcBounds);
    const double radius = (double(ArcBounds.right) - ArcBounds.left) / 2;
    // The circle crosses a diagonal when one of its corners is inside and the other is not. The
    // end point tests add rectangles that hold an end of the arc while their corners all lie on
    // the same side.
    return insideCircle(tl, c, radius) != insideCircle(br, c, radius)
        || insideCircle(tr, c, radius) != insideCircle(bl, c, radius)
        || PointInRect(StartPoint, r) || PointInRect(EndPoint, r);
}

bool TChartArc::HitTest(TPoint p, TChartText *&hitText, const ElementContext &ctx)
{
    hitText = nullptr;
    if (!PointInBox(p, Left, Top, Width, Height))
        return false;
    const double tolerance = 4.0 * double(ctx.View.ZoomDivisor);
    if (Straight)
        return DistanceToLine(StartPoint, EndPoint, p) < tolerance;
    const TPoint c = centreOf(ArcBounds);
    const double radius = (double(ArcBounds.right) - ArcBounds.left) / 2;
    // This measures against the whole circle; the box test above is what confines hits to the
    // neighbourhood of the arc. With radius 50 and a ZoomDivisor of 1, distances between 46 and 54
    // from the centre hit, the limits themselves excluded.
    return std::fabs(std::hypot(double(p.x) - c.x, double(p.y) - c.y) - radius) < tolerance;
}

void TChartArc::Scale(double ox, double oy, double fx, double fy, ElementContext &ctx)
{
    auto sx = [&](qint32 x) { return RoundHalfAway((x - ox) * fx + ox); };
    auto sy = [&](qint32 y) { return RoundHalfAway((y - oy) * fy + oy); };
    StartPoint = {sx(StartPoint.x), sy(StartPoint.y)};
    EndPoint = {sx(EndPoint.x), sy(EndPoint.y)};
    if (!Straight)
        ArcBounds = {sx(ArcBounds.left), sy(ArcBounds.top), sx(ArcBounds.right), sy(ArcBounds.bottom)};
    // The pen follows the horizontal factor alone, and is scaled before Changed because the box
    // depends on its width.
    Pen.PenWidth = RoundHalfAway(Pen.PenWidth * fx);
    Changed(ctx);
}

std::unique_ptr<TChartElement> TChartArc::Clone(CloneXRefList *xref) const
{
    auto copy = std::make_unique<TChartArc>(Id);
    copyBaseTo(*copy, xref);
    copy->StartPoint = StartPoint;
    copy->EndPoint = EndPoint;
    copy->ArcBounds = ArcBounds;
    copy->Straight = Straight;
    return copy;
}

// The bend handle (1) and the end handles (5 and 6) are held at their middle, so they sit centred
// on their point; other numbers get the corner.
TPoint TChartArc::HandleHotSpot(int handle, int w, int h) const
{
    if (handle == 1 || handle == 5 || handle == 6)
        return {w / 2, h / 2};
    return {0, 0};
}

} // namespace kinsheet
