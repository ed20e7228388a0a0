// The snapshot cache: one SQLite file per family file in the working folder, named by a hash of
// the family file's canonical path, made by the kinsheet-fdbsnap helper in a child process and
// kept while the family file's size, modification time and fingerprint match the ones recorded
// in it.
#include "familydata/snapshot_cache.h"

#include "familydata/file_fingerprint.h"

#include "base/busy_monitor.h"
#include "base/private_files.h"
#include "base/input_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace kinsheet {

namespace {

constexpr int kPollMilliseconds = 50;
constexpr qsizetype kMaxErrorBytes = 2000;
// A temporary file this old belongs to no helper still running, whichever program started it.
constexpr qint64 kAbandonedTemporaryMs = 5 * 60 * 1000;
constexpr int kStopWaitMilliseconds = 5000;
constexpr qsizetype kHashLength = 40; // hex SHA-1

const QLatin1String kSnapshotSuffix(".sqlite");
// Every file a snapshot is made in: "<hash>.part-XXXXXX", and the helper's own
// "<hash>.part-XXXXXX.XXXXXX" beside it.
const QLatin1String kTemporaryMark(".part-");

QString HashName(const QString &canonicalPath)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(canonicalPath.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool StartsWithHash(const QString &fileName)
{
    if (fileName.size() < kHashLength)
        return false;
    return std::all_of(fileName.begin(), fileName.begin() + kHashLength, [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

bool IsSnapshotName(const QString &fileName)
{
    return StartsWithHash(fileName) && fileName.size() == kHashLength + kSnapshotSuffix.size()
        && fileName.endsWith(kSnapshotSuffix);
}

bool IsTemporaryName(const QString &fileName)
{
    return StartsWithHash(fileName)
        && QStringView(fileName).mid(kHashLength).startsWith(kTemporaryMark);
}

QString HelperProgram(const QString &configured)
{
    if (!configured.isEmpty())
        return configured;
    return QCoreApplication::applicationDirPath() + QLatin1String("/kinsheet-fdbsnap");
}

void RemoveFile(const QString &path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

// Marks a snapshot as just used: the least recently used are pruned first.
void Touch(const QString &path)
{
    std::error_code ignored;
    std::filesystem::last_write_time(QFile::encodeName(path).toStdString(),
                                     std::filesystem::file_time_type::clock::now(), ignored);
}

struct SourceRecord
{
    QString Path;
    qint64 Size = -1;
    qint64 Modified = -1;
    QByteArray Fingerprint;
};

// Whether the family file at record.Path is still the one the snapshot was made from. Size and
// time are checked first: they settle most changes without reading the file.
bool SourceUnchanged(const SourceRecord &record)
{
    const QFileInfo file(record.Path);
    return file.isFile() && file.canonicalFilePath() == record.Path && file.size() == record.Size
        && file.lastModified().toMSecsSinceEpoch() == record.Modified
        && !record.Fingerprint.isEmpty() && FileFingerprint(record.Path) == record.Fingerprint;
}

// Whether a snapshot made for the recorded request also serves the new one. An empty list asks
// for every table; a named table the family file lacks stays served by its absence.
bool RequestCovered(const QStringList &recorded, const QStringList &requested)
{
    if (recorded.isEmpty())
        return true;
    if (requested.isEmpty())
        return false;
    return std::all_of(requested.begin(), requested.end(), [&](const QString &table) {
        return recorded.contains(table, Qt::CaseInsensitive);
    });
}

// One snapshot file opened with SQLite. Besides what the helper writes, a snapshot holds
// kinsheet_request(table_name): the tables it was made for, none when made for every table.
class SnapshotFile
{
public:
    SnapshotFile(const QString &path, bool writable)
    {
        const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr)
            != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~SnapshotFile() { sqlite3_close(m_db); }
    SnapshotFile(const SnapshotFile &) = delete;
    SnapshotFile &operator=(const SnapshotFile &) = delete;

    std::optional<SourceRecord> Source() const
    {
        SourceRecord record;
        const bool read = Query("SELECT key, value FROM kinsheet_source", [&](sqlite3_stmt *row) {
            const QByteArray key(reinterpret_cast<const char *>(sqlite3_column_text(row, 0)));
            if (key == "path")
                record.Path = Text(row, 1);
            else if (key == "size")
                record.Size = sqlite3_column_int64(row, 1);
            else if (key == "modified")
                record.Modified = sqlite3_column_int64(row, 1);
            else if (key == "fingerprint")
                record.Fingerprint = Text(row, 1).toLatin1();
        });
        if (!read || record.Path.isEmpty() || record.Size < 0 || record.Modified < 0)
            return std::nullopt;
        return record;
    }

    std::optional<QStringList> Request() const
    {
        QStringList tables;
        if (!Query("SELECT table_name FROM kinsheet_request ORDER BY rowid",
                   [&](sqlite3_stmt *row) { tables << Text(row, 0); }))
            return std::nullopt;
        return tables;
    }

    std::optional<QStringList> Tables() const
    {
        QStringList tables;
        if (!Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT GLOB "
                   "'kinsheet_*' AND name NOT GLOB 'sqlite_*' ORDER BY rowid",
                   [&](sqlite3_stmt *row) { tables << Text(row, 0); }))
            return std::nullopt;
        return tables;
    }

    // Records the tables asked for and the family file's fingerprint taken before the helper
    // read it: a change made while it read shows as a change the next time.
    bool RecordRequest(const QStringList &tables, const QByteArray &fingerprint)
    {
        // The file is still a temporary one that any failure throws away: no journal needed.
        if (!Exec("PRAGMA journal_mode = OFF") || !Exec("BEGIN")
            || !Exec("CREATE TABLE kinsheet_request (table_name TEXT)"))
            return false;
        sqlite3_stmt *insert = nullptr;
        if (sqlite3_prepare_v2(m_db,
                               "INSERT OR REPLACE INTO kinsheet_source (key, value) "
                               "VALUES ('fingerprint', ?)",
                               -1, &insert, nullptr)
            != SQLITE_OK)
            return false;
        sqlite3_bind_text(insert, 1, fingerprint.constData(), int(fingerprint.size()),
                          SQLITE_TRANSIENT);
        const bool recorded = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_finalize(insert);
        if (!recorded)
            return false;
        if (sqlite3_prepare_v2(m_db, "INSERT INTO kinsheet_request (table_name) VALUES (?)", -1,
                               &insert, nullptr)
            != SQLITE_OK)
            return false;
        bool ok = true;
        for (const QString &table : tables) {
            const QByteArray utf8 = table.toUtf8();
            sqlite3_bind_text(insert, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            ok = ok && sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        return ok && Exec("COMMIT");
    }

private:
    static QString Text(sqlite3_stmt *row, int column)
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
                                 sqlite3_column_bytes(row, column));
    }

    template<typename RowReader> bool Query(const char *sql, RowReader &&readRow) const
    {
        if (!m_db)
            return false;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            readRow(statement);
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE;
    }

    bool Exec(const char *sql)
    {
        return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    sqlite3 *m_db = nullptr;
};

// What the snapshot already at a family file's snapshot path is worth.
struct ExistingSnapshot
{
    bool Current = false; // it serves the request as it is
    QStringList Tables; // the tables it holds, when current
    QStringList Request; // the tables a new one is to be made for
};

ExistingSnapshot Examine(const QString &snapshotPath, const QString &canonicalPath,
                         const QStringList &requested)
{
    ExistingSnapshot existing;
    existing.Request = requested;
    if (!QFileInfo(snapshotPath).isFile())
        return existing;
    const SnapshotFile snapshot(snapshotPath, false);
    const std::optional<SourceRecord> source = snapshot.Source();
    if (!source || source->Path != canonicalPath)
        return existing;
    const std::optional<QStringList> recorded = snapshot.Request();
    if (!recorded)
        return existing;
    // A new snapshot also keeps what the old one was made for, so that callers asking for
    // different tables of one file do not make it again and again.
    if (!requested.isEmpty() && !recorded->isEmpty()) {
        existing.Request = *recorded;
        for (const QString &table : requested) {
            if (!existing.Request.contains(table, Qt::CaseInsensitive))
                existing.Request << table;
        }
    }
    if (!SourceUnchanged(*source) || !RequestCovered(*recorded, requested))
        return existing;
    const std::optional<QStringList> tables = snapshot.Tables();
    existing.Current = tables.has_value();
    existing.Tables = tables.value_or(QStringList());
    return existing;
}

QString HelperError(const QByteArray &stderrText)
{
    return QString::fromLocal8Bit(stderrText).trimmed();
}

// The exit status by which the helper says it read the file and found no family file in it.
constexpr int kNotFamilyFileStatus = 3;

struct HelperFailure
{
    // A plain reason is a failure of the helper's own (it could not start, crashed, hung).
    HelperFailure(QString reason, bool notFamilyFile = false)
        : Reason(std::move(reason))
        , NotFamilyFile(notFamilyFile)
    {
    }
    QString Reason;
    bool NotFamilyFile;
};

// Runs the helper to its end, within the time limit and while the busy monitor lets it.
// Returns the reason when it did not end well.
std::optional<HelperFailure> RunHelper(const QString &program, const QStringList &arguments,
                                 std::chrono::milliseconds limit, BusyMonitor *busy)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        return QStringLiteral("cannot start %1: %2").arg(program, process.errorString());

    // Only the start of a flood of messages is kept.
    QByteArray stderrText;
    auto collectErrors = [&] {
        const QByteArray more = process.readAllStandardError();
        stderrText.append(more.left(kMaxErrorBytes - stderrText.size()));
    };
    auto stop = [&](const QString &why) {
        process.kill();
        process.waitForFinished(kStopWaitMilliseconds);
        return why;
    };
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning) {
        if (process.waitForFinished(kPollMilliseconds))
            break;
        collectErrors();
        const qint64 waited = clock.elapsed();
        if (waited > limit.count())
            return stop(QStringLiteral("%1 took longer than %2 ms and was stopped")
                            .arg(program)
                            .arg(limit.count()));
        if (busy && !busy->StepBusy(int(std::min<qint64>(waited, INT_MAX))))
            return stop(QStringLiteral("the snapshot was aborted"));
    }
    collectErrors();
    const QString errors = HelperError(stderrText);
    if (process.exitStatus() == QProcess::CrashExit)
        return errors.isEmpty() ? QStringLiteral("%1 crashed").arg(program)
                                : QStringLiteral("%1 crashed: %2").arg(program, errors);
    if (process.exitCode() != 0)
        return HelperFailure {errors.isEmpty() ? QStringLiteral("%1 failed with exit status %2")
                                                     .arg(program)
                                                     .arg(process.exitCode())
                                               : errors,
                              process.exitCode() == kNotFamilyFileStatus};
    return std::nullopt;
}

// The files a snapshot being made occupies, removed unless the snapshot is put in place.
class PendingSnapshot
{
public:
    PendingSnapshot(QString folder, QString target)
        : m_folder(std::move(folder))
        , m_target(std::move(target))
    {
    }
    ~PendingSnapshot()
    {
        if (m_done)
            return;
        RemoveFile(m_temporary);
        // Whatever the helper left of its own temporary file when it was stopped.
        if (!m_temporary.isEmpty()) {
            const QString prefix = QFileInfo(m_temporary).fileName() + QLatin1Char('.');
            const QDir folder(m_folder);
            for (const QString &name : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files))
                RemoveFile(folder.filePath(name));
        }
        // The snapshot there was found out of date; none is better than that one.
        RemoveFile(m_target);
    }
    PendingSnapshot(const PendingSnapshot &) = delete;
    PendingSnapshot &operator=(const PendingSnapshot &) = delete;

    bool Reserve(const QString &hashName, QString *error)
    {
        QTemporaryFile file(m_folder + QLatin1Char('/') + hashName + kTemporaryMark
                            + QLatin1String("XXXXXX"));
        file.setAutoRemove(false);
        if (!file.open()) {
            *error = QStringLiteral("cannot create a file in %1: %2")
                         .arg(m_folder, file.errorString());
            return false;
        }
        m_temporary = file.fileName();
        return true;
    }

    bool PutInPlace(QString *error)
    {
        std::error_code renameError;
        std::filesystem::rename(QFile::encodeName(m_temporary).toStdString(),
                                QFile::encodeName(m_target).toStdString(), renameError);
        if (renameError) {
            *error = QStringLiteral("cannot replace %1: %2")
                         .arg(m_target, QString::fromLocal8Bit(renameError.message()));
            return false;
        }
        m_done = true;
        return true;
    }

    const QString &Temporary() const { return m_temporary; }

private:
    QString m_folder;
    QString m_target;
    QString m_temporary;
    bool m_done = false;
};

struct MakeSettings
{
    QString Folder;
    QString Helper;
    std::chrono::milliseconds TimeLimit;
};

SnapshotLease MakeSnapshot(const MakeSettings &settings, const QString &canonicalPath,
                           const QString &snapshotPath, const QStringList &tables,
                           BusyMonitor *busy)
{
    SnapshotLease lease;
    PendingSnapshot pending(settings.Folder, snapshotPath);
    if (!pending.Reserve(HashName(canonicalPath), &lease.Error))
        return lease;
    const QByteArray fingerprint = FileFingerprint(canonicalPath);
    if (fingerprint.isEmpty()) {
        lease.Error = QStringLiteral("%1 cannot be read").arg(canonicalPath);
        return lease;
    }
    const QStringList arguments = QStringList {canonicalPath, pending.Temporary()} + tables;
    if (const auto failure = RunHelper(settings.Helper, arguments, settings.TimeLimit, busy)) {
        lease.Error = failure->Reason;
        lease.NotFamilyFile = failure->NotFamilyFile;
        return lease;
    }
    std::optional<QStringList> held;
    {
        SnapshotFile made(pending.Temporary(), true);
        const std::optional<SourceRecord> source = made.Source();
        if (source && source->Path == canonicalPath && made.RecordRequest(tables, fingerprint))
            held = made.Tables();
    }
    if (!held) {
        lease.Error = QStringLiteral("%1 wrote no usable snapshot of %2")
                          .arg(settings.Helper, canonicalPath);
        return lease;
    }
    if (!pending.PutInPlace(&lease.Error))
        return lease;
    lease.Ok = true;
    lease.SnapshotPath = snapshotPath;
    lease.Tables = *held;
    return lease;
}

// Prune's work; keep, when given, is spared whatever its age (the snapshot just handed out).
void PruneFolder(const QString &folderPath, int maxKept, const QString &keep)
{
    const QDir folder(folderPath);
    if (!folder.exists())
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<std::pair<QDateTime, QString>> current; // last use, path
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString name = file.fileName();
        const QString path = file.absoluteFilePath();
        if (IsTemporaryName(name)) {
            if (file.lastModified().msecsTo(now) > kAbandonedTemporaryMs)
                RemoveFile(path);
            continue;
        }
        if (!IsSnapshotName(name))
            continue; // not ours
        if (path == keep)
            continue;
        const std::optional<SourceRecord> source = SnapshotFile(path, false).Source();
        if (source && HashName(source->Path) + kSnapshotSuffix == name && SourceUnchanged(*source))
            current.emplace_back(file.lastModified(), path);
        else
            RemoveFile(path);
    }
    std::sort(current.begin(), current.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    const qsizetype room = std::max(0, maxKept - (keep.isEmpty() ? 0 : 1));
    for (qsizetype i = room; i < qsizetype(current.size()); ++i)
        RemoveFile(current[size_t(i)].second);
}

} // namespace

SnapshotCache::SnapshotCache(QString folder, QString helper)
    : m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
    , m_helper(std::move(helper))
{
    MakePrivateFolder(m_folder);
}

QString SnapshotCache::SnapshotPathFor(const QString &familyFile) const
{
    const QFileInfo file(familyFile);
    QString key = file.canonicalFilePath();
    if (key.isEmpty()) // gone: the path it had
        key = QDir::cleanPath(file.absoluteFilePath());
    return m_folder + QLatin1Char('/') + HashName(key) + kSnapshotSuffix;
}

SnapshotLease SnapshotCache::Acquire(const SnapshotRequest &request, BusyMonitor *busy)
{
    SnapshotLease lease;
    const QFileInfo family(request.FamilyFile);
    const QString canonicalPath = family.canonicalFilePath();
    if (canonicalPath.isEmpty()) {
        lease.Error = QStringLiteral("%1: file not found").arg(request.FamilyFile);
        return lease;
    }
    if (!QFileInfo(canonicalPath).isFile()) {
        lease.Error = NotRegularFileReason(request.FamilyFile);
        return lease;
    }
    if (QString why; !MakePrivateFolder(m_folder, &why)) {
        lease.Error = QStringLiteral("cannot create the folder %1").arg(why);
        return lease;
    }
    const QString snapshotPath = SnapshotPathFor(canonicalPath);
    const ExistingSnapshot existing = Examine(snapshotPath, canonicalPath, request.Tables);
    if (existing.Current) {
        Touch(snapshotPath);
        lease.Ok = true;
        lease.Reused = true;
        lease.SnapshotPath = snapshotPath;
        lease.Tables = existing.Tables;
    } else {
        lease = MakeSnapshot({m_folder, HelperProgram(m_helper), m_timeLimit}, canonicalPath,
                             snapshotPath, existing.Request, busy);
    }
    PruneFolder(m_folder, m_maxKept, lease.Ok ? snapshotPath : QString());
    return lease;
}

void SnapshotCache::Prune()
{
    PruneFolder(m_folder, m_maxKept, QString());
}

void SnapshotCache::Forget(const QString &familyFile)
{
    RemoveFile(SnapshotPathFor(familyFile));
}

} // namespace kinsheet
