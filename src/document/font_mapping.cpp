// Chart fonts as QFont.
#include "font_mapping.h"

#include "base/rounding.h"

#include <QImage>
#include <QStringList>

namespace kinsheet {

// Translates font records to QFont and back, and supplies the device that text is measured on.
// ToQFont lists the substitute face behind the record's own, and FromQFont reads back only the
// first family, so a substitute never replaces the stored name.
QString SubstituteFace(const QString &face)
{
    static const struct
    {
        const char *face, *substitute;
    } table[] = {
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"ms sans serif", "Liberation Sans"},
        {"tahoma", "DejaVu Sans"},
        {"verdana", "DejaVu Sans"},
    };
    const QString lower = face.toLower();
    // Whole names are compared, ignoring case: "ARIAL" matches, "Arial Black" does not.
    for (const auto &t : table) {
        if (lower == QLatin1String(t.face))
            return QString::fromLatin1(t.substitute);
    }
    return {};
}

QFont ToQFont(const FontRecord &record, double scale)
{
    QFont font;
    QStringList families{record.Name};
    const QString substitute = SubstituteFace(record.Name);
    if (!substitute.isEmpty())
        families << substitute;
    font.setFamilies(families);
    // A height of 0 means none is stored, so it is derived from the point size.
    qint32 height = record.Height;
    if (height == 0)
        height = RoundHalfAway(-double(record.Size) * LogicalDpi / 72);
    // Scaled heights are truncated, and a height that vanishes becomes the smallest there is.
    qint32 pixels = qint32(double(height < 0 ? -qint64(height) : qint64(height)) / scale);
    // A height of -13 at scale 2 gives 6 pixels. At scale 20 it truncates to 0, which QFont does
    // not accept, hence the floor of 1.
    font.setPixelSize(std::max(1, pixels));
    font.setWeight(record.Style & FontBold ? QFont::Bold : QFont::Normal);
    font.setItalic(record.Style & FontItalic);
    font.setUnderline(record.Style & FontUnderline);
    font.setStrikeOut(record.Style & FontStrikeOut);
    font.setFixedPitch(record.Pitch == 2);
    if (record.Pitch == 2)
        font.setStyleHint(QFont::TypeWriter);
    // Whole-pixel advances and no kerning: a line is as wide as the sum of its characters, which
    // the layout rules assume, and the metrics do not depend on the host's font settings.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

FontRecord FromQFont(const QFont &font, const FontRecord &base)
{
    FontRecord r = base;
    const QStringList families = font.families();
    r.Name = families.isEmpty() ? font.family() : families.first();
    quint8 style = 0;
    if (font.bold())
        style |= FontBold;
    if (font.italic())
        style |= FontItalic;
    if (font.underline())
        style |= FontUnderline;
    if (font.strikeOut())
        style |= FontStrikeOut;
    r.Style = style;
    // QFont only knows fixed or not: a base pitch other than 2 is kept, while a 2 the font no
    // longer bears out falls back to 0.
    r.Pitch = font.fixedPitch() ? 2 : (base.Pitch == 2 ? 0 : base.Pitch);
    const qint32 basePixels = std::max(1, base.Height < 0 ? -base.Height : base.Height);
    // An unchanged pixel size leaves the stored height alone, sign included: 16 stays 16, but a
    // change to 20 pixels stores -20. A font sized in points reports -1 and keeps the base height.
    if (font.pixelSize() > 0 && font.pixelSize() != basePixels)
        r.setHeight(-font.pixelSize());
    return r;
}

const QPaintDevice &MeasuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(3780); // 96 dots per inch
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return device;
}

} // namespace kinsheet
