// The GEDCOM import: a file read line by line, walked through the grammar and turned into rows
// of the working database, then its cross-references resolved, its family links checked and
// the descriptions of its people and families written. All in one transaction.
#pragma once

#include "gedcom/dates.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace kinsheet {

class BusyMonitor;
class GedcomGrammar;
class GedcomVolumePrompt;
class WorkingDatabase;

// The choices of the import dialog.
struct GedcomImportSettings
{
    bool FirstOccurrence = true; // of duplicate tags; false keeps the last one
    bool Notes = true; // additional data to notes
    bool ErrorFile = true; // additional data to the error log
    bool Dates = true; // invalid dates kept as text
    bool SpaceConc = true; // a blank before CONCed note text
    bool Capitals = false; // surnames in capitals
    bool Statistics = true; // show the statistics at the end
    int CodePage = 0; // 0-4: IBM code pages 437, 850, 860, 863, 865
};

struct GedcomImportResult
{
    bool Read = false; // false: the first volume could not be opened (nothing read)
    QString Failure; // why nothing was imported, when nothing was
    bool OutOfMemory = false; // an allocation failed: nothing of the import was kept
    // The disk of the working database filled: nothing of the import was kept, the room it took
    // was given back; the bytes written when it filled and those the whole import would need.
    bool DiskFull = false;
    qint64 RoomWritten = 0, RoomNeeded = 0;
    bool Aborted = false;
    qint64 LinesRead = 0, TagsProcessed = 0;
    int ErrorsFound = 0;
    std::vector<std::pair<QString, int>> NewRecords; // record tag and count, in counter order
    QStringList SubmitterLines;
    QStringList HeaderDetails;
    QString ErrorLog;
    // Where the time went: reading, cross-references, integrity, descriptions, citations, links,
    // indexes and commit.
    std::vector<std::pair<QString, qint64>> PhaseMilliseconds;
};

// The dialogs an interactive import shows; the CLI and tests run without them.
class GedcomImportUi
{
public:
    virtual ~GedcomImportUi() = default;
    // The import options, shown once at the first record. False: the import is cancelled.
    virtual bool ConfirmOptions(const QStringList &headerDetails, const QString &charsetWarning,
                                bool codePageChoice, GedcomImportSettings &settings)
        = 0;
    virtual void ShowStatistics(const GedcomImportResult &result) = 0;
};

struct GedcomImportContext
{
    WorkingDatabase &Database;
    GedcomGrammar &Grammar; // loaded by the caller
    DateSettings Display; // how dates are shown in the "~D" fields
    BusyMonitor *Busy = nullptr;
    GedcomVolumePrompt *Volumes = nullptr;
    GedcomImportUi *Ui = nullptr; // null: not interactive
};

// Imports path into the open working database (emptied or created by the caller), logging to
// errorLogPath.
GedcomImportResult RunGedcomImport(const GedcomImportContext &context, const QString &path,
                                   const QString &errorLogPath, GedcomImportSettings settings);

// A name value split into first names and surname: the text before the first "/" and the text
// after the second joined by a blank (only when both are there), and the surname between them.
std::pair<QString, QString> SplitGedcomName(const QString &value, bool capitals);

} // namespace kinsheet

namespace kinsheet {

class MessagePresenter;
class MessageTables;

// What the program remembers between imports of one run.
struct GedcomSessionState
{
    QString LastImportedPath; // the last file imported without being aborted
};

enum class GedcomEntry { Imported, Reused, Aborted, Cancelled, Failed };

// Imports a GEDCOM file as the program does when one is dropped or named on the command line:
// when the working database still holds the same file, asks (through the presenter, if any)
// whether to use it as it is; otherwise empties (or creates) the database and imports. The
// database must be open on the working folder.
GedcomEntry ImportGedcomFile(const GedcomImportContext &context, const QString &path,
                             const QString &errorLogPath, const GedcomImportSettings &settings,
                             GedcomSessionState &session, MessagePresenter *presenter,
                             const MessageTables &tables, GedcomImportResult *result = nullptr);

// The message of an import that filled the disk: the working folder, what was written and the
// room the whole import needs.
struct ImportRoomMessage
{
    QString Text, Why, What;
};
ImportRoomMessage ImportRoomMessageOf(const GedcomImportResult &result, const QString &folder,
                                      const MessageTables &tables);

} // namespace kinsheet
