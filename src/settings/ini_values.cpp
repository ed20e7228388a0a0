// Value encodings shared by the options file and the import profiles.
#include "ini_values.h"

namespace kinsheet {

// Converts typed values to and from the strings an IniFile holds. Fonts, line styles and lists are
// built on the integer and colour functions, so one damaged part falls back to its default while
// the other parts are still read. The writers change only the object in memory, and nothing
// reaches the disk until the caller saves it.
bool ReadBool(const IniFile &ini, const QString &section, const QString &key, bool def)
{
    // Needed because value() gives an empty string for a missing key, which would read as false
    // instead of def.
    if (!ini.hasKey(section, key))
        return def;
    return ini.value(section, key) == QLatin1String("Y");
}

void WriteBool(IniFile &ini, const QString &section, const QString &key, bool value)
{
    ini.setValue(section, key, value ? QStringLiteral("Y") : QStringLiteral("N"));
}

int ReadInt(const IniFile &ini, const QString &section, const QString &key, int def)
{
    bool ok = false;
    // A missing key gives empty text, which fails to convert just as "12x" or a number too large
    // for int does, so one check covers them all.
    const int v = ini.value(section, key).toInt(&ok);
    return ok ? v : def;
}

void WriteInt(IniFile &ini, const QString &section, const QString &key, int value)
{
    ini.setValue(section, key, QString::number(value));
}

QString ReadString(const IniFile &ini, const QString &section, const QString &key,
                   const QString &def)
{
    return ini.value(section, key, def);
}

void WriteString(IniFile &ini, const QString &section, const QString &key, const QString &value)
{
    ini.setValue(section, key, value);
}

// Red is the lowest byte: 255,128,0 gives 255 + 256 * 128 + 0 = 33023. The parts are not checked
// here, so each must already be 0 to 255.
Colour RgbColour(int red, int green, int blue)
{
    return Colour(red) + 256u * Colour(green) + 65536u * Colour(blue);
}

QString ColourText(Colour c)
{
    // The reverse of RgbColour(): 33023 gives 33023 % 256 = 255, 33023 / 256 = 128 and 33023 /
    // 65536 = 0. Blue is everything above the low 16 bits, so only values up to 0xFFFFFF give text
    // that ReadColour() accepts.
    const quint32 low = c % 65536;
    return QString::number(low % 256) + QLatin1Char(',') + QString::number(low / 256)
        + QLatin1Char(',') + QString::number(c / 65536);
}

Colour ReadColour(const IniFile &ini, const QString &section, const QString &key, Colour def)
{
    const QString text = ini.value(section, key, QStringLiteral("###"));
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 3)
        return def;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || rgb[i] < 0 || rgb[i] > 255)
            return def;
    }
    return RgbColour(rgb[0], rgb[1], rgb[2]);
}

void WriteColour(IniFile &ini, const QString &section, const QString &key, Colour value)
{
    ini.setValue(section, key, ColourText(value));
}

FontRecord MakeFont(const QString &name, int size, quint8 style)
{
    FontRecord f;
    f.Name = name;
    f.setSize(size);
    f.Style = style;
    return f;
}

// Reading and writing share this table, so their words cannot differ. Its order is also the order
// in which the words are written.
static const struct
{
    const char *word;
    quint8 bit;
} kStyleWords[] = {{"Bold", FontBold}, {"Italic", FontItalic}, {"Underline", FontUnderline},
                   {"Strikeout", FontStrikeOut}};

FontRecord ReadFont(const IniFile &ini, const QString &section, const FontRecord &def)
{
    FontRecord f = def;
    f.Name = ini.value(section, QStringLiteral("Name"), def.Name);
    f.setSize(ReadInt(ini, section, QStringLiteral("Size"), def.Size));
    f.FontColour = ReadColour(ini, section, QStringLiteral("Colour"), def.FontColour);
    // A missing key keeps the default's style, while an empty one means a plain font. Words not in
    // the table are ignored.
    if (ini.hasKey(section, QStringLiteral("Style"))) {
        f.Style = 0;
        const QStringList words = ini.value(section, QStringLiteral("Style")).split(QLatin1Char(','));
        for (const QString &w : words) {
            for (const auto &s : kStyleWords) {
                if (w.trimmed().compare(QLatin1String(s.word), Qt::CaseInsensitive) == 0)
                    f.Style |= s.bit;
            }
        }
    }
    const int script = ReadInt(ini, section, QStringLiteral("Script"), def.Charset);
    // The range is tested before the cast, as 300 would otherwise wrap round to 44.
    f.Charset = quint8(script >= 0 && script <= 255 ? script : def.Charset);
    return f;
}

void WriteFont(IniFile &ini, const QString &section, const FontRecord &font)
{
    ini.setValue(section, QStringLiteral("Name"), font.Name);
    WriteInt(ini, section, QStringLiteral("Size"), font.Size);
    WriteColour(ini, section, QStringLiteral("Colour"), font.FontColour);
    QStringList words;
    for (const auto &s : kStyleWords) {
        if (font.Style & s.bit)
            words << QLatin1String(s.word);
    }
    // Written even when empty: without the key, a plain font would be read back with the style of
    // its default, such as bold.
    ini.setValue(section, QStringLiteral("Style"), words.join(QLatin1Char(',')));
    WriteInt(ini, section, QStringLiteral("Script"), font.Charset);
}

PenRecord ReadLineStyle(const IniFile &ini, const QString &section, const QString &prefix,
                        const PenRecord &def)
{
    PenRecord p;
    const int style = ReadInt(ini, section, prefix + QStringLiteral("Style"), def.PenStyle);
    // PenSquare is the highest style code accepted. The width below has no such limit and is taken
    // as stored.
    p.PenStyle = quint8(style >= 0 && style <= PenSquare ? style : def.PenStyle);
    p.PenWidth = ReadInt(ini, section, prefix + QStringLiteral("Width"), def.PenWidth);
    // The key ends in "Color" here but is "Colour" for fonts; changing either would lose the
    // colours in existing files.
    p.PenColour = ReadColour(ini, section, prefix + QStringLiteral("Color"), def.PenColour);
    return p;
}

void WriteLineStyle(IniFile &ini, const QString &section, const QString &prefix,
                    const PenRecord &pen)
{
    WriteInt(ini, section, prefix + QStringLiteral("Style"), pen.PenStyle);
    WriteInt(ini, section, prefix + QStringLiteral("Width"), pen.PenWidth);
    WriteColour(ini, section, prefix + QStringLiteral("Color"), pen.PenColour);
}

QStringList ReadList(const IniFile &ini, const QString &section, const QString &countKey,
                     const QString &prefix)
{
    // A negative count passes through min() and the loop then never runs.
    const int count = std::min(ReadInt(ini, section, countKey, 0), MaxListItems);
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << ini.value(section, prefix + QString::number(i));
    return out;
}

void WriteList(IniFile &ini, const QString &section, const QString &countKey,
               const QString &prefix, const QStringList &items)
{
    // The count decides what is read back. After a list of five is replaced by one of three, keys
    // 4 and 5 remain but ReadList() stops at 3.
    WriteInt(ini, section, countKey, int(items.size()));
    for (int i = 0; i < items.size(); ++i)
        ini.setValue(section, prefix + QString::number(i + 1), items[i]);
}

} // namespace kinsheet
