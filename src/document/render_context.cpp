// The device mapping: the screen transform or the output transform, never both.
#include "render_context.h"

#include "font_mapping.h"

namespace kinsheet {

DeviceMapping DeviceMapping::screen(const ViewTransform &view)
{
    DeviceMapping m;
    m.m_screen = true;
    m.m_ox = view.ScrollOrigin.x;
    m.m_oy = view.ScrollOrigin.y;
    // Both axes share one divisor, in logical units per pixel, so a larger value draws smaller;
    // the device offset stays 0.
    m.m_sx = m.m_sy = double(view.ZoomDivisor);
    return m;
}

DeviceMapping DeviceMapping::output(const OutputTransform &out)
{
    DeviceMapping m;
    m.m_screen = false;
    m.m_ox = out.OriginX;
    m.m_oy = out.OriginY;
    m.m_sx = out.ScaleX;
    m.m_sy = out.ScaleY;
    m.m_dx = out.OffsetX;
    m.m_dy = out.OffsetY;
    return m;
}

qint32 DeviceMapping::x(qint32 lx) const
{
    // The offset is added after rounding, so it shifts by whole device units: with origin 10,
    // scale 8 and offset 5, 30 gives 2.5, then 3, then 8.
    return SaturatingAdd(RoundHalfAway((lx - m_ox) / m_sx), m_dx);
}

qint32 DeviceMapping::y(qint32 ly) const
{
    return SaturatingAdd(RoundHalfAway((ly - m_oy) / m_sy), m_dy);
}

const TextFontCache::Entry &TextFontCache::get(const FontRecord &font, double scaleY, bool printing,
                                               const QPaintDevice &measuring,
                                               const QPaintDevice *device)
{
    // The key holds only the font, so a change in any of these three makes every entry stale.
    // Clearing also ends references returned earlier.
    if (scaleY != m_scale || printing != m_printing || device != m_device) {
        m_entries.clear();
        m_scale = scaleY;
        m_printing = printing;
        m_device = device;
    }
    const FontKey key(font);
    auto it = m_entries.constFind(key);
    if (it != m_entries.constEnd())
        return **it;
    QFont deviceFont = ToQFont(font, scaleY);
    if (printing) {
        // Printers and PDF keep the face at its size in points, whatever the zoom.
        double points = qAbs(double(font.Size));
        // Without a size in points, the height is converted: one equal to LogicalDpi gives 72
        // points.
        if (points == 0)
            points = qAbs(double(font.Height)) * 72 / LogicalDpi;
        deviceFont = ToQFont(font);
        deviceFont.setPointSizeF(std::max(1.0, points));
    }
    const QFontMetrics metrics = device ? QFontMetrics(deviceFont, device) : QFontMetrics(deviceFont);
    // Measured with the unscaled font, so line spacing does not change with zoom or output device.
    const qint32 spacing = QFontMetrics(ToQFont(font), &measuring).lineSpacing();
    auto entry = std::make_shared<Entry>(Entry{deviceFont, metrics, spacing});
    m_entries.insert(key, entry);
    return *entry;
}

TPoint DeviceMapping::logical(QPoint device) const
{
    // Undoes x() and y() in reverse order; rounding means a round trip may miss the starting
    // point.
    return {RoundHalfAway((device.x() - m_dx) * m_sx + m_ox),
            RoundHalfAway((device.y() - m_dy) * m_sy + m_oy)};
}

} // namespace kinsheet
