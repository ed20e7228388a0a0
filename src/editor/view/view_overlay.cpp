// Inverting figures over the drawing area. Each colour is drawn as an exclusive-or with its
// complement, so black inverts what lies below, and drawing the same figure twice restores it.
#include "view_overlay.h"

#include <optional>

#include "document/chart_arc.h"
#include "document/chart_element.h"
#include "document/chart_shape.h"
#include "document/element_rendering.h"

#include <QPainter>
#include <cmath>

namespace kinsheet {

namespace {

// The 64-bit parameters let callers add an offset to a position without overflow before ClampCoord
// narrows the sum.
QPoint toScreen(const ViewTransform &v, qint64 x, qint64 y)
{
    return {v.ToScreenX(ClampCoord(x)), v.ToScreenY(ClampCoord(y))};
}

QRect screenBox(const ViewTransform &v, const OutlineGeometry &g)
{
    // QRect counts its second corner as part of the box, so corners at 10 and 30 give a width of
    // 21. DrawInverted takes that extra pixel off again.
    const QPoint a = toScreen(v, g.Left, g.Top);
    const QPoint b = toScreen(v, qint64(g.Left) + g.Width, qint64(g.Top) + g.Height);
    // Width and height may be negative while a corner is dragged across.
    return QRect(a, b).normalized();
}

Qt::PenStyle penStyle(OutlineStyle s)
{
    switch (s) {
    case OutlineStyle::Dotted:
        return Qt::DotLine;
    case OutlineStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case OutlineStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

// The complement of a colour: exclusive-or with it turns white into the colour itself.
QColor invertingColour(Colour colour)
{
    // With a red value of 200 the complement is 55, and 255 exclusive-or 55 gives 200 on white.
    const QColor c = ToQColor(colour);
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}

} // namespace

OverlayFigure OutlineFigure(const TOutline &outline, const ViewTransform &view)
{
    OverlayFigure f;
    const TChartElement *e = outline.Element;
    const OutlineGeometry &g = outline.Pending;
    f.style = (outline.EndPointMode || (e && e->Group)) ? OutlineStyle::DashDotDot
                                                        : OutlineStyle::Dotted;
    // An outline without an element passes as a shape; the null test in that case then leaves it a
    // plain rectangle.
    const quint8 type = e ? e->ElementType : quint8(TChartElement::ShapeType);
    switch (type) {
    case TChartElement::LineType:
        f.shape = OverlayFigure::Line;
        f.points << toScreen(view, outline.LineStart.x, outline.LineStart.y)
                 << toScreen(view, outline.LineEnd.x, outline.LineEnd.y);
        return f;
    case TChartElement::ArcType:
        // A straight arc is drawn as a line between its ends. Its box is still filled in, but
        // neither drawing nor bounds use it for a line.
        f.shape = g.Straight ? OverlayFigure::Line : OverlayFigure::Arc;
        f.points << toScreen(view, outline.LineStart.x, outline.LineStart.y)
                 << toScreen(view, outline.LineEnd.x, outline.LineEnd.y);
        f.box = QRect(toScreen(view, g.ArcBounds.left, g.ArcBounds.top),
                      toScreen(view, g.ArcBounds.right, g.ArcBounds.bottom))
                    .normalized();
        return f;
    case TChartElement::TextType:
        // Text that is not turned leaves the switch and gets the box below.
        if (g.Rotation > 0) {
            f.shape = OverlayFigure::Polygon;
            // Corners are kept top-left, top-right, bottom-left, bottom-right; drawn around.
            for (int i : {0, 1, 3, 2})
                f.points << toScreen(view, qint64(g.Left) + g.Corners[i].x,
                                     qint64(g.Top) + g.Corners[i].y);
            return f;
        }
        break;
    case TChartElement::ShapeType:
        if (e) {
            // Clearing the lowest bit makes two neighbouring kinds share one figure, as 4 and 5
            // both become 4. The cast relies on ElementType having named a shape.
            const quint8 kind = static_cast<const TChartShape *>(e)->ShapeKind & ~1;
            if (kind == TChartShape::Ellipse)
                f.shape = OverlayFigure::Ellipse;
            else if (kind == TChartShape::RoundRectangle)
                f.shape = OverlayFigure::RoundRectangle;
        }
        break;
    default:
        break;
    }
    f.box = screenBox(view, g);
    return f;
}

QRect FigureBounds(const OverlayFigure &f)
{
    QRect r;
    switch (f.shape) {
    case OverlayFigure::Polygon:
    case OverlayFigure::Line:
        r = f.points.boundingRect();
        break;
    case OverlayFigure::Arc:
        // The ends join the square because rounding to pixels can put them just outside it.
        r = f.box.united(f.points.boundingRect());
        break;
    default:
        r = f.box;
        break;
    }
    // The margin leaves room for the pen and for the rounding of curves.
    return r.adjusted(-2, -2, 2, 2);
}

static void drawFigure(QPainter &p, const OverlayFigure &f);
constexpr int kPatternPixels = 8;

void DrawInverted(QPainter &p, const OverlayFigure &f)
{
    DrawInvertedFigures(p, {f});
}

void DrawInvertedFigures(QPainter &p, const std::vector<OverlayFigure> &figures)
{
    if (figures.empty())
        return;
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    // Rectangles and lines of one style go to the painter in one call each; a dragged chart
    // holds tens of thousands of them.
    for (const OutlineStyle style : {OutlineStyle::Dotted, OutlineStyle::DashDotDot, OutlineStyle::Solid}) {
        QVector<QRect> rects;
        QVector<QLine> lines;
        bool penSet = false;
        auto setPen = [&] {
            if (!penSet)
                p.setPen(QPen(invertingColour(0), 0, penStyle(style)));
            penSet = true;
        };
        for (const OverlayFigure &f : figures) {
            // A pattern cannot show on a figure a few pixels small, and stroking one costs far
            // more than a plain line: small rectangles and lines are drawn solid.
            const bool small = f.shape != OverlayFigure::Polygon
                && std::abs(f.box.width()) < kPatternPixels && std::abs(f.box.height()) < kPatternPixels
                && (f.shape != OverlayFigure::Line || f.points.size() != 2
                    || (std::abs(f.points[0].x() - f.points[1].x()) < kPatternPixels
                        && std::abs(f.points[0].y() - f.points[1].y()) < kPatternPixels));
            if ((small ? OutlineStyle::Solid : f.style) != style)
                continue;
            if (f.shape == OverlayFigure::Rectangle) {
                rects << f.box.adjusted(0, 0, -1, -1);
            } else if (f.shape == OverlayFigure::Line) {
                if (f.points.size() == 2)
                    lines << QLine(f.points[0], f.points[1]);
            } else {
                setPen();
                drawFigure(p, f);
            }
        }
        if (rects.isEmpty() && lines.isEmpty())
            continue;
        setPen();
        if (!rects.isEmpty())
            p.drawRects(rects);
        if (!lines.isEmpty())
            p.drawLines(lines);
    }
    p.restore();
}

static void drawFigure(QPainter &p, const OverlayFigure &f)
{
    // Qt draws a rectangle one pixel wider and higher than its size; the outline covers the
    // box from its left to its right pixel.
    const QRect box = f.box.adjusted(0, 0, -1, -1);
    switch (f.shape) {
    case OverlayFigure::Rectangle:
        p.drawRect(box);
        break;
    case OverlayFigure::RoundRectangle: {
        const qreal d = std::max(box.width(), box.height()) / 8.0;
        p.drawRoundedRect(box, d / 2, d / 2);
        break;
    }
    case OverlayFigure::Ellipse:
        p.drawEllipse(box);
        break;
    case OverlayFigure::Polygon:
        p.drawPolygon(f.points);
        break;
    case OverlayFigure::Line:
        if (f.points.size() == 2)
            p.drawLine(f.points[0], f.points[1]);
        break;
    case OverlayFigure::Arc: {
        if (f.points.size() != 2)
            break;
        const QPointF c = QRectF(f.box).center();
        const QPoint a = f.points[0], b = f.points[1];
        const double a1 = std::atan2(-(a.y() - c.y()), a.x() - c.x()) * 180 / M_PI;
        const double a2 = std::atan2(-(b.y() - c.y()), b.x() - c.x()) * 180 / M_PI;
        double span = a2 - a1;
        while (span <= 0)
            span += 360;
        p.drawArc(QRectF(f.box), qRound(a1 * 16), qRound(span * 16));
        break;
    }
    }
}

void DrawHandle(QPainter &p, const HandleMark &h, Colour colour)
{
    if (!h.visible)
        return;
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor c = invertingColour(colour);
    if (h.round) {
        p.setRenderHint(QPainter::Antialiasing, false);
        // Without a pen the circle is a single fill, so its rim is not combined a second time.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(h.rect);
    } else {
        p.fillRect(h.rect, c);
    }
    p.restore();
}

} // namespace kinsheet
