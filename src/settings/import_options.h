// The import options that shape a generated chart, and how a set of them is stored: in the
// options file as the current set, or in a profile file of its own.
#pragma once

#include "document/chart_types.h"
#include "ini_file.h"
#include "ini_values.h"

#include <QChar>
#include <QStringList>
#include <array>

namespace kinsheet {

class MessageTables;

struct ImportOptions
{
    // The display date patterns, indices 0 to 12; a stored index outside them reads as the
    // default pattern.
    static constexpr int DatePatternCount = 13;
    static constexpr int DefaultDatePattern = 6;
    // The seven field templates, in the order name, child's name, person details, marriage
    // details, marriage indicator, event, address.
    static constexpr int TemplateCount = 7;
    // A template has a handful of lines; a damaged count is read only this far.
    static constexpr int MaxTemplateLines = 1000;

    int BoxStyle = 8; // fill-pattern code 1-8, 8 solid
    Colour BoxColour = 0xFFFFFF;
    PenRecord BoxLine {PenSolid, 1, 0};
    bool Wrap = true;
    int Alignment = 1; // as stored: 1 left, 2 centre, 3 right
    int TextWidth = 200;
    int LinkLength = 1;
    FontRecord NamesFont = MakeFont(QStringLiteral("Arial"), 8, FontBold);
    FontRecord DetailsFont = MakeFont(QStringLiteral("Arial"), 8);
    FontRecord MarriageFont = MakeFont(QStringLiteral("Arial"), 8);
    PenRecord NormalLine {PenSolid, 1, 0};
    PenRecord MarriageLine {PenDash, 1, 0};
    PenRecord ProbableLine {PenDashDot, 1, 0};
    QStringList StatisticsLines;
    QChar DateSeparator = QLatin1Char(' ');
    int DatePattern = DefaultDatePattern;
    bool LeadingZeros = false;
    // Left empty by default construction: the default lines depend on the language, so take
    // DefaultImportOptions() for a complete set.
    std::array<QStringList, TemplateCount> Templates;
    bool IgnoreBlank = true;

    bool operator==(const ImportOptions &) const = default;
};

// Every option at its default, with the statistics lines and templates of the language.
ImportOptions DefaultImportOptions(const MessageTables &tables);

// Reads the current set from the options file or a whole profile; missing keys give the
// defaults, and the marriage and probable-link lines of older files are converted.
ImportOptions ReadImportOptions(const IniFile &ini, const MessageTables &tables);
// Writes every key of the set. The older line keys need no removal: the new layout reuses
// "MarrLineStyle" and "ProbLineStyle" and adds the width key that marks it as new.
void WriteImportOptions(IniFile &ini, const ImportOptions &options);

// A missing or unreadable file gives the defaults and false.
bool ReadImportOptionsFile(const QString &path, const MessageTables &tables, ImportOptions &out);
// Rewrites the file with the set, keeping every key of it that is not an import option.
bool WriteImportOptionsFile(const QString &path, const ImportOptions &options,
                            QString *error = nullptr);

} // namespace kinsheet
