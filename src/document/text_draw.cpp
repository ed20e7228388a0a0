// Drawing of text elements: lines placed by the stored layout, aligned, rotated about the text
// origin and, on screen, clipped to the turned rectangle.
#include "chart_text.h"

#include "element_rendering.h"
#include "font_mapping.h"
#include "geometry.h"
#include "text_layout.h"

#include <QPainter>
#include <QPolygon>
#include <QRegion>

namespace kinsheet {

namespace {

// One step of Sutherland-Hodgman: the part of the polygon on the inner side of one edge.
template<typename Inside, typename Cross>
QPolygonF clipByEdge(const QPolygonF &in, Inside inside, Cross cross)
{
    QPolygonF out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QPointF &a = in[i];
        const QPointF &b = in[(i + 1) % in.size()];
        if (inside(a))
            out << a;
        if (inside(a) != inside(b))
            out << cross(a, b);
    }
    return out;
}

QRect paintArea(const RenderContext &rc, const QPainter &p)
{
    if (rc.clip.isValid())
        return rc.clip;
    const QPaintDevice *device = p.device();
    return device ? QRect(0, 0, device->width(), device->height()) : QRect(0, 0, 1, 1);
}

// The part of a turned text's outline inside the area that can be painted (a pixel around it
// kept), so that the clip region is built from a few screen-sized edges whatever corners a
// damaged file gave the text: a region scan-converts every row of its polygon.
QPolygon visiblePart(const QPolygon &quad, const QRect &area)
{
    const double left = area.left() - 1.0, top = area.top() - 1.0;
    const double right = area.right() + 2.0, bottom = area.bottom() + 2.0;
    const auto atX = [](const QPointF &a, const QPointF &b, double x) {
        return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
    };
    const auto atY = [](const QPointF &a, const QPointF &b, double y) {
        return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
    };
    QPolygonF part(quad);
    part = clipByEdge(
        part, [&](QPointF q) { return q.x() >= left; },
        [&](QPointF a, QPointF b) { return atX(a, b, left); });
    part = clipByEdge(
        part, [&](QPointF q) { return q.x() <= right; },
        [&](QPointF a, QPointF b) { return atX(a, b, right); });
    part = clipByEdge(
        part, [&](QPointF q) { return q.y() >= top; },
        [&](QPointF a, QPointF b) { return atY(a, b, top); });
    part = clipByEdge(
        part, [&](QPointF q) { return q.y() <= bottom; },
        [&](QPointF a, QPointF b) { return atY(a, b, bottom); });
    return part.toPolygon();
}

} // namespace

void TChartText::Draw(RenderContext &rc) const
{
    if (!Visible || !rc.painter)
        return;
    QPainter &p = *rc.painter;
    const DeviceMapping &m = rc.mapping;
    const qint32 x0 = m.x(SaturatingAdd(Left, TextOffset.x));
    const qint32 y0 = m.y(SaturatingAdd(Top, TextOffset.y));

    // Lines are spaced by the layout's line height scaled to the device, not by the device font's
    // own, so that every line stays where the box expects it at any zoom and on every device.
    const QPaintDevice &measuring = rc.measuringDevice ? *rc.measuringDevice : MeasuringDevice();
    const TextFontCache::Entry &font
        = rc.fonts.get(Font, m.scaleY(), rc.printing(), measuring, p.device());
    const qint32 lineStep = RoundHalfAway(font.layoutLineSpacing / m.scaleY());

    p.save();
    p.setFont(font.deviceFont);
    p.setPen(ToQColor(Font.FontColour));
    p.setBrush(Qt::NoBrush);
    if (rc.onScreen()) {
        // The glyphs may overhang their advances; on screen nothing may spill out of the box the
        // editor invalidates.
        static constexpr int cycle[4] = {0, 1, 3, 2};
        QPolygon quad;
        for (int i : cycle) {
            quad << m.point({SaturatingAdd(Left, Corners[i].x), SaturatingAdd(Top, Corners[i].y)});
        }
        const Qt::ClipOperation op = p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
        // An unturned text clips to a rectangle, which is far cheaper than a region.
        if (Rotation == 0)
            p.setClipRect(quad.boundingRect().adjusted(0, 0, -1, -1), op);
        else
            p.setClipRegion(QRegion(visiblePart(quad, paintArea(rc, p))), op);
    }

    const QFontMetrics &metrics = font.deviceMetrics;
    const bool tiny = rc.onScreen() && font.deviceFont.pixelSize() > 0 && font.deviceFont.pixelSize() <= 2;
    QColor faint = ToQColor(Font.FontColour);
    faint.setAlpha(96);
    const double textWidth = TextWidth / m.scaleX();
    const double angle = RotationAngle(Rotation);
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        QStringView line(Lines[i]);
        while (!line.isEmpty() && line.back() == u' ')
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QString drawn = line.toString();
        // Measured only where it matters: alignment, or the bar of a tiny line (whose exact
        // width nobody can see).
        const int lineWidth = tiny ? int(drawn.size()) * std::max(1, metrics.averageCharWidth())
            : Alignment == AlignLeft ? 0
                                     : metrics.horizontalAdvance(drawn);
        qint32 x = x0;
        if (Alignment == AlignRight)
            x = SaturatingAdd(x0, RoundHalfAway(textWidth - lineWidth));
        else if (Alignment == AlignCentre)
            x = SaturatingAdd(x0, RoundHalfAway((textWidth - lineWidth) / 2));
        TPoint at {x, ClampCoord(qint64(y0) + qint64(i) * lineStep)};
        if (Rotation != 0) {
            // A point that cannot be turned is drawn where it would be unturned.
            if (const auto turned = TryRotatePoint({x0, y0}, at, angle))
                at = *turned;
        }
        if (tiny && Rotation == 0) {
            // Glyphs a pixel or two high cannot be read or even shaped usefully; the line is
            // shown as the faint bar it would make, at a fraction of the cost.
            p.fillRect(QRect(at.x, at.y + lineStep / 2, std::max(1, lineWidth), 1), faint);
            continue;
        }
        DrawRotatedText(p, drawn, Rotation, QPoint(at.x, at.y));
    }
    p.restore();

    DrawSelectionMarkers(rc, *this);
}

} // namespace kinsheet
