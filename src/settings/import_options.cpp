// Reading and writing a set of import options, including the line keys of older files.
#include "import_options.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"

#include <algorithm>
#include <iterator>

namespace kinsheet {

namespace {

const QString kPrefs = QStringLiteral("Prefs");
const QString kStamp = QStringLiteral("Stamp");
const QString kDates = QStringLiteral("Dates");
const QString kNamesFont = QStringLiteral("NamesFont");
const QString kDetailsFont = QStringLiteral("DetailsFont");
const QString kMarriageFont = QStringLiteral("MarriageFont");
const QString kSpace = QStringLiteral("<space>");

// The major version the default statistics text names.
const QString kMajorVersion = QStringLiteral("4");

constexpr int kUiPrepared = 130;
constexpr int kUiVersion = 131;

QString templateCountKey(int j)
{
    return QStringLiteral("ImportFormat") + QString::number(j);
}

QString templateLineKey(int j, int i)
{
    return templateCountKey(j) + QLatin1Char('L') + QString::number(i);
}

// Older files kept only a style code and a colour for these two lines, with codes of their own;
// a code outside the old range keeps the line's current code.
PenRecord readOlderLine(const IniFile &ini, const QString &prefix, int defaultOldCode,
                        quint8 otherCode)
{
    static constexpr quint8 kNewCode[] = {PenDot, PenDash, PenDashDot, PenDashDotDot, PenSolid};
    const int old = ReadInt(ini, kPrefs, prefix + QStringLiteral("Style"), defaultOldCode);
    PenRecord pen;
    pen.PenStyle = old >= 0 && old < int(std::size(kNewCode)) ? kNewCode[old] : otherCode;
    pen.PenWidth = 1;
    pen.PenColour = ReadColour(ini, kPrefs, prefix + QStringLiteral("Color"), 0);
    return pen;
}

PenRecord readLine(const IniFile &ini, const QString &prefix, const PenRecord &def,
                   int defaultOldCode)
{
    if (!ini.hasKey(kPrefs, prefix + QStringLiteral("Width"))
        && ini.hasKey(kPrefs, prefix + QStringLiteral("Style")))
        return readOlderLine(ini, prefix, defaultOldCode, def.PenStyle);
    return ReadLineStyle(ini, kPrefs, prefix, def);
}

QStringList readTemplate(const IniFile &ini, int j, const QStringList &def)
{
    const int count
        = std::min(ReadInt(ini, kPrefs, templateCountKey(j), 0), ImportOptions::MaxTemplateLines);
    if (count < 1)
        return def;
    QStringList lines;
    bool blank = true;
    for (int i = 1; i <= count; ++i) {
        lines << ini.value(kPrefs, templateLineKey(j, i));
        blank = blank && lines.back().trimmed().isEmpty();
    }
    return blank ? def : lines;
}

// Removes numbered keys left over from a longer list written before, so that the file holds
// only what the count says.
template<typename KeyOf>
void removeTail(IniFile &ini, const QString &section, int from, int limit, KeyOf keyOf)
{
    for (int i = from; i <= limit && ini.hasKey(section, keyOf(i)); ++i)
        ini.removeKey(section, keyOf(i));
}

} // namespace

ImportOptions DefaultImportOptions(const MessageTables &tables)
{
    ImportOptions o;
    o.StatisticsLines
        = {tables.UiText(kUiPrepared), FormatMessage(tables.UiText(kUiVersion), {kMajorVersion})};
    const DefaultTemplates &t = tables.Templates();
    o.Templates = {t.Name,  t.ChildName, t.PersonDetails, t.MarriageDetails, t.MarriageIndicator,
                   t.Event, t.Address};
    return o;
}

ImportOptions ReadImportOptions(const IniFile &ini, const MessageTables &tables)
{
    const ImportOptions def = DefaultImportOptions(tables);
    ImportOptions o = def;

    // Out-of-range codes would leave the chart builders without a brush or an alignment, so
    // they read as the defaults.
    o.BoxStyle = ReadInt(ini, kPrefs, QStringLiteral("BoxStyle"), def.BoxStyle);
    if (o.BoxStyle < 1 || o.BoxStyle > 8)
        o.BoxStyle = def.BoxStyle;
    o.BoxColour = ReadColour(ini, kPrefs, QStringLiteral("BoxColor"), def.BoxColour);
    o.BoxLine = ReadLineStyle(ini, kPrefs, QStringLiteral("BoxLine"), def.BoxLine);
    o.Wrap = ReadBool(ini, kPrefs, QStringLiteral("ImpWrap"), def.Wrap);
    o.Alignment = ReadInt(ini, kPrefs, QStringLiteral("ImpAlign"), def.Alignment);
    if (o.Alignment < 1 || o.Alignment > 3)
        o.Alignment = def.Alignment;
    o.TextWidth = ReadInt(ini, kPrefs, QStringLiteral("ImpTextWidth"), def.TextWidth);
    o.LinkLength = ReadInt(ini, kPrefs, QStringLiteral("LinkLength"), def.LinkLength);

    o.NamesFont = ReadFont(ini, kNamesFont, def.NamesFont);
    o.DetailsFont = ReadFont(ini, kDetailsFont, def.DetailsFont);
    o.MarriageFont = ReadFont(ini, kMarriageFont, def.MarriageFont);

    o.NormalLine = ReadLineStyle(ini, kPrefs, QStringLiteral("NormalLine"), def.NormalLine);
    o.MarriageLine = readLine(ini, QStringLiteral("MarrLine"), def.MarriageLine, 1);
    o.ProbableLine = readLine(ini, QStringLiteral("ProbLine"), def.ProbableLine, 2);

    // Text that is not a number counts as missing, as a negative count does.
    if (ReadInt(ini, kStamp, QStringLiteral("NoOfLines"), -1) >= 0)
        o.StatisticsLines
            = ReadList(ini, kStamp, QStringLiteral("NoOfLines"), QStringLiteral("Line"));

    const QString sep = ini.value(kDates, QStringLiteral("OPSep"));
    o.DateSeparator = sep.size() == 1 ? sep.front() : QLatin1Char(' ');
    o.DatePattern = ReadInt(ini, kDates, QStringLiteral("OPFormat"), def.DatePattern);
    if (o.DatePattern < 0 || o.DatePattern >= ImportOptions::DatePatternCount)
        o.DatePattern = ImportOptions::DefaultDatePattern;
    o.LeadingZeros = ReadBool(ini, kDates, QStringLiteral("OPZeros"), def.LeadingZeros);

    for (int j = 0; j < ImportOptions::TemplateCount; ++j)
        o.Templates[j] = readTemplate(ini, j, def.Templates[j]);
    o.IgnoreBlank = ReadBool(ini, kPrefs, QStringLiteral("IgnoreBlank"), def.IgnoreBlank);
    return o;
}

void WriteImportOptions(IniFile &ini, const ImportOptions &o)
{
    WriteInt(ini, kPrefs, QStringLiteral("BoxStyle"), o.BoxStyle);
    WriteColour(ini, kPrefs, QStringLiteral("BoxColor"), o.BoxColour);
    WriteLineStyle(ini, kPrefs, QStringLiteral("BoxLine"), o.BoxLine);
    WriteBool(ini, kPrefs, QStringLiteral("ImpWrap"), o.Wrap);
    WriteInt(ini, kPrefs, QStringLiteral("ImpAlign"), o.Alignment);
    WriteInt(ini, kPrefs, QStringLiteral("ImpTextWidth"), o.TextWidth);
    WriteInt(ini, kPrefs, QStringLiteral("LinkLength"), o.LinkLength);

    WriteFont(ini, kNamesFont, o.NamesFont);
    WriteFont(ini, kDetailsFont, o.DetailsFont);
    WriteFont(ini, kMarriageFont, o.MarriageFont);

    WriteLineStyle(ini, kPrefs, QStringLiteral("NormalLine"), o.NormalLine);
    WriteLineStyle(ini, kPrefs, QStringLiteral("MarrLine"), o.MarriageLine);
    WriteLineStyle(ini, kPrefs, QStringLiteral("ProbLine"), o.ProbableLine);

    WriteList(ini, kStamp, QStringLiteral("NoOfLines"), QStringLiteral("Line"), o.StatisticsLines);
    removeTail(ini, kStamp, int(o.StatisticsLines.size()) + 1, MaxListItems,
               [](int i) { return QStringLiteral("Line") + QString::number(i); });

    // A blank, or a character the file would not keep as a value of its own (the reader trims
    // values), is written as the blank marker.
    const QChar sep = o.DateSeparator;
    const bool blank = sep.isSpace() || !sep.isPrint();
    ini.setValue(kDates, QStringLiteral("OPSep"), blank ? kSpace : QString(sep));
    WriteInt(ini, kDates, QStringLiteral("OPFormat"), o.DatePattern);
    WriteBool(ini, kDates, QStringLiteral("OPZeros"), o.LeadingZeros);

    for (int j = 0; j < ImportOptions::TemplateCount; ++j) {
        const QStringList &lines = o.Templates[j];
        WriteInt(ini, kPrefs, templateCountKey(j), int(lines.size()));
        for (int i = 0; i < lines.size(); ++i)
            ini.setValue(kPrefs, templateLineKey(j, i + 1), lines[i]);
        removeTail(ini, kPrefs, int(lines.size()) + 1, ImportOptions::MaxTemplateLines,
                   [j](int i) { return templateLineKey(j, i); });
    }
    WriteBool(ini, kPrefs, QStringLiteral("IgnoreBlank"), o.IgnoreBlank);
}

bool ReadImportOptionsFile(const QString &path, const MessageTables &tables, ImportOptions &out)
{
    IniFile ini;
    const bool loaded = ini.load(path);
    out = ReadImportOptions(ini, tables);
    return loaded;
}

bool WriteImportOptionsFile(const QString &path, const ImportOptions &options, QString *error)
{
    // Loading first keeps the keys other versions of the program put there; a file that exists
    // but cannot be read is refused by save() rather than replaced.
    IniFile ini;
    ini.load(path);
    WriteImportOptions(ini, options);
    return ini.save(path, error);
}

} // namespace kinsheet
