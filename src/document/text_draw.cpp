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
            p.setClipRegion(QRegion(quad), op);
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
