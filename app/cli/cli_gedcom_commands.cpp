// The GEDCOM commands of kinsheet-cli: import (a file into the working database, with its
// statistics) and the person list of an imported file.
#include "cli_chart_commands.h"
#include "cli_command_line.h"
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

bool IsGedcomFile(const QString &path)
{
    return path.endsWith(QLatin1String(".ged"), Qt::CaseInsensitive);
}

GedcomSession::GedcomSession() : m_folders(ComputeFolders(true)) { }

GedcomSession::~GedcomSession() = default;

bool GedcomSession::Import(const QString &path, const GedcomImportSettings &settings, bool quietProgress)
{
    if (!QFileInfo(path).isFile()) {
        PrintError(QStringLiteral("%1: no such file").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    GedcomGrammar grammar(m_folders.GrammarFile);
    StderrPresenter presenter;
    if (!grammar.PrepareForImport(presenter, m_tables))
        return false;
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
    if (entry == GedcomEntry::Failed) {
        PrintError(QStringLiteral("%1 could not be imported").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    m_importedPath = path;
    m_source.reset();
    return true;
}

FamilySource &GedcomSession::Source()
{
    if (!m_source)
        m_source = std::make_unique<GedcomFamilySource>(m_db, m_importedPath);
    return *m_source;
}

int RunImport(const QStringList &args)
{
    CommandLine line(
        "import", "FILE.ged",
        "Imports a GEDCOM file into the working database and shows its statistics.",
        {Flag("first", "Of duplicate tags, keep the first (the default)."),
         Flag("last", "Of duplicate tags, keep the last."),
         Flag("no-notes", "Do not add additional data to the notes."),
         Flag("no-error-data", "Do not write additional data to the error log."),
         Flag("no-text-dates", "Drop invalid dates instead of keeping them as text."),
         Flag("no-spaced-conc", "Join CONC note text without a blank."),
         Flag("capitalise", "Write surnames in capitals."),
         Valued("code-page", "437|850|860|863|865", "The IBM PC code page to read the file with."),
         Flag("json", "Print the statistics as JSON.")});
    int code = ExitOk;
    if (!line.Parse(args, &code))
        return code;
    GedcomImportSettings settings;
    // Of --first and --last, the one given last counts.
    for (const QString &name : line.Parser().optionNames()) {
        if (name == QLatin1String("first") || name == QLatin1String("last"))
            settings.FirstOccurrence = name == QLatin1String("first");
    }
    settings.Notes = settings.Notes && !line.IsSet("no-notes");
    settings.ErrorFile = settings.ErrorFile && !line.IsSet("no-error-data");
    settings.Dates = settings.Dates && !line.IsSet("no-text-dates");
    settings.SpaceConc = settings.SpaceConc && !line.IsSet("no-spaced-conc");
    settings.Capitals = settings.Capitals || line.IsSet("capitalise");
    const bool json = line.IsSet("json");
    if (line.IsSet("code-page")) {
        const QStringList pages {"437", "850", "860", "863", "865"};
        settings.CodePage = int(pages.indexOf(line.Value("code-page")));
        if (settings.CodePage < 0)
            return line.Wrong(
                QStringLiteral("unknown code page \"%1\"").arg(line.Value("code-page")));
    }
    const QStringList files = line.Positional();
    if (files.size() > 1)
        return line.Wrong(QStringLiteral("unexpected argument \"%1\"").arg(files[1]));
    if (files.isEmpty())
        return line.Wrong(QStringLiteral("a GEDCOM file is required"));
    const QString &file = files[0];
    GedcomSession session;
    if (!session.Import(file, settings, json))
        return ExitFailed;
    const GedcomImportResult &r = session.Result();
    if (json) {
        QJsonObject records;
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
    for (const QString &line : r.SubmitterLines)
        text += QStringLiteral("Submitter: %1\n").arg(line);
    text += QStringLiteral("Error log: %1\n").arg(QDir::toNativeSeparators(r.ErrorLog));
    std::fputs(text.toUtf8().constData(), stdout);
    return ExitOk;
}

} // namespace kinsheet::cli
