// The GEDCOM commands of kinsheet-cli: import (a file into the working database, with its
// statistics) and the person list of an imported file.
#include "cli_chart_commands.h"
#include "cli_gedcom.h"

#include "base/message_tables.h"
#include "familydata/field_template.h"
#include "gedcom/gedcom_import.h"
#include "gedcom/grammar.h"
#include "gedcom/working_db.h"
#include "settings/folders.h"
#include "terminal_io.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace kinsheet::cli {

// Loads a GEDCOM file into a working database and reports what the import counted. Whether a path
// is such a file is decided by its ending alone, in any letter case, without looking inside.
// GedcomSession::Import goes from the file check through grammar, database and import to the
// family source and stops at the first failure, so Source may be used only after it has returned
// true. RunImport turns the arguments into settings, runs one such session and prints its result.
bool IsGedcomFile(const QString &path)
{
    return path.endsWith(QLatin1String(".ged"), Qt::CaseInsensitive);
}

GedcomSession::GedcomSession() : m_folders(ComputeFolders(true)) { }

// Members are destroyed in reverse order of declaration, so m_source goes before the m_db it was
// made from.
GedcomSession::~GedcomSession() = default;

bool GedcomSession::Import(const QString &path, const GedcomImportSettings &settings, bool quietProgress)
{
    // A folder fails this test as well as a missing path, and both give the same message.
    if (!QFileInfo(path).isFile()) {
        PrintError(QStringLiteral("%1: no such file").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    GedcomGrammar grammar(m_folders.GrammarFile);
    StderrPresenter presenter;
    // The grammar must be prepared before the import context refers to it. On failure nothing is
    // printed here, since the presenter was handed to the call.
    if (!grammar.PrepareForImport(presenter, m_tables))
        return false;
    // Opened only after the file and grammar checks, so a mistyped path never gets as far as the
    // working database.
    const WdbResult opened = m_db.Open(m_folders.TempFolder);
    if (!opened) {
        PrintError(QStringLiteral("cannot open the working database: %1").arg(opened.Message));
        return false;
    }
    TerminalBusyMonitor busy(quietProgress);
    TDateFormat format; // the display format of new charts
    GedcomImportContext ctx{m_db, grammar, DateSettingsFromTables(m_tables, format), &busy};
    GedcomSessionState state; // each run of the command imports afresh
    const GedcomEntry entry
            = ImportGedcomFile(ctx, path, m_folders.ErrorLog, settings, state, nullptr, m_tables, &m_result);
    // Only Failed stops the command; any other outcome counts as imported and goes on to the
    // source.
    if (entry == GedcomEntry::Failed) {
        PrintError(QStringLiteral("%1 could not be imported").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // Created last, so a first import that fails leaves the pointer null. Source() dereferences it
    // without a test.
    m_source = std::make_unique<GedcomFamilySource>(m_db, path);
    return true;
}

int RunImport(const QStringList &args)
{
    static const char kUsage[] = "kinsheet-cli import FILE.ged [--first|--last] [--no-notes] [--no-error-data] "
                                 "[--no-text-dates] [--no-spaced-conc] [--capitalise] "
                                 "[--code-page 437|850|860|863|865] [--json]";
    // Switches change only the settings they name and the rest keep their defaults. When both
    // --first and --last are given, the later one wins.
    GedcomImportSettings settings;
    QString file;
    bool json = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--first"))
            settings.FirstOccurrence = true;
        else if (a == QLatin1String("--last"))
            settings.FirstOccurrence = false;
        else if (a == QLatin1String("--no-notes"))
            settings.Notes = false;
        else if (a == QLatin1String("--no-error-data"))
            settings.ErrorFile = false;
        else if (a == QLatin1String("--no-text-dates"))
            settings.Dates = false;
        else if (a == QLatin1String("--no-spaced-conc"))
            settings.SpaceConc = false;
        else if (a == QLatin1String("--capitalise"))
            settings.Capitals = true;
        else if (a == QLatin1String("--json"))
            json = true;
        else if (a == QLatin1String("--code-page") && i + 1 < args.size()) {
            const QStringList pages{"437", "850", "860", "863", "865"};
            // Stores the position in the list, not the page number: "850" gives 1, and an unlisted
            // page gives -1 and is refused. Reordering the list would change what the stored
            // values mean.
            settings.CodePage = int(pages.indexOf(args[++i]));
            if (settings.CodePage < 0) {
                // The index has already moved on, so args[i] is the rejected value and not the
                // option name.
                PrintError(QStringLiteral("import: unknown code page \"%1\" (%2)").arg(args[i], QLatin1String(kUsage)));
                return ExitUsage;
            }
        } else if (!a.startsWith(QLatin1String("--")) && file.isEmpty())
            file = a;
        else {
            PrintError(QStringLiteral("import: unexpected argument \"%1\" (%2)").arg(a, QLatin1String(kUsage)));
            return ExitUsage;
        }
    }
    if (file.isEmpty()) {
        PrintError(QStringLiteral("import: %1").arg(QLatin1String(kUsage)));
        return ExitUsage;
    }
    GedcomSession session;
    // The JSON switch doubles as the request for quiet progress.
    if (!session.Import(file, settings, json))
        return ExitFailed;
    // A reference into the session, valid only as long as session is.
    const GedcomImportResult &r = session.Result();
    if (json) {
        QJsonObject records;
        // As a JSON object the counts come out sorted by tag; the text form below keeps the order
        // of NewRecords.
        for (const auto &[tag, count] : r.NewRecords)
            records[tag] = count;
        const QJsonObject out{{"lines_read", r.LinesRead},
                              {"tags_processed", r.TagsProcessed},
                              {"errors_found", r.ErrorsFound},
                              {"new_records", records},
                              {"error_log", r.ErrorLog},
                              {"working_folder", session.WorkingFolder()}};
        std::fputs(QJsonDocument(out).toJson(QJsonDocument::Indented).constData(), stdout);
        return ExitOk;
    }
    QString text = QStringLiteral("%1 lines read\n%2 tags processed\n%3 errors found\n")
                           .arg(r.LinesRead)
                           .arg(r.TagsProcessed)
                           .arg(r.ErrorsFound);
    for (const auto &[tag, count] : r.NewRecords)
        text += QStringLiteral("%1 %2 records\n").arg(count).arg(tag);
    // Submitter lines appear only in the text form, just as the working folder appears only in
    // JSON.
    for (const QString &line : r.SubmitterLines)
        text += QStringLiteral("Submitter: %1\n").arg(line);
    text += QStringLiteral("Error log: %1\n").arg(QDir::toNativeSeparators(r.ErrorLog));
    std::fputs(text.toUtf8().constData(), stdout);
    return ExitOk;
}

} // namespace kinsheet::cli
