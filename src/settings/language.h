// The user-interface language as a setting: which one a run starts in, and what choosing another
// one does to the tables and to the options that follow from them.
#pragma once

#include "options.h"

#include <QChar>
#include <QLocale>
#include <optional>

namespace kinsheet {

class IniFile;
class MessageTables;

// The language an options file keeps ("Prefs", "Language"); 0 when it names none of the five.
int StoredLanguage(const IniFile &ini);

// The language a run starts in: the one the user's options file keeps (English when it keeps
// none); at a first start, without an options file of the user's, the desktop's language when
// it is one of the five, else the shared options file's, else English.
int LanguageAtStart(const ProgramFolders &folders, const QLocale &desktop = QLocale::system());

// Loads the tables of the language and brings the options that come from them along: the
// default field templates become the current ones, the chart stamp and the page-number word of
// new charts are the language's, and so are the month and day names and the calendar change.
// The chart date display is the user's and stays. Codes outside the five change nothing.
void ApplyLanguage(int code, MessageTables &tables, Options &options);

// The format the calendar-change dates are typed in after choosing a language: English gives
// "DD MMM YYYY" with blanks, German "DD.MM.YYYY" with leading zeros; the other languages keep
// the format in use (nothing).
struct DateEntryFormat
{
    int Pattern = 1;
    QChar Separator = QLatin1Char(' ');
    bool LeadingZeros = false;
    bool operator==(const DateEntryFormat &) const = default;
};
std::optional<DateEntryFormat> DateEntryFormatFor(int code);

} // namespace kinsheet
