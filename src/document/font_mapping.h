// Chart fonts as QFont: the face (with its metric-compatible Linux face behind it), the height
// after the platform rule, style bits and pitch, and an explicit hinting preference so that
// metrics do not change with the host's font configuration.
#pragma once

#include "chart_types.h"

#include <QFont>
#include <QHashFunctions>

class QPaintDevice;

namespace kinsheet {

// The fields of a font record that decide how its text looks and measures: the key of the font
// caches of layout and drawing.
struct FontKey
{
    QString name;
    qint32 height = 0, size = 0;
    quint8 style = 0, pitch = 0;

    FontKey() = default;
    explicit FontKey(const FontRecord &f)
        : name(f.Name), height(f.Height), size(f.Size), style(f.Style), pitch(f.Pitch)
    {
    }
    bool operator==(const FontKey &) const = default;
    bool matches(const FontRecord &f) const
    {
        return height == f.Height && size == f.Size && style == f.Style && pitch == f.Pitch
            && name == f.Name;
    }
};
inline size_t qHash(const FontKey &k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, k.name, k.height, k.size, k.style, k.pitch);
}
struct FontKeyHash
{
    size_t operator()(const FontKey &k) const noexcept { return qHash(k); }
};

// The face to use when the chart's face is not installed: "Arial" -> "Liberation Sans" and so on;
// empty when there is none.
QString SubstituteFace(const QString &face);

// The font at its stored height (negative: the character height in logical pixels; positive: the
// cell height), divided by the given scale (1 = logical units).
QFont ToQFont(const FontRecord &record, double scale = 1.0);
// Back to a record; the fields QFont does not carry (character set, colour, the stored height and
// size) come from base.
FontRecord FromQFont(const QFont &font, const FontRecord &base);

// The device text is measured on: 96 dots per inch, whatever the screen.
const QPaintDevice &MeasuringDevice();

} // namespace kinsheet
