// Element drawing through QPainter with device coordinates computed by the mapping in force.
// No antialiasing: the pixel rules (insets, patterns, clipping) are ours and the same on every
// device.
#include "element_rendering.h"

#include "chart_arc.h"
#include "chart_group.h"
#include "chart_image.h"
#include "chart_line.h"
#include "chart_shape.h"
#include "font_mapping.h"
#include "geometry.h"
#include "picture_loader.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kinsheet {

namespace {

// Paints chart elements on a QPainter. RenderChartImage prepares a white image and a
// RenderContext, and DrawElements then calls Draw on the elements whose box meets the area, in
// list order, so later ones cover earlier ones. Shapes, lines, arcs and pictures convert logical
// to device coordinates through the context's mapping, paint themselves and finish with
// DrawSelectionMarkers. Lines are first cut by ClipSegment, then DrawStyledLine chooses between a
// plain pen, a walk of single marks and a pair of parallel lines. Pictures go through
// StretchPicture, which splits large ones into quarters.
constexpr Colour Silver = 0xC0C0C0;
constexpr Colour Grey = 0x808080;

// Marks of the patterned method: three mark kinds and the gap of each line style.
struct MarkPattern
{
    // Used in turn, as indexes into kMarkBase. Kinds 0 to 2 are drawn as strokes, 3 as a round dot
    // and 4 as a square one.
    int kinds[3];
    // In the same units as kMarkBase, before pen width and scale are applied.
    int gap;
};
// Indexed by PenStyle, so the rows must keep the order of that enum. The all-zero rows belong to
// solid, clear and double, which DrawStyledLine draws by other means.
constexpr MarkPattern kMarkTable[9] = {
    {{0, 0, 0}, 0}, {{1, 1, 1}, 10}, {{0, 0, 0}, 6}, {{2, 0, 2}, 9}, {{2, 0, 0}, 7},
    {{0, 0, 0}, 0}, {{0, 0, 0}, 0},  {{3, 3, 3}, 2}, {{4, 4, 4}, 2},
};
// Mark length by mark kind, before pen width and scale are applied.
constexpr int kMarkBase[5] = {7, 25, 15, 1, 1};

// The array follows the order of the BrushStyle enum; a value of 8 or more from a file fills
// nothing.
Qt::BrushStyle brushStyleOf(quint8 style)
{
    static const Qt::BrushStyle styles[8] = {Qt::SolidPattern, Qt::NoBrush,     Qt::HorPattern,
                                             Qt::VerPattern,   Qt::FDiagPattern, Qt::BDiagPattern,
                                             Qt::CrossPattern, Qt::DiagCrossPattern};
    return style < 8 ? styles[style] : Qt::NoBrush;
}

void setElementBrush(QPainter &p, const TChartElement &e)
{
    const Qt::BrushStyle style = brushStyleOf(e.Brush.Style);
    // The colour is FillColour, not Brush.BrushColour.
    p.setBrush(style == Qt::NoBrush ? QBrush(Qt::NoBrush) : QBrush(ToQColor(e.FillColour), style));
}

void fillDot(QPainter &p, QPointF centre, qint32 w, bool round, const QColor &colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Very thin pens get fixed sizes so the dot stays visible: one pixel for width 0, two side by
    // side for width 1.
    if (w <= 0) {
        p.fillRect(QRect(qRound(centre.x()), qRound(centre.y()), 1, 1), colour);
    } else if (w == 1) {
        p.fillRect(QRect(qRound(centre.x()), qRound(centre.y()), 2, 1), colour);
    } else {
        const QRectF box(centre.x() - w / 2.0, centre.y() - w / 2.0, w, w);
        if (round) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.drawEllipse(box);
        } else {
            // Grows to whole pixels: width 3 around 10 spans 8.5 to 11.5 and fills the four pixels
            // from 8 to 11.
            p.fillRect(box.toAlignedRect(), colour);
        }
    }
    p.restore();
}

// The patterned walk along the major axis of the segment, from its lower end.
void drawMarks(QPainter &p, QPoint a, QPoint b, const PenRecord &pen, double scale, qint32 w)
{
    // PenStyle must be at most PenSquare here; DrawStyledLine has replaced larger values.
    const MarkPattern &pattern = kMarkTable[pen.PenStyle];
    const double factor = pen.PenWidth / 1.3;
    const double dx = double(b.x()) - a.x(), dy = double(b.y()) - a.y();
    // Walking the longer axis keeps the line's slope at 1 or less, so one step never skips far on
    // the other axis.
    const bool xMajor = std::fabs(dx) > std::fabs(dy);
    // The loop counts upwards, so the lower end must come first. dx and dy keep their old signs,
    // which is harmless as they are used only for size and zero tests.
    if ((xMajor ? a.x() > b.x() : a.y() > b.y()))
        std::swap(a, b);
    const double length = std::hypot(dx, dy);
    double c = 1.0;
    // Converts a length along the line into one along the major axis. For dx 30 and dy 40 the
    // length is 50 and c is 0.8, so a mark of 20 covers 16 in y.
    if (dx != 0 && dy != 0)
        c = xMajor ? std::fabs(dx) / length : std::fabs(dy) / length;
    const double from = xMajor ? a.x() : a.y(), to = xMajor ? b.x() : b.y();
    // The minor coordinate at a major coordinate, from the line's equation.
    auto minorAt = [&](double t) {
        // Two equal end points count as y-major with dy 0; the test avoids dividing by zero.
        if (xMajor)
            return dx == 0 ? double(a.y()) : a.y() + (t - a.x()) * (double(b.y()) - a.y()) / (double(b.x()) - a.x());
        return dy == 0 ? double(a.x()) : a.x() + (t - a.y()) * (double(b.x()) - a.x()) / (double(b.y()) - a.y());
    };
    auto at = [&](double t) {
        const double m = minorAt(t);
        return xMajor ? QPointF(t, m) : QPointF(m, t);
    };
    QPen solid(ToQColor(pen.PenColour), w, Qt::SolidLine, Qt::FlatCap);
    const QColor colour = ToQColor(pen.PenColour);
    double t = from;
    int i = 0;
    // The guard bounds the work on extremely long lines, which can arrive here uncut when the
    // context has no clip.
    for (int guard = 0; t <= to && guard < 4000000; ++guard) {
        const int kind = pattern.kinds[i];
        // Marks grow with the pen. A dash of pen width 1 at scale 1 has 25 / 1.3, rounded to 19;
        // the step below is 10 / 1.3 + 19, rounded to 27, which leaves a gap of 8. Both are at
        // least 2 pixels.
        const double markLength = std::max(2.0, double(RoundHalfAway(kMarkBase[kind] * factor / scale)));
        const double step = std::max(2.0, double(RoundHalfAway(pattern.gap * factor / scale + markLength)));
        // Cuts the last mark at the end of the line.
        const double end = std::min(to, t + markLength * c);
        if (kind <= 2) {
            p.setPen(solid);
            const QPointF s = at(t), e = at(end);
            p.drawLine(QPoint(RoundHalfAway(s.x()), RoundHalfAway(s.y())),
                       QPoint(RoundHalfAway(e.x()), RoundHalfAway(e.y())));
        } else {
            // Dots sit in the middle of their mark.
            fillDot(p, at((t + end) / 2), w, kind == 3, colour);
        }
        // Moves on by at least one pixel, so the loop always makes progress.
        t += std::max(1, std::abs(RoundHalfAway(c * step)));
        i = (i + 1) % 3;
    }
}

void drawDouble(QPainter &p, QPoint a, QPoint b, const PenRecord &pen, qint32 w)
{
    // Two strokes a third of the width each, moved a third to either side, leave a middle third
    // open. Width 9 gives strokes 3 wide centred 3 from the line. Widths 1 and 2 give a third of
    // 0, and both strokes fall on the line as hairlines.
    const qint32 third = w / 3;
    QPointF offset;
    if (a.y() == b.y())
        offset = QPointF(0, third);
    else if (a.x() == b.x())
        offset = QPointF(third, 0);
    else {
        // The offset (sin, -cos) is perpendicular to the line's direction (cos, sin). At 45
        // degrees a third of 10 gives (7, -7).
        const double theta = std::atan2(double(b.y()) - a.y(), double(b.x()) - a.x());
        offset = QPointF(RoundHalfAway(third * std::sin(theta)), -RoundHalfAway(third * std::cos(theta)));
    }
    p.setPen(QPen(ToQColor(pen.PenColour), third, Qt::SolidLine, Qt::FlatCap));
    const QPoint o = offset.toPoint();
    p.drawLine(a + o, b + o);
    p.drawLine(a - o, b - o);
}

QRect markerSquare(QPoint centre, int size)
{
    return QRect(centre.x() - size / 2, centre.y() - size / 2, size, size);
}

void drawMarker(QPainter &p, const QRect &square, bool filled, bool circle, const QColor &colour)
{
    p.setPen(QPen(colour, 1));
    p.setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush));
    if (circle)
        p.drawEllipse(square);
    else
        p.drawRect(square.adjusted(0, 0, -1, -1));
}

// The point of the circle half way along a curved arc.

} // namespace

QColor ToQColor(Colour c)
{
    // With a top byte of 0xFF the low byte is a system colour index, not a red value.
    if ((c & 0xFF000000u) == 0xFF000000u) {
        // System colours, as a standard light desktop shows them.
        switch (c & 0xFF) {
        case 5: // window
        case 14: // highlight text
            return Qt::white;
        case 13: // highlight
            return QColor(0, 120, 215);
        case 15: // button face
            return QColor(240, 240, 240);
        case 16: // button shadow
            return QColor(160, 160, 160);
        default:
            return Qt::black;
        }
    }
    // Red is the low byte and blue the third: 0xFF0000 becomes pure blue.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void ApplyPen(QPainter &painter, const PenRecord &pen, qint32 deviceWidth)
{
    // Qt draws a pen of width 0 as a one-pixel line at any scale.
    QPen p(ToQColor(pen.PenColour), std::max(0, deviceWidth));
    switch (pen.PenStyle) {
    case PenDash:
        // Dash lengths count in pen widths: at width 2 this gives dashes of 36 pixels and gaps of
        // 12.
        p.setDashPattern({18, 6});
        break;
    case PenDot:
    case PenBullet:
    case PenSquare:
        p.setDashPattern({3, 3});
        break;
    case PenDashDot:
        p.setDashPattern({9, 6, 3, 6});
        break;
    case PenDashDotDot:
        p.setDashPattern({9, 3, 3, 3, 3, 3});
        break;
    case PenClear:
        p.setStyle(Qt::NoPen);
        break;
    default:
        p.setStyle(Qt::SolidLine);
        break;
    }
    // Square caps would lengthen the dashes into their gaps.
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    painter.setPen(p);
}

// Cuts the segment to the rectangle by moving outside ends to its edges. Returns false when
// nothing is left to draw, and then a and b are unchanged.
bool ClipSegment(QPoint &a, QPoint &b, const QRect &clip)
{
    // One bit per side: 1 left, 2 right, 4 below, 8 above. 0 means inside, edges included.
    auto code = [&clip](double x, double y) {
        int c = 0;
        if (x < clip.left())
            c |= 1;
        else if (x > clip.right())
            c |= 2;
        if (y < clip.top())
            c |= 8;
        else if (y > clip.bottom())
            c |= 4;
        return c;
    };
    double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
    int c1 = code(x1, y1), c2 = code(x2, y2);
    // Each round moves one end to one edge; the fixed limit makes sure the loop ends.
    for (int round = 0; round < 8; ++round) {
        if (!(c1 | c2)) {
            a = QPoint(RoundHalfAway(x1), RoundHalfAway(y1));
            b = QPoint(RoundHalfAway(x2), RoundHalfAway(y2));
            return true;
        }
        // Both ends lie beyond the same edge, so the segment cannot touch the rectangle.
        if (c1 & c2)
            return false;
        const int out = c1 ? c1 : c2;
        double x = 0, y = 0;
        if (out & 8) {
            // The divisor is not zero: the other end is not beyond this edge, so the two y values
            // differ. The other three cases rest on the same argument.
            x = x1 + (x2 - x1) * (clip.top() - y1) / (y2 - y1);
            y = clip.top();
        } else if (out & 4) {
            x = x1 + (x2 - x1) * (clip.bottom() - y1) / (y2 - y1);
            y = clip.bottom();
        } else if (out & 2) {
            y = y1 + (y2 - y1) * (clip.right() - x1) / (x2 - x1);
            x = clip.right();
        } else {
            // From (-100, 20) to (100, 60) with the left edge at 0, y is 20 + 40 * 100 / 200 = 40.
            y = y1 + (y2 - y1) * (clip.left() - x1) / (x2 - x1);
            x = clip.left();
        }
        x = RoundHalfAway(x);
        y = RoundHalfAway(y);
        if (out == c1) {
            x1 = x, y1 = y;
            c1 = code(x1, y1);
        } else {
            x2 = x, y2 = y;
            c2 = code(x2, y2);
        }
    }
    return false;
}

void DrawStyledLine(QPainter &painter, QPoint a, QPoint b, const PenRecord &pen, double scale,
                    bool patterned)
{
    painter.setBrush(Qt::NoBrush);
    qint32 w = RoundHalfAway(pen.PenWidth / scale);
    // Keeps unknown styles from indexing past the end of the mark table.
    const quint8 style = pen.PenStyle <= PenSquare ? pen.PenStyle : quint8(PenSolid);
    PenRecord styled = pen;
    styled.PenStyle = style;
    if (!patterned) {
        // Without patterned drawing, styles other than solid are drawn as hairlines with the pen's
        // own dashes.
        if (style != PenSolid)
            w = 0;
        ApplyPen(painter, styled, w);
        painter.drawLine(a, b);
        return;
    }
    const bool dashes = style >= PenDash && style <= PenDashDotDot;
    // Bullets and squares are walked even when the width rounds to 0, because fillDot has a size
    // for that. Dashes and double lines that thin fall through to ApplyPen.
    if (style == PenBullet || style == PenSquare || (w > 0 && dashes)) {
        drawMarks(painter, a, b, styled, scale, w);
    } else if (style == PenDouble && w > 0) {
        drawDouble(painter, a, b, styled, w);
    } else {
        ApplyPen(painter, styled, w);
        painter.drawLine(a, b);
    }
}

void DrawSelectionMarkers(RenderContext &rc, const TChartElement &e)
{
    if (!rc.onScreen() || !rc.painter || !e.Outline)
        return;
    const bool endpointMode = e.Outline->EndPointMode;
    // Endpoint mode shows the markers even when the context does not ask for selection marks.
    if (!rc.markSelection && !endpointMode)
        return;
    QPainter &p = *rc.painter;
    p.save();
    // One pixel smaller than a handle, but never below 1.
    const int size = std::max(1, rc.handleSize - 1);
    // A silver marker would vanish on a silver fill, so grey is used there.
    const QColor colour = ToQColor(e.Brush.Style != BrushClear && e.FillColour == Silver ? Grey : Silver);
    // Members of a group get hollow markers, which sets them apart from top-level elements.
    const bool filled = e.isTopLevel();
    const DeviceMapping &m = rc.mapping;
    if (e.ElementType == TChartElement::LineType || e.ElementType == TChartElement::ArcType) {
        const bool isLine = e.ElementType == TChartElement::LineType;
        const TPoint start = isLine ? static_cast<const TChartLine &>(e).StartPoint
                                    : static_cast<const TChartArc &>(e).StartPoint;
        const TPoint end = isLine ? static_cast<const TChartLine &>(e).EndPoint
                                  : static_cast<const TChartArc &>(e).EndPoint;
        // In endpoint mode a line end joined to an element shows a circle instead of a square;
        // arcs have no joined ends here.
        const bool startJoined = isLine && static_cast<const TChartLine &>(e).StartElement;
        const bool endJoined = isLine && static_cast<const TChartLine &>(e).EndElement;
        drawMarker(p, markerSquare(m.point(start), size), filled, endpointMode && startJoined, colour);
        drawMarker(p, markerSquare(m.point(end), size), filled, endpointMode && endJoined, colour);
        if (!isLine && !static_cast<const TChartArc &>(e).Straight)
            drawMarker(p, markerSquare(m.point(static_cast<const TChartArc &>(e).Middle()), size),
                       filled, false, colour);
    } else {
        const qint32 l = m.x(e.Left), t = m.y(e.Top);
        const qint32 r = m.x(ClampCoord(qint64(e.Left) + e.Width));
        const qint32 b = m.y(ClampCoord(qint64(e.Top) + e.Height));
        // The right and bottom markers are moved in by their size, so all four lie inside the box.
        for (const QPoint corner : {QPoint(l, t), QPoint(r - size, t), QPoint(l, b - size),
                                    QPoint(r - size, b - size)})
            drawMarker(p, QRect(corner, QSize(size, size)), filled, false, colour);
    }
    p.restore();
}

namespace {

// One quarter after another: left quarters are half the width + 1 wide, top ones half the height
// + 1 high; in this recursion a quarter whose destination is 99 pixels or less is not drawn.
void stretchInParts(QPainter &painter, const QImage &picture, QRect source, QRect target,
                    qint64 devicePixelLimit, bool topLevel)
{
    // The outermost call is exempt, so a small picture is still drawn.
    if (!topLevel && (target.width() <= 99 || target.height() <= 99))
        return;
    // The limit counts source pixels, not target pixels.
    if (qint64(source.width()) * source.height() <= devicePixelLimit || source.width() < 2
        || source.height() < 2) {
        painter.drawImage(target, picture, source);
        return;
    }
    const int leftWidth = source.width() / 2 + 1, topHeight = source.height() / 2 + 1;
    const double fx = double(target.width()) / source.width();
    const double fy = double(target.height()) / source.height();
    // The split follows the source's share, and the far parts take the remainder, so the quarters
    // meet without gap or overlap. A source 200 wide on a target of 400 splits into 101 and 99,
    // drawn 202 and 198 wide.
    const int splitX = RoundHalfAway(leftWidth * fx), splitY = RoundHalfAway(topHeight * fy);
    const QRect sources[4] = {
        QRect(source.left(), source.top(), leftWidth, topHeight),
        QRect(source.left() + leftWidth, source.top(), source.width() - leftWidth, topHeight),
        QRect(source.left(), source.top() + topHeight, leftWidth, source.height() - topHeight),
        QRect(source.left() + leftWidth, source.top() + topHeight, source.width() - leftWidth,
              source.height() - topHeight)};
    const QRect targets[4] = {
        QRect(target.left(), target.top(), splitX, splitY),
        QRect(target.left() + splitX, target.top(), target.width() - splitX, splitY),
        QRect(target.left(), target.top() + splitY, splitX, target.height() - splitY),
        QRect(target.left() + splitX, target.top() + splitY, target.width() - splitX,
              target.height() - splitY)};
    for (int i = 0; i < 4; ++i)
        stretchInParts(painter, picture, sources[i], targets[i], devicePixelLimit, false);
}

} // namespace

void StretchPicture(QPainter &painter, const QImage &picture, qint32 x, qint32 y, qint32 width,
                    qint32 height, qint64 devicePixelLimit)
{
    if (picture.isNull())
        return;
    // If either side is below 1, both are replaced by the picture's own size in pixels.
    if (width < 1 || height < 1) {
        width = picture.width();
        height = picture.height();
    }
    stretchInParts(painter, picture, picture.rect(), QRect(x, y, width, height), devicePixelLimit,
                   true);
}

// --- Draw of the element classes ---

void TChartShape::Draw(RenderContext &rc) const
{
    if (!Visible || !rc.painter)
        return;
    QPainter &p = *rc.painter;
    p.save();
    setElementBrush(p, *this);
    const qint32 w = rc.mapping.width(Pen.PenWidth);
    ApplyPen(p, Pen, w);
    const qint32 x = rc.mapping.x(Left), y = rc.mapping.y(Top);
    const qint32 W = rc.mapping.width(Width), H = rc.mapping.height(Height);
    const qint32 inset = w / 2;
    // The outline lies inside the box: a pen of width w is centred w / 2 in from each edge.
    const QRectF box(x + inset, y + inset, std::max(0, W - 2 * inset), std::max(0, H - 2 * inset));
    switch (ShapeKind) {
    case Rectangle:
        p.drawRect(box);
        break;
    case RoundRectangle: {
        // An eighth of the longer side is rounded, then halved: 160 by 80 gives 20 and a radius of
        // 10.
        const double radius = RoundHalfAway(std::max(W, H) / 8.0) / 2.0;
        p.drawRoundedRect(box, radius, radius);
        break;
    }
    case Ellipse:
        p.drawEllipse(box);
        break;
    // An unknown kind paints nothing but still gets its markers.
    default:
        break;
    }
    p.restore();
    DrawSelectionMarkers(rc, *this);
}

void TChartLine::Draw(RenderContext &rc) const
{
    if (!Visible || !rc.painter)
        return;
    QPoint a = rc.mapping.point(StartPoint), b = rc.mapping.point(EndPoint);
    // Cutting first keeps the mark walk short on long lines. A line wholly outside still goes
    // through the marker drawing, which uses the uncut end points.
    if (rc.clip.isValid() && !ClipSegment(a, b, rc.clip)) {
        DrawSelectionMarkers(rc, *this);
        return;
    }
    rc.painter->save();
    DrawStyledLine(*rc.painter, a, b, Pen, rc.mapping.scaleX(), rc.patternedLines);
    rc.painter->restore();
    DrawSelectionMarkers(rc, *this);
}

void TChartArc::Draw(RenderContext &rc) const
{
    if (!Visible || !rc.painter)
        return;
    QPainter &p = *rc.painter;
    p.save();
    p.setBrush(Qt::NoBrush);
    ApplyPen(p, Pen, rc.mapping.width(Pen.PenWidth));
    const QPoint a = rc.mapping.point(StartPoint), b = rc.mapping.point(EndPoint);
    if (Straight) {
        p.drawLine(a, b);
    } else {
        const QRect box(rc.mapping.point({ArcBounds.left, ArcBounds.top}),
                        rc.mapping.point({ArcBounds.right, ArcBounds.bottom}));
        const QPointF c = QRectF(box).center();
        // Angles counter-clockwise from three o'clock, with y pointing up as Qt counts them.
        const double a1 = std::atan2(-(a.y() - c.y()), a.x() - c.x()) * 180 / M_PI;
        const double a2 = std::atan2(-(b.y() - c.y()), b.x() - c.x()) * 180 / M_PI;
        double span = a2 - a1;
        // Makes the arc run counter-clockwise from start to end: from 90 to 0 degrees gives -90,
        // raised to 270. Equal angles become a full turn.
        while (span <= 0)
            span += 360;
        // Qt takes angles in sixteenths of a degree, so 90 degrees is passed as 1440.
        p.drawArc(QRectF(box), qRound(a1 * 16), qRound(span * 16));
    }
    p.restore();
    DrawSelectionMarkers(rc, *this);
}

void TChartImage::Draw(RenderContext &rc) const
{
    if (!Visible || !rc.painter)
        return;
    QPainter &p = *rc.painter;
    const qint32 x = rc.mapping.x(Left), y = rc.mapping.y(Top);
    const qint32 w = rc.mapping.width(Width), h = rc.mapping.height(Height);
    if (rc.onScreen() && !rc.displayImages) {
        p.save();
        const QRect box(x, y, w, h);
        // Keeps a long placeholder text inside the picture's box.
        p.setClipRect(box);
        p.setBrush(Qt::NoBrush);
        // Blue in this byte order, the same colour as the text below.
        PenRecord dashDot{PenDashDot, 0, 0xFF0000};
        ApplyPen(p, dashDot, 0);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        QFont font = ToQFont(FontRecord(), 1.0);
        p.setFont(font);
        p.setPen(QColor(0, 0, 255));
        p.drawText(box.adjusted(3, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, rc.placeholderText);
        p.restore();
        DrawSelectionMarkers(rc, *this);
        return;
    }
    QImage picture;
    // Printing, and PDF output when asked for, prefers the full-size file. If there is no path or
    // loading fails, the picture stays null and the element's own image is used below.
    if ((rc.kind == OutputKind::Printer || (rc.kind == OutputKind::Pdf && rc.fullSizeImages))
        && rc.pictures) {
        const QString path = FullSizePicturePath(PictureFile, rc.imageFolder);
        if (!path.isEmpty())
            picture = rc.pictures->load(path);
    }
    if (picture.isNull())
        picture = pictureImage();
    StretchPicture(p, picture, x, y, w, h);
    DrawSelectionMarkers(rc, *this);
}

void TChartGroup::Draw(RenderContext &rc) const
{
    if (!Visible)
        return;
    // No painter test is needed for the group itself, because the Draw methods it calls and
    // DrawSelectionMarkers check for one.
    for (const auto &m : Members)
        m->Draw(rc);
    DrawSelectionMarkers(rc, *this);
}

void DrawElements(RenderContext &rc, const ElementList &elements, const TRect &area)
{
    for (const auto &e : elements) {
        // The coarse test is enough here: a rotated text whose box merely touches the area is
        // drawn needlessly but never missed.
        if (e->IntersectsRect(area, false))
            e->Draw(rc);
    }
}

QImage RenderChartImage(const ElementList &elements, const ScreenRenderOptions &o)
{
    const double zoom = double(o.zoomDivisor);
    // An area 1000 units wide at a zoom divisor of 2 gives 500 pixels. The clamp keeps an empty
    // area valid and limits memory for a huge one.
    const int width = std::clamp(RoundHalfAway((double(o.area.right) - o.area.left) / zoom), 1, 32768);
    const int height = std::clamp(RoundHalfAway((double(o.area.bottom) - o.area.top) / zoom), 1, 32768);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // 3780 dots per metre is 96 dots per inch, the logical resolution.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    ViewTransform view;
    view.ZoomDivisor = o.zoomDivisor;
    // Places the area's top-left corner at pixel (0, 0).
    view.ScrollOrigin = {o.area.left, o.area.top};
    RenderContext rc;
    rc.painter = &painter;
    rc.mapping = DeviceMapping::screen(view);
    rc.clip = QRect(0, 0, width, height);
    rc.patternedLines = o.thickLines;
    rc.displayImages = o.displayImages;
    rc.imageFolder = o.imageFolder;
    // Worked back from the clamped pixel size, so elements beyond a shortened image are skipped.
    const TRect covered{o.area.left, o.area.top, view.ToLogicalX(width), view.ToLogicalY(height)};
    DrawElements(rc, elements, covered);
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}

} // namespace kinsheet
