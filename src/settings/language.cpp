/*
 * Picks the language code for a run from the options files and the desktop locale, and carries a
 * chosen code into the message tables and the options. Code 0 stands for "no language found"
 * throughout, which lets LanguageAtStart try one source after another. ApplyLanguage then loads
 * the tables and copies the dependent texts and dates out of them.
 */
#include "language.h"

#include "base/languages.h"
#include "base/message_tables.h"
#include "import_options.h"
#include "ini_file.h"
#include "ini_values.h"

#include <QFile>

namespace kinsheet {

namespace {

constexpr int kUiPageWord = 140;

int storedIn(const QString &path)
{
    if (!QFile::exists(path))
        return 0;
    return StoredLanguage(IniFile(path));
}

} // namespace

int StoredLanguage(const IniFile &ini)
{
    const int code = ReadInt(ini, QStringLiteral("Prefs"), QStringLiteral("Language"), 0);
    return IsLanguageCode(code) ? code : 0;
}

int LanguageAtStart(const ProgramFolders &folders, const QLocale &desktop)
{
    // The mere existence of the user's file settles the matter, so the desktop's language is not
    // consulted again on later runs.
    if (QFile::exists(folders.OptionsFile)) {
        const int stored = storedIn(folders.OptionsFile);
        return stored ? stored : LangEnglish;
    }
    if (const int own = LanguageFromLocale(desktop))
        return own;
    const int shared = storedIn(folders.SharedOptionsFile);
    return shared ? shared : LangEnglish;
}

void ApplyLanguage(int code, MessageTables &tables, Options &options)
{
    if (!IsLanguageCode(code))
        return;
    // This comes first because everything below reads from the tables just loaded.
    tables.LoadMessageTables(code);
    options.Prefs.Language = code;
    const ImportOptions defaults = DefaultImportOptions(tables);
    options.Import.Templates = defaults.Templates;
    options.Import.StatisticsLines = defaults.StatisticsLines;
    options.FileSettings.PageNumberText = tables.UiText(kUiPageWord);
    // The tables count from 1 and the options from 0: Months[0] takes MonthNames()[1].
    for (int i = 0; i < 12; ++i)
        options.Dates.Months[i] = tables.MonthNames()[i + 1];
    for (int i = 0; i < 7; ++i)
        options.Dates.Days[i] = tables.DayNames()[i + 1];
    options.Dates.FirstGregorian = tables.FirstGregorianDay();
    options.Dates.LastJulian = tables.LastJulianDay();
}

std::optional<DateEntryFormat> DateEntryFormatFor(int code)
{
    if (code == LangEnglish)
        return DateEntryFormat {1, QLatin1Char(' '), false};
    if (code == LangGerman)
        return DateEntryFormat {0, QLatin1Char('.'), true};
    return std::nullopt;
}

} // namespace kinsheet
