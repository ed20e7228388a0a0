// settings: where every file lives and the values the program will use, as they would be written.
#include "cli_chart_commands.h"
#include "cli_command_line.h"
#include "cli_language.h"

#include "base/message_tables.h"
#include "settings/options.h"
#include "settings/secret_store.h"
#include "terminal_io.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace kinsheet::cli {

namespace {

// Resolves the program's folders, loads the options through them and prints both, as JSON or as
// plain text. The options exist in two forms: loaded stays as it was read and is what --write
// saves, while shown carries the language of this run and goes through WriteOptions into
// effective, the ini text that is printed. The message tables must be loaded before the options,
// because the context handed to the option functions holds them. Both output forms take the file
// paths from the one JSON object built here.
QJsonObject filesJson(const ProgramFolders &f)
{
    return QJsonObject {
        {"program_folder", f.ProgramFolder},
        {"program_data_folder", f.ProgramDataFolder},
        {"help_folder", f.HelpFolder},
        {"data_folder", f.DataFolder},
        {"documents_folder", f.DocumentsFolder},
        {"working_folder", f.TempFolder},
        {"options_file", f.OptionsFile},
        {"shared_options_file", f.SharedOptionsFile},
        {"default_profile", f.DefaultProfile},
        {"grammar_file", f.GrammarFile},
        {"error_log", f.ErrorLog},
        {"english_language_file", f.EnglishLanguageFile},
        {"german_language_file", f.GermanLanguageFile},
        {"help_index", f.HelpIndex},
    };
}

// Builds one object per section, with each key holding its value as a string. A section without
// usable lines still appears, as an empty object.
QJsonObject valuesJson(const IniFile &ini)
{
    QJsonObject values;
    for (const QString &section : ini.sections()) {
        QJsonObject keys;
        for (const QString &line : ini.lines(section)) {
            // The first equals sign divides the line, so a=b=c gives the key a and the value b=c.
            // Lines without a sign (-1) or without a key (0) are passed over, and a repeated key
            // keeps its last value.
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq > 0)
                keys[line.left(eq)] = line.mid(eq + 1);
        }
        values[section] = keys;
    }
    return values;
}

} // namespace

int RunSettings(const QStringList &args)
{
    CommandLine line("settings", "",
                     "Shows where every file lives and the values the program will use.",
                     {Flag("json", "Print the files and values as JSON."),
                      Flag("write",
                           "Write the options file back as the program does when it "
                           "closes.")});
    int code = ExitOk;
    if (!line.Parse(args, &code))
        return code;
    if (!line.Positional().isEmpty())
        return line.Wrong(
            QStringLiteral("unexpected argument \"%1\"").arg(line.Positional().first()));
    const bool json = line.IsSet("json"), write = line.IsSet("write");
    const ProgramFolders folders = UserFolders();
    MessageTables tables;
    LoadRunLanguage(tables, folders, 0);
    // Taken before OverrideLanguage is given the tables, so that it still tells the file's
    // language.
    const int fileLanguage = tables.Language();
    KeychainSecretStore secrets;
    const OptionsContext ctx {tables, folders, ScreenMetrics(), &secrets};
    LoadedOptions loaded = LoadOptionsAtStart(ctx);
    // The values of another language are shown for this run; --write keeps the file's own.
    Options shown = loaded.options;
    OverrideLanguage(line.Language(), fileLanguage, tables, shown);
    // What the program would write at close, without touching the file unless asked.
    IniFile effective = loaded.ini;
    // WriteOptions fills only the copy in memory. Its notices join those from loading, and the
    // same one may come from both, hence the removal of duplicates further down.
    QStringList notices = loaded.notices + WriteOptions(effective, shown, ctx);
    if (write) {
        QString error;
        // A failed save ends the run before anything is listed, so the exit status and the error
        // are all a script gets.
        if (!SaveOptionsAtClose(loaded, loaded.options, ctx, &error)) {
            PrintError(
                QStringLiteral("settings: could not write %1: %2").arg(folders.OptionsFile, error));
            return ExitFailed;
        }
    }
    notices.removeDuplicates();
    // Notices go through PrintError, apart from the JSON or the listing, which is written to
    // stdout.
    for (const QString &n : notices)
        PrintError(n);
    if (json) {
        const QJsonObject out {{"files", filesJson(folders)}, {"values", valuesJson(effective)}};
        const QByteArray text = QJsonDocument(out).toJson(QJsonDocument::Indented);
        // Written by length and not as a format, so a percent sign in a path or value stays as it
        // is.
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return ExitOk;
    }
    const QJsonObject files = filesJson(folders);
    std::printf("Files:\n");
    // A QJsonObject keeps its keys sorted, so the listing runs alphabetically, with data_folder
    // first, and not in the order filesJson names them.
    for (auto it = files.begin(); it != files.end(); ++it)
        std::printf("  %s: %s\n", qPrintable(it.key()), it.value().toString().toUtf8().constData());
    std::printf("\nValues:\n");
    std::fwrite(effective.serialize().constData(), 1, size_t(effective.serialize().size()), stdout);
    return ExitOk;
}

} // namespace kinsheet::cli
