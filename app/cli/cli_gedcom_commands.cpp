// The GEDCOM commands of kinsheet-cli: import (a file into the working database, with its
// statistics) and the person list of an imported file.
#include "cli_chart_commands.h"
#include "cli_command_line.h"
#include "cli_gedcom.h"
#include "cli_language.h"

#include "base/input_file.h"
#include "base/message_presenter.h"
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

// Imports a GEDCOM file into the working database in TempFolder and prints what the import
// counted, as text or as JSON. IsGedcomFile judges a path by its ending alone and opens nothing.
// RunImport turns the command line into import settings and hands the file to a GedcomSession,
// whose constructor loads the message tables that the grammar, the date settings and the printed
// words draw on. Import has to succeed before Source is used: it fills the database and remembers
// the path, and Source builds the family source from those two. Failures are told on stderr and
// end as ExitFailed.
bool IsGedcomFile(const QString &path)
{
    return path.endsWith(QLatin1String(".ged"), Qt::CaseInsensitive);
}

GedcomSession::GedcomSession(int language) : m_folders(UserFolders())
{
    // The folders must be set before this call, because a language of 0 is looked up through them.
    LoadRunLanguage(m_tables, m_folders, language);
}

// Members are destroyed in reverse order of declaration, so m_source goes before m_db, the
// database it was made from. Keep m_source declared after m_db.
GedcomSession::~GedcomSession() = default;

bool GedcomSession::Import(const QString &path, const GedcomImportSettings &settings, bool quietProgress)
{
    // isFile is false for a missing path and also for a folder or other special file. An empty
    // reason is taken to mean that nothing is there.
    if (!QFileInfo(path).isFile()) {
        const QString why = NotRegularFileReason(path);
        PrintError(why.isEmpty()
                       ? QStringLiteral("%1: no such file").arg(QDir::toNativeSeparators(path))
                       : why);
        return false;
    }
    // The grammar comes before the database: when it cannot be prepared, Import returns before the
    // working folder is opened.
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
    // m_result is filled through the pointer, and the failure branch below reads its flags and
    // reason from there.
    const GedcomEntry entry
            = ImportGedcomFile(ctx, path, m_folders.ErrorLog, settings, state, nullptr, m_tables, &m_result);
    if (entry == GedcomEntry::Failed) {
        // These checks do not exclude one another: DiskFull together with a Failure text prints
        // two messages. With neither flag nor text the last check still prints a line, so a failed
        // import is never silent.
        if (m_result.OutOfMemory)
            PrintError(NotEnoughMemoryText(m_tables, QStringLiteral("import the GEDCOM file")));
        if (m_result.DiskFull) {
            const ImportRoomMessage room = ImportRoomMessageOf(m_result, m_db.Folder(), m_tables);
            PrintError(room.Text + QLatin1Char(' ') + room.Why + QLatin1Char(' ') + room.What);
        }
        // Too little memory or room was said above; any other failure has its reason here.
        if (!m_result.Failure.isEmpty() || (!m_result.OutOfMemory && !m_result.DiskFull))
            PrintError(QStringLiteral("%1 could not be imported: %2")
                           .arg(QDir::toNativeSeparators(path),
                                m_result.Failure.isEmpty() ? QStringLiteral("no reason was given")
                                                           : m_result.Failure));
        return false;
    }
    // Set only after a successful import. A family source made for an earlier file is dropped, so
    // the next Source() builds one for this path; references handed out before end here.
    m_importedPath = path;
    m_source.reset();
    return true;
}

FamilySource &GedcomSession::Source()
{
    // The same object is returned until the next successful Import drops it. Before any Import the
    // path is still empty and the database has not been opened.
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
        // The names come in the order they were typed: "--first --last" leaves FirstOccurrence
        // false, and with neither the default of the settings stays.
        if (name == QLatin1String("first") || name == QLatin1String("last"))
            settings.FirstOccurrence = name == QLatin1String("first");
    }
    // The "no-" options can only switch a setting off and --capitalise can only switch one on; a
    // setting that already has that value keeps it.
    settings.Notes = settings.Notes && !line.IsSet("no-notes");
    settings.ErrorFile = settings.ErrorFile && !line.IsSet("no-error-data");
    settings.Dates = settings.Dates && !line.IsSet("no-text-dates");
    settings.SpaceConc = settings.SpaceConc && !line.IsSet("no-spaced-conc");
    settings.Capitals = settings.Capitals || line.IsSet("capitalise");
    const bool json = line.IsSet("json");
    if (line.IsSet("code-page")) {
        const QStringList pages {"437", "850", "860", "863", "865"};
        // CodePage holds the place in this list, not the page number: "860" is stored as 2. The
        // order of the list therefore matters, and indexOf gives -1 for a page that is not in it.
        settings.CodePage = int(pages.indexOf(line.Value("code-page")));
        if (settings.CodePage < 0)
            return line.Wrong(
                QStringLiteral("unknown code page \"%1\"").arg(line.Value("code-page")));
    }
    QString file;
    if (!line.OneFile("GEDCOM file", &file, &code))
        return code;
    // Made only once the arguments are in order, so a wrong command line loads no tables and
    // leaves the working folder alone.
    GedcomSession session(line.Language());
    // With --json the monitor is told to keep its progress quiet.
    if (!session.Import(file, settings, json))
        return ExitFailed;
    const GedcomImportResult &r = session.Result();
    if (json) {
        QJsonObject records;
        for (const auto &[tag, count] : r.NewRecords)
            records[tag] = count;
        // Where the time went, for whoever measures an import.
        QJsonObject phases;
        for (const auto &[name, ms] : r.PhaseMilliseconds)
            phases[name] = ms;
        // QJsonObject keeps its keys sorted, so the order written here is not the order printed.
        const QJsonObject out{{"lines_read", r.LinesRead},
                              {"tags_processed", r.TagsProcessed},
                              {"errors_found", r.ErrorsFound},
                              {"new_records", records},
                              {"error_log", r.ErrorLog},
                              {"working_folder", session.WorkingFolder()},
                              {"phases_ms", phases}};
        // toJson gives UTF-8 that lives until the end of this statement, long enough for fputs to
        // read it.
        std::fputs(QJsonDocument(out).toJson(QJsonDocument::Indented).constData(), stdout);
        return ExitOk;
    }
    // The counts in the words of the import's progress display.
    const MessageTables &words = session.Tables();
    // No blank is put between a number and its words, so any separator has to come from the table
    // text.
    QString text = QString::number(r.LinesRead) + words.UiText(122) + QLatin1Char('\n')
        + QString::number(r.TagsProcessed) + words.UiText(123) + QLatin1Char('\n')
        + QString::number(r.ErrorsFound) + words.UiText(124) + QLatin1Char('\n');
    // The count is filled in before the tag, so a percent sign in a tag cannot be taken for a
    // place marker.
    for (const auto &[tag, count] : r.NewRecords)
        text += QStringLiteral("%1 %2").arg(count).arg(tag) + words.UiText(125) + QLatin1Char('\n');
    for (const QString &line : r.SubmitterLines)
        text += QStringLiteral("Submitter: %1\n").arg(line);
    text += QStringLiteral("Error log: %1\n").arg(QDir::toNativeSeparators(r.ErrorLog));
    // The text is written as UTF-8, whatever the locale of the terminal.
    std::fputs(text.toUtf8().constData(), stdout);
    return ExitOk;
}

} // namespace kinsheet::cli
