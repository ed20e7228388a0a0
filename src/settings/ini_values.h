// The value encodings of the options file and the import profiles: booleans "Y"/"N", decimal
// integers, colours "r,g,b", fonts in sections of their own, line styles by key prefix and
// numbered lists.
#pragma once

#include "document/chart_types.h"
#include "ini_file.h"

namespace kinsheet {

// "Y" exactly is true; a missing key gives the default.
bool ReadBool(const IniFile &ini, const QString &section, const QString &key, bool def);
void WriteBool(IniFile &ini, const QString &section, const QString &key, bool value);

// A decimal integer; a missing key or text that is not a number gives the default.
int ReadInt(const IniFile &ini, const QString &section, const QString &key, int def);
void WriteInt(IniFile &ini, const QString &section, const QString &key, int value);

QString ReadString(const IniFile &ini, const QString &section, const QString &key,
                   const QString &def = QString());
void WriteString(IniFile &ini, const QString &section, const QString &key, const QString &value);

// "r,g,b" with each part 0-255; anything else gives the default.
Colour ReadColour(const IniFile &ini, const QString &section, const QString &key, Colour def);
void WriteColour(IniFile &ini, const QString &section, const QString &key, Colour value);
QString ColourText(Colour c);
Colour RgbColour(int red, int green, int blue);

// A font in a section of its own: Name, Size, Colour, Style (Bold,Italic,Underline,Strikeout)
// and Script (the character set).
FontRecord ReadFont(const IniFile &ini, const QString &section, const FontRecord &def);
void WriteFont(IniFile &ini, const QString &section, const FontRecord &font);
FontRecord MakeFont(const QString &name, int size, quint8 style = 0);

// A line style from the keys prefix + "Style", "Width" and "Color".
PenRecord ReadLineStyle(const IniFile &ini, const QString &section, const QString &prefix,
                        const PenRecord &def);
void WriteLineStyle(IniFile &ini, const QString &section, const QString &prefix,
                    const PenRecord &pen);

// A list: a count key and the keys prefix + 1, prefix + 2, ...; a negative count reads as none.
QStringList ReadList(const IniFile &ini, const QString &section, const QString &countKey,
                     const QString &prefix);
void WriteList(IniFile &ini, const QString &section, const QString &countKey,
               const QString &prefix, const QStringList &items);

// Simple keys of a struct described once, by member pointer, so that its reading and writing
// cannot drift apart. Reading takes the field's current value as the default.
template<typename S>
struct BoolKey
{
    const char *key;
    bool S::*field;
};
template<typename S>
struct IntKey
{
    const char *key;
    int S::*field;
};
template<typename S>
struct StringKey
{
    const char *key;
    QString S::*field;
};
template<typename S>
struct ColourKey
{
    const char *key;
    Colour S::*field;
};
template<typename S>
struct KeyTables
{
    std::initializer_list<BoolKey<S>> bools;
    std::initializer_list<IntKey<S>> ints;
    std::initializer_list<StringKey<S>> strings = {};
    std::initializer_list<ColourKey<S>> colours = {};

    void read(const IniFile &ini, const QString &section, S &s) const
    {
        for (const auto &k : ints)
            s.*k.field = ReadInt(ini, section, QLatin1String(k.key), s.*k.field);
        for (const auto &k : bools)
            s.*k.field = ReadBool(ini, section, QLatin1String(k.key), s.*k.field);
        for (const auto &k : strings)
            s.*k.field = ReadString(ini, section, QLatin1String(k.key), s.*k.field);
        for (const auto &k : colours)
            s.*k.field = ReadColour(ini, section, QLatin1String(k.key), s.*k.field);
    }
    void write(IniFile &ini, const QString &section, const S &s) const
    {
        for (const auto &k : ints)
            WriteInt(ini, section, QLatin1String(k.key), s.*k.field);
        for (const auto &k : bools)
            WriteBool(ini, section, QLatin1String(k.key), s.*k.field);
        for (const auto &k : strings)
            WriteString(ini, section, QLatin1String(k.key), s.*k.field);
        for (const auto &k : colours)
            WriteColour(ini, section, QLatin1String(k.key), s.*k.field);
    }
};

// Lists longer than this are read only this far: a damaged count must not make the program
// look up a billion keys.
constexpr int MaxListItems = 100000;

} // namespace kinsheet
