// The tools' geometry. Curved lines are drawn counter-clockwise on screen from their start to
// their end, so an arc always bulges to the right-hand side of the direction from start to end
// (y growing downwards); bending keeps that by exchanging the ends when the mouse lies on the
// other side. Texts keep their corners in the slots of the layout: which corner of the text
// itself a slot holds depends on the quarter of the rotation.
#include "tool_geometry.h"

#include "document/chart_arc.h"
#include "document/chart_group.h"
#include "document/chart_text.h"
#include "document/geometry.h"

#include <algorithm>
#include <cmath>

namespace kinsheet {

namespace {

constexpr double DegreesPerRadian = 57.296;
// The radians per tenth of a degree that the text layout turns corners with.
constexpr double TenthsPerRadian = 572.96;

qint32 clampToPlane(qint64 v)
{
    return qint32(std::clamp<qint64>(v, -qint64(MaxCoord), MaxCoord));
}

qint32 roundToPlane(double v)
{
    return clampToPlane(RoundHalfAway(v));
}

TPoint shifted(TPoint p, TPoint d)
{
    return {clampToPlane(qint64(p.x) + d.x), clampToPlane(qint64(p.y) + d.y)};
}

TRect shifted(const TRect &r, TPoint d)
{
    return {clampToPlane(qint64(r.left) + d.x), clampToPlane(qint64(r.top) + d.y),
            clampToPlane(qint64(r.right) + d.x), clampToPlane(qint64(r.bottom) + d.y)};
}

TPoint difference(TPoint a, TPoint b)
{
    return {ClampCoord(qint64(a.x) - b.x), ClampCoord(qint64(a.y) - b.y)};
}

bool joinedToSelected(const TChartElement *element)
{
    return element && element->isSelected();
}

int normalisedRotation(int rotation)
{
    return ((rotation % 3600) + 3600) % 3600;
}

// --- outlines ---

void placeBox(OutlineGeometry &g, const TChartElement &e, TPoint d)
{
    g.Left = clampToPlane(qint64(e.Left) + d.x);
    g.Top = clampToPlane(qint64(e.Top) + d.y);
    g.Width = e.Width;
    g.Height = e.Height;
}

void placeLine(TOutline &o, const TChart1D &line, TPoint d)
{
    bool moveStart = true, moveEnd = true;
    if (o.EndPointMode) {
        moveStart = joinedToSelected(line.StartElement);
        moveEnd = joinedToSelected(line.EndElement);
    }
    o.LineStart = moveStart ? shifted(line.StartPoint, d) : line.StartPoint;
    o.LineEnd = moveEnd ? shifted(line.EndPoint, d) : line.EndPoint;
    placeBox(o.Pending, line, moveStart && moveEnd ? d : TPoint {});
}

void placeArc(TOutline &o, const TChartArc &arc, TPoint d)
{
    o.LineStart = shifted(arc.StartPoint, d);
    o.LineEnd = shifted(arc.EndPoint, d);
    o.Pending.ArcBounds = shifted(arc.ArcBounds, d);
    o.Pending.Straight = arc.Straight;
    placeBox(o.Pending, arc, d);
}

void placeText(TOutline &o, const TChartText &text, TPoint d)
{
    placeBox(o.Pending, text, d);
    o.Pending.Rotation = text.Rotation;
    std::copy(std::begin(text.Corners), std::end(text.Corners), o.Pending.Corners);
}

void applyLine(TChart1D &line, const TOutline &o)
{
    if (o.EndPointMode) {
        const bool start = joinedToSelected(line.StartElement);
        const bool end = joinedToSelected(line.EndElement);
        if (start && !end) {
            line.StartPoint = o.LineStart;
            return;
        }
        if (end && !start) {
            line.EndPoint = o.LineEnd;
            return;
        }
    }
    const TPoint extent = difference(line.EndPoint, line.StartPoint);
    line.StartPoint = o.LineStart;
    line.EndPoint = shifted(o.LineStart, extent);
}

void applyArc(TChartArc &arc, const TOutline &o)
{
    const TPoint d = difference(o.LineStart, arc.StartPoint);
    arc.StartPoint = shifted(arc.StartPoint, d);
    arc.EndPoint = shifted(arc.EndPoint, d);
    arc.Straight = o.Pending.Straight;
    arc.ArcBounds = o.Pending.ArcBounds;
}

// --- texts ---

// Which corner of the text itself (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) each
// corner slot holds, by the quarter of the rotation, as the layout assigns them.
int textCornerInSlot(int rotation, int slot)
{
    static constexpr int quarters[4][4] = {
        {1, 3, 0, 2}, // 1..899
        {3, 2, 1, 0}, // 900..1799
        {2, 0, 3, 1}, // 1800..2699
        {0, 1, 2, 3}, // 2700..3599
    };
    const int r = normalisedRotation(rotation);
    if (r == 0)
        return slot;
    return quarters[r / 900][slot];
}

int columnOf(int textCorner)
{
    return textCorner & 1;
}

int rowOf(int textCorner)
{
    return textCorner >> 1;
}

struct Direction
{
    double x = 0, y = 0;
};

// The text's own x and y axes on the y-down screen for a rotation.
void textAxes(int rotation, Direction &u, Direction &v)
{
    const int r = normalisedRotation(rotation);
    const double angle = r == 0 ? 0.0 : (3600.0 - r) / TenthsPerRadian;
    const double c = std::cos(angle), s = std::sin(angle);
    u = {c, s};
    v = {-s, c};
}

TPoint turnedAbout(TPoint pivot, TPoint p, double angle)
{
    const double dx = double(p.x) - pivot.x, dy = double(p.y) - pivot.y;
    const double c = std::cos(angle), s = std::sin(angle);
    return {roundToPlane(c * dx - s * dy + pivot.x), roundToPlane(s * dx + c * dy + pivot.y)};
}

// The angle of a direction counter-clockwise on screen from three o'clock.
double screenAngle(double dx, double dy)
{
    return std::atan2(-dy, dx);
}

// --- curved lines ---

struct Vec
{
    double x = 0, y = 0;
};

Vec vecBetween(TPoint a, TPoint b)
{
    return {double(b.x) - a.x, double(b.y) - a.y};
}

// The circle bounds of a centre and radius, a square around the rounded centre.
TRect circleBounds(double cx, double cy, double radius)
{
    const qint64 x = RoundHalfAway(cx), y = RoundHalfAway(cy), r = RoundHalfAway(radius);
    return {clampToPlane(x - r), clampToPlane(y - r), clampToPlane(x + r), clampToPlane(y + r)};
}

// The arc from start to end through the circle whose centre lies at distance from the chord's
// midpoint on the left-hand side of the direction from start to end (away from the bulge).
TRect boundsLeftOfChord(TPoint start, TPoint end, double centreDistance, double radius)
{
    const Vec d = vecBetween(start, end);
    const double length = std::hypot(d.x, d.y);
    const double mx = (double(start.x) + end.x) / 2, my = (double(start.y) + end.y) / 2;
    if (length == 0)
        return circleBounds(mx, my, radius);
    // The left-hand normal on the y-down screen is (dy, -dx).
    const double nx = d.y / length, ny = -d.x / length;
    return circleBounds(mx + centreDistance * nx, my + centreDistance * ny, radius);
}

} // namespace

// --- moving the selection ---

TPoint LogicalOffset(QPoint pixels, float zoomDivisor)
{
    return {RoundHalfAway(double(pixels.x()) * double(zoomDivisor)),
            RoundHalfAway(double(pixels.y()) * double(zoomDivisor))};
}

TPoint MovePosition(const TChartElement &element)
{
    if (element.ElementType == TChartElement::LineType)
        return static_cast<const TChart1D &>(element).StartPoint;
    if (element.ElementType == TChartElement::ArcType)
        return static_cast<const TChartArc &>(element).StartPoint;
    return {element.Left, element.Top};
}

TPoint MoveDelta(const TChartElement &element, TPoint offset, const GridSettings &grid)
{
    const TPoint position = MovePosition(element);
    const TPoint target = SnapToGrid(grid, shifted(position, offset));
    const TPoint bounded {clampToPlane(target.x), clampToPlane(target.y)};
    return difference(bounded, position);
}

void PlaceOutline(TOutline &outline, const TChartElement &element, TPoint delta,
                  qint32 hiddenBelow)
{
    switch (element.ElementType) {
    case TChartElement::LineType:
        placeLine(outline, static_cast<const TChart1D &>(element), delta);
        return;
    case TChartElement::ArcType:
        placeArc(outline, static_cast<const TChartArc &>(element), delta);
        return;
    case TChartElement::TextType:
        placeText(outline, static_cast<const TChartText &>(element), delta);
        return;
    case TChartElement::GroupType:
        // The members' outlines show where the members go.
        // Members lie inside their group: a group too small to show has none to show either.
        if (element.Width < hiddenBelow && element.Height < hiddenBelow)
            break;
        for (const auto &m : static_cast<const TChartGroup &>(element).Members) {
            if (m->Outline
                && (m->Outline->Pending.Width >= hiddenBelow || m->Outline->Pending.Height >= hiddenBelow))
                PlaceOutline(*m->Outline, *m, delta, hiddenBelow);
        }
        break;
    default:
        break;
    }
    placeBox(outline.Pending, element, delta);
}

void ApplyMovedOutline(TChartElement &element, const TOutline &outline)
{
    switch (element.ElementType) {
    case TChartElement::LineType:
        applyLine(static_cast<TChart1D &>(element), outline);
        return;
    case TChartElement::ArcType:
        applyArc(static_cast<TChartArc &>(element), outline);
        return;
    case TChartElement::GroupType: {
        const TPoint d
            = difference({outline.Pending.Left, outline.Pending.Top}, {element.Left, element.Top});
        if (d.x != 0 || d.y != 0)
            MoveElementBy(element, d.x, d.y);
        return;
    }
    default:
        element.Left = outline.Pending.Left;
        element.Top = outline.Pending.Top;
        return;
    }
}

// --- handles of boxes ---

DragBox ResizeBox(const DragBox &original, int handle, TPoint p)
{
    const qint64 right = qint64(original.Left) + original.Width;
    const qint64 bottom = qint64(original.Top) + original.Height;
    DragBox b = original;
    if (handle < 1 || handle > 4)
        return b;
    if (handle == 1 || handle == 3) {
        b.Left = p.x;
        b.Width = ClampCoord(right - p.x);
    } else {
        b.Width = ClampCoord(qint64(p.x) - original.Left);
    }
    if (handle == 1 || handle == 2) {
        b.Top = p.y;
        b.Height = ClampCoord(bottom - p.y);
    } else {
        b.Height = ClampCoord(qint64(p.y) - original.Top);
    }
    return b;
}

namespace {

DragBox withWidth(const DragBox &resized, const DragBox &original, int handle, qint32 width)
{
    DragBox b = resized;
    b.Width = width;
    if (handle == 1 || handle == 3)
        b.Left = ClampCoord(qint64(original.Left) + original.Width - width);
    return b;
}

} // namespace

DragBox SquareBox(const DragBox &resized, const DragBox &original, int handle)
{
    return withWidth(resized, original, handle, resized.Height);
}

DragBox ProportionalBox(const DragBox &resized, const DragBox &original, int handle,
                        qint32 pictureWidth, qint32 pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return resized;
    const qint32 width
        = RoundHalfAway(double(resized.Height) * double(pictureWidth) / double(pictureHeight));
    return withWidth(resized, original, handle, width);
}

DragBox NormalisedBox(const DragBox &box)
{
    const qint64 right = qint64(box.Left) + box.Width, bottom = qint64(box.Top) + box.Height;
    return {ClampCoord(std::min<qint64>(box.Left, right)),
            ClampCoord(std::min<qint64>(box.Top, bottom)), ClampCoord(std::llabs(box.Width)),
            ClampCoord(std::llabs(box.Height))};
}

// --- texts ---

TextCorners ResizeTurnedText(const TextCorners &original, int handle, TPoint p, int rotation)
{
    if (handle < 1 || handle > 4)
        return original;
    const int grabbed = handle - 1, opposite = 3 - grabbed;
    const TPoint o = original.Corner[opposite];
    Direction u, v;
    textAxes(rotation, u, v);
    const double dx = double(p.x) - o.x, dy = double(p.y) - o.y;
    const double along = dx * u.x + dy * u.y, across = dx * v.x + dy * v.y;
    const int oCorner = textCornerInSlot(rotation, opposite);
    TextCorners c;
    for (int slot = 0; slot < 4; ++slot) {
        const int k = textCornerInSlot(rotation, slot);
        double x = o.x, y = o.y;
        if (columnOf(k) != columnOf(oCorner)) {
            x += along * u.x;
            y += along * u.y;
        }
        if (rowOf(k) != rowOf(oCorner)) {
            x += across * v.x;
            y += across * v.y;
        }
        c.Corner[slot] = {roundToPlane(x), roundToPlane(y)};
    }
    c.Corner[opposite] = o;
    c.Corner[grabbed] = p;
    return c;
}

TextTurn TurnText(const TextCorners &original, int handle, TPoint mouse, int rotation)
{
    TextTurn t;
    t.NewRotation = normalisedRotation(rotation);
    t.Corners = original;
    if (handle < 1 || handle > 4)
        return t;
    const TPoint pivot = original.Corner[3 - (handle - 1)];
    const Vec start = vecBetween(pivot, original.Corner[handle - 1]);
    const Vec now = vecBetween(pivot, mouse);
    if ((start.x == 0 && start.y == 0) || (now.x == 0 && now.y == 0))
        return t;
    double turn = screenAngle(now.x, now.y) - screenAngle(start.x, start.y);
    if (turn > M_PI)
        turn -= 2 * M_PI;
    else if (turn <= -M_PI)
        turn += 2 * M_PI;
    t.NewRotation = normalisedRotation(RoundHalfAway(turn * DegreesPerRadian) * 10 + rotation);
    // A turn counter-clockwise on screen is a negative angle in y-down coordinates.
    for (int i = 0; i < 4; ++i)
        t.Corners.Corner[i] = turnedAbout(pivot, original.Corner[i], -turn);
    return t;
}

int RotationDegreesShown(int rotation)
{
    const int shown = 360 - RoundHalfAway(normalisedRotation(rotation) / 10.0);
    return shown == 360 || shown == 0 ? 0 : shown;
}

qint32 ResizedTextWidth(const TextCorners &corners, int rotation)
{
    // The width runs along the text's own top or bottom edge: from slot 0 to the slot holding
    // the text corner in the same row.
    const int row = rowOf(textCornerInSlot(rotation, 0));
    int other = 1;
    for (int slot = 1; slot < 4; ++slot) {
        if (rowOf(textCornerInSlot(rotation, slot)) == row)
            other = slot;
    }
    const Vec d = vecBetween(corners.Corner[0], corners.Corner[other]);
    return RoundHalfAway(std::hypot(d.x, d.y));
}

// --- lines ---

TPoint StraightenedEnd(TPoint fixed, TPoint moving)
{
    const qint64 width = std::llabs(qint64(moving.x) - fixed.x);
    const qint64 height = std::llabs(qint64(moving.y) - fixed.y);
    if (width <= height)
        return {fixed.x, moving.y};
    return {moving.x, fixed.y};
}

// --- curved lines ---

double ArcSagitta(const ArcShape &arc)
{
    if (arc.Straight)
        return 0;
    const TRect &b = arc.Bounds;
    const double radius = (double(b.right) - b.left) / 2;
    const double cx = (double(b.left) + b.right) / 2, cy = (double(b.top) + b.bottom) / 2;
    const double mx = (double(arc.Start.x) + arc.End.x) / 2;
    const double my = (double(arc.Start.y) + arc.End.y) / 2;
    return radius - std::hypot(mx - cx, my - cy);
}

ArcShape BendArc(const ArcShape &arc, TPoint mouse)
{
    ArcShape a = arc;
    const Vec chord = vecBetween(arc.Start, arc.End);
    const double m = std::hypot(chord.x, chord.y) / 2;
    const qint64 side = SideOf(arc.Start, arc.End, mouse);
    if (m == 0 || side == 0) {
        a.Straight = true;
        return a;
    }
    // The arc runs counter-clockwise from start to end, bulging to the right of that direction
    // (the positive side); a mouse on the other side exchanges the ends.
    if (side < 0)
        std::swap(a.Start, a.End);
    a.Straight = false;
    const double s = std::fabs(double(side)) / (2 * m);
    const double radius = std::min((m * m + s * s) / (2 * s), double(MaxArcRadius));
    if (s > radius)
        a.Bounds = boundsLeftOfChord(a.Start, a.End, 0, m);
    else
        a.Bounds = boundsLeftOfChord(a.Start, a.End, radius - s, radius);
    return a;
}

ArcShape MoveArcEnd(const ArcShape &arc, int handle, TPoint mouse, double sagitta)
{
    ArcShape a = arc;
    if (handle != 5 && handle != 6)
        return a;
    TPoint &moving = handle == 5 ? a.Start : a.End;
    const TPoint fixed = handle == 5 ? a.End : a.Start;
    if (arc.Straight || !(sagitta > 0)) {
        // Without a bulge to keep the end simply follows.
        moving = mouse;
        a.Straight = true;
        return a;
    }
    const double s = sagitta;
    Vec toMouse = vecBetween(fixed, mouse);
    double distance = std::hypot(toMouse.x, toMouse.y);
    const double m = distance / 2;
    if (m > s) {
        moving = mouse;
        const double radius = (m * m + s * s) / (2 * s);
        a.Bounds = boundsLeftOfChord(a.Start, a.End, radius - s, radius);
        return a;
    }
    if (distance == 0) {
        // No direction from the mouse: keep the one the moving end had.
        toMouse = vecBetween(fixed, moving);
        distance = std::hypot(toMouse.x, toMouse.y);
        if (distance == 0) {
            toMouse = {1, 0};
            distance = 1;
        }
    }
    moving = {roundToPlane(fixed.x + 2 * s * toMouse.x / distance),
              roundToPlane(fixed.y + 2 * s * toMouse.y / distance)};
    a.Bounds = boundsLeftOfChord(a.Start, a.End, 0, s);
    return a;
}

// --- new elements ---

TRect CreationBand(QPoint startPixel, QPoint mousePixel, const ViewTransform &view,
                   const GridSettings &grid)
{
    const int sx = std::max(0, startPixel.x()), sy = std::max(0, startPixel.y());
    const int mx = std::max(0, mousePixel.x()), my = std::max(0, mousePixel.y());
    const qint64 width = std::llabs(qint64(mx) - sx) + 1, height = std::llabs(qint64(my) - sy) + 1;
    const TPoint topLeft
        = SnapToGrid(grid, {view.ToLogicalX(std::min(sx, mx)), view.ToLogicalY(std::min(sy, my))});
    const qint64 farX = qint64(topLeft.x) + view.LogicalLength(double(width));
    const qint64 farY = qint64(topLeft.y) + view.LogicalLength(double(height));
    const TPoint far = SnapToGrid(grid, {clampToPlane(farX), clampToPlane(farY)});
    return {topLeft.x, topLeft.y, far.x, far.y};
}

TPoint RightAngledEnd(TPoint start, TPoint mouse, const TRect &band)
{
    const qint64 width = qint64(band.right) - band.left, height = qint64(band.bottom) - band.top;
    if (height < width)
        return {mouse.x, start.y};
    return {start.x, mouse.y};
}

} // namespace kinsheet
