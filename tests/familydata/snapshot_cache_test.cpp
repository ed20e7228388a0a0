// The snapshot cache with the real kinsheet-fdbsnap helper on the Legacy fixtures, and with
// small shell scripts standing in for a helper that hangs, crashes or fails.
#include "familydata/snapshot_cache.h"

#include "support/test_support.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

using namespace kinsheet;
using namespace std::chrono_literals;

namespace {

// A stopped helper must end the wait long before this; the limit itself is far shorter.
constexpr qint64 kHangBoundMs = 10000;

// The folder of the fixtures comes from the environment, so the tests need KINSHEET_TEST_DATA to
// be set.
QString DataFile(const char *name)
{
    return QDir(qEnvironmentVariable("KINSHEET_TEST_DATA")).filePath(QString::fromUtf8(name));
}

// Uses ADD_FAILURE and an empty result because the ASSERT macros return without a value and so
// cannot be used in a function that returns one.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << qPrintable(path);
        return {};
    }
    return file.readAll();
}

// Replaces the whole content of the file. A failed ASSERT here leaves this helper but not the test
// that called it.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Compared before and after a test to show that the family file itself was not written to.
QByteArray FileHash(const QString &path)
{
    return QCryptographicHash::hash(ReadAll(path), QCryptographicHash::Sha256);
}

// Names sorted and joined, for readable comparisons.
std::string Names(QStringList names)
{
    names.sort();
    return names.join(QLatin1Char(' ')).toStdString();
}

// Every entry of a folder, hidden ones included.
std::string Entries(const QString &folder)
{
    return Names(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The name without its folder, which is the form that Entries lists.
QString FileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Opened for reading and writing without truncation: setFileTime needs an open file, and the
// content has to stay as it is.
void SetModified(const QString &path, QDateTime when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << qPrintable(path);
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime)) << qPrintable(path);
}

// One value from a snapshot, read as text; nothing when the query fails.
std::optional<QString> SnapshotValue(const QString &snapshot, const char *sql)
{
    sqlite3 *db = nullptr;
    std::optional<QString> value;
    // Read-only, so that looking into a snapshot can neither change it nor create a database where
    // there is none.
    if (sqlite3_open_v2(QFile::encodeName(snapshot).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        // The text belongs to the statement, so it is copied into a QString before the statement
        // is finalized.
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            value = QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        // Also reached when the prepare failed; SQLite accepts a null statement here.
        sqlite3_finalize(statement);
    }
    // Called after a failed open too, because SQLite can hand back a handle even then, and that
    // handle must be released.
    sqlite3_close(db);
    return value;
}

// The order matters: leases are compared with this list as a whole, and QStringList equality
// depends on the position of the entries.
const QStringList kLegacyTables = {"tblHR", "tblIR", "tblMR", "tblCR", "tblER", "tblEX", "tblET",
                                   "tblLR", "tblAR", "tblTR", "tblMS", "tblBR", "tblBP", "tblSR"};

// Gives each test two temporary folders that vanish with it, one above the cache folder and one
// for copies of family files and for scripts. Because nothing is shared, a test can list the
// entire cache folder and expect exact contents.
class SnapshotCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cacheRoot.isValid());
        ASSERT_TRUE(m_work.isValid());
    }

    // Not there before the cache makes it.
    QString Folder() const { return m_cacheRoot.filePath(QStringLiteral("snapshots")); }

    // A copy of a fixture for the tests that change the family file.
    QString Copy(const char *fixture, const QString &as)
    {
        const QString path = m_work.filePath(as);
        WriteAll(path, ReadAll(DataFile(fixture)));
        return path;
    }

    // A stand-in helper: a shell script in the work folder.
    QString Script(const QString &name, const QByteArray &body)
    {
        const QString path = m_work.filePath(name);
        WriteAll(path, "#!/bin/sh\n" + body + "\n");
        // The script must be executable to be started as a helper, and stays writable so that a
        // later call with the same name can replace it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir m_cacheRoot;
    QTemporaryDir m_work;
};

// A requested table that the file lacks is no error: it is left out of the lease, and the lease is
// still Ok with an empty error text.
TEST_F(SnapshotCacheTest, MakesSnapshotHoldingTheRequestedTablesTheFileHas)
{
    const QString family = DataFile("family-v8.fdb");
    const QByteArray before = FileHash(family);
    SnapshotCache cache(Folder());
    // Constructing the cache is enough to create its folder, before anything is acquired.
    EXPECT_TRUE(QFileInfo(Folder()).isDir());

    const SnapshotLease lease = cache.Acquire({family, {"tblHR", "tblIR", "tblNoSuchTable"}});
    ASSERT_TRUE(lease.Ok) << qPrintable(lease.Error);
    EXPECT_FALSE(lease.Reused);
    EXPECT_TRUE(lease.Error.isEmpty());
    EXPECT_EQ(lease.Tables, QStringList({"tblHR", "tblIR"}));
    EXPECT_EQ(lease.SnapshotPath, cache.SnapshotPathFor(family));
    EXPECT_EQ(QFileInfo(lease.SnapshotPath).absolutePath(), cache.Folder());
    // Nothing else is left behind: no temporary files, no side files.
    EXPECT_EQ(Entries(Folder()), Names({FileName(lease.SnapshotPath)}));

    EXPECT_EQ(SnapshotValue(lease.SnapshotPath, "SELECT count(*) FROM tblIR"), "45");
    EXPECT_EQ(SnapshotValue(lease.SnapshotPath, "SELECT count(*) FROM tblHR"), "5");
    // The family file does have tblMR, but it was not asked for, so the snapshot must not contain
    // it.
    EXPECT_EQ(SnapshotValue(lease.SnapshotPath,
                            "SELECT count(*) FROM sqlite_master WHERE name "
                            "= 'tblMR'"),
              "0");
    // The snapshot records where it came from in a table of keys and values. The path is stored in
    // canonical form, and size and modification time are there as well.
    EXPECT_EQ(SnapshotValue(lease.SnapshotPath,
                            "SELECT value FROM kinsheet_source WHERE key = "
                            "'path'"),
              QFileInfo(family).canonicalFilePath());
    EXPECT_EQ(SnapshotValue(lease.SnapshotPath,
                            "SELECT value FROM kinsheet_source WHERE key = "
                            "'size'"),
              QString::number(QFileInfo(family).size()));
    // Making a snapshot must leave the source byte for byte as it was.
    EXPECT_EQ(FileHash(family), before);
}

// An empty list means all tables, not none.
TEST_F(SnapshotCacheTest, EmptyRequestCopiesEveryTable)
{
    const QString family = DataFile("family-v8.fdb");
    SnapshotCache cache(Folder());
    const SnapshotLease lease = cache.Acquire({family, {}});
    ASSERT_TRUE(lease.Ok) << qPrintable(lease.Error);
    EXPECT_EQ(lease.Tables, kLegacyTables);
}

// Walks one cache through a series of requests where each step depends on the snapshot the step
// before left behind. A lease lists all tables the snapshot holds, not just those requested.
TEST_F(SnapshotCacheTest, ReusesSnapshotWhileFileIsUnchangedAndRequestIsCovered)
{
    const QString family = DataFile("family-v8.fdb");
    const QByteArray before = FileHash(family);
    SnapshotCache cache(Folder());
    const SnapshotLease first = cache.Acquire({family, {"tblHR", "tblIR", "tblNoSuchTable"}});
    ASSERT_TRUE(first.Ok) << qPrintable(first.Error);
    ASSERT_FALSE(first.Reused);

    struct Step
    {
        QStringList request;
        bool reused;
        QStringList tables;
    };
    // The steps must stay in this order. Asking for tblMR is a miss because the snapshot holds
    // tblHR and tblIR, and the next step is a hit because tblMR was added. The empty request is a
    // miss again, as three tables are not all fourteen.
    const Step steps[] = {
        {{"tblHR", "tblIR", "tblNoSuchTable"}, true, {"tblHR", "tblIR"}},
        {{"tblir"}, true, {"tblHR", "tblIR"}}, // names match as Jet's do, in any case
        {{"tblNoSuchTable"}, true, {"tblHR", "tblIR"}}, // known to be absent
        // A table not asked for before: made again, keeping the ones asked for before.
        {{"tblMR"}, false, {"tblHR", "tblIR", "tblMR"}},
        {{"tblIR", "tblMR"}, true, {"tblHR", "tblIR", "tblMR"}},
        {{}, false, kLegacyTables},
        {{"tblSR", "tblNoSuchTable"}, true, kLegacyTables},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.request.join(QLatin1Char(',')).toStdString());
        const SnapshotLease lease = cache.Acquire({family, step.request});
        ASSERT_TRUE(lease.Ok) << qPrintable(lease.Error);
        EXPECT_EQ(lease.Reused, step.reused);
        EXPECT_EQ(lease.Tables, step.tables);
        // A remade snapshot takes the place of the old one under the same path, so the folder
        // never holds more than one file here.
        EXPECT_EQ(lease.SnapshotPath, first.SnapshotPath);
        EXPECT_EQ(Entries(Folder()), Names({FileName(first.SnapshotPath)}));
    }

    // The snapshot outlives the cache object: the next run of the program finds it.
    SnapshotCache later(Folder());
    // A second cache object on the same folder has no memory of the first, so what it knows must
    // come from the snapshot on disk.
    const SnapshotLease again = later.Acquire({family, {"tblIR"}});
    ASSERT_TRUE(again.Ok) << qPrintable(again.Error);
    EXPECT_TRUE(again.Reused);
    EXPECT_EQ(FileHash(family), before);
}

// Changes the file twice, first in its time alone and then in its content, and expects a new
// snapshot both times.
TEST_F(SnapshotCacheTest, RemakesSnapshotWhenFamilyFileChanges)
{
    const QString family = Copy("family-v8.fdb", QStringLiteral("family.fdb"));
    SnapshotCache cache(Folder());
    // The lease is dropped at once, yet the snapshot stays on disk; a lease does not own the file
    // it names.
    ASSERT_TRUE(cache.Acquire({family, {"tblIR", "tblEX"}}).Ok);

    // Same bytes, another modification time.
    SetModified(family, QDateTime::currentDateTimeUtc().addDays(-1));
    const QByteArray v8 = FileHash(family);
    SnapshotLease lease = cache.Acquire({family, {"tblIR", "tblEX"}});
    ASSERT_TRUE(lease.Ok) << qPrintable(lease.Error);
    EXPECT_FALSE(lease.Reused);
    // The new snapshot must carry the new time, in milliseconds since the epoch, or the next
    // request would find it stale again.
    EXPECT_EQ(SnapshotValue(lease.SnapshotPath,
                            "SELECT value FROM kinsheet_source WHERE key = "
                            "'modified'"),
              QString::number(QFileInfo(family).lastModified().toMSecsSinceEpoch()));
    // With the file left alone since the last call, the same request is a hit.
    lease = cache.Acquire({family, {"tblIR", "tblEX"}});
    ASSERT_TRUE(lease.Ok) << qPrintable(lease.Error);
    EXPECT_TRUE(lease.Reused);
    EXPECT_EQ(FileHash(family), v8);

    // Rewritten as an older version of the file, which has no tblEX.
    WriteAll(family, ReadAll(DataFile("family-v7.fdb")));
    const QByteArray v7 = FileHash(family);
    lease = cache.Acquire({family, {"tblIR", "tblEX"}});
    ASSERT_TRUE(lease.Ok) << qPrintable(lease.Error);
    EXPECT_FALSE(lease.Reused);
    // tblEX was in the old snapshot and is asked for again, but it must not be carried over from
    // there.
    EXPECT_EQ(lease.Tables, QStringList {"tblIR"});
    // The size of the older fixture proves that the record was renewed together with the tables.
    EXPECT_EQ(SnapshotValue(lease.SnapshotPath,
                            "SELECT value FROM kinsheet_source WHERE key = "
                            "'size'"),
              QString::number(QFileInfo(DataFile("family-v7.fdb")).size()));
    EXPECT_EQ(SnapshotValue(lease.SnapshotPath, "SELECT count(*) FROM tblIR"), "45");
    EXPECT_EQ(Entries(Folder()), Names({FileName(lease.SnapshotPath)}));
    EXPECT_EQ(FileHash(family), v7);
}

// A family file may be write-protected, so making a snapshot must not need write access to it.
TEST_F(SnapshotCacheTest, ReadsFamilyFileItCannotWrite)
{
    const QString family = Copy("family-v8.fdb", QStringLiteral("locked.fdb"));
    ASSERT_TRUE(QFile::setPermissions(family, QFile::ReadOwner));
    const QByteArray before = FileHash(family);
    SnapshotCache cache(Folder());
    const SnapshotLease lease = cache.Acquire({family, {"tblIR"}});
    ASSERT_TRUE(lease.Ok) << qPrintable(lease.Error);
    EXPECT_EQ(lease.Tables, QStringList {"tblIR"});
    EXPECT_EQ(FileHash(family), before);
    // Write access is given back before the temporary folder is cleaned up.
    QFile::setPermissions(family, QFile::ReadOwner | QFile::WriteOwner);
}

// A damaged or foreign file fails, and takes the stale snapshot of the good file that was at
// the same path with it.
void ExpectFailureLeavingNothing(SnapshotCache &cache, const QString &family,
                                 const QByteArray &bytes)
{
    // The good file is put back on each call, so every damaged case starts with a snapshot that
    // has become stale.
    WriteAll(family, ReadAll(DataFile("family-v8.fdb")));
    const SnapshotLease good = cache.Acquire({family, {"tblHR", "tblIR"}});
    ASSERT_TRUE(good.Ok) << qPrintable(good.Error);
    ASSERT_TRUE(QFileInfo::exists(good.SnapshotPath));

    WriteAll(family, bytes);
    const QByteArray before = FileHash(family);
    // The first attempt meets the stale snapshot, the second an empty folder. Both must fail
    // alike, so a failure is never followed by a lease that looks good.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const SnapshotLease lease = cache.Acquire({family, {"tblHR", "tblIR"}});
        EXPECT_FALSE(lease.Ok) << "tables: " << qPrintable(lease.Tables.join(QLatin1Char(',')));
        EXPECT_FALSE(lease.Reused);
        EXPECT_FALSE(lease.Error.isEmpty());
        // Neither the old snapshot nor a half-made temporary file may remain.
        EXPECT_EQ(Entries(cache.Folder()), "");
    }
    EXPECT_EQ(FileHash(family), before);
}

// The cases run from content that was never a database to a real one cut off at different lengths.
// They share one path and one cache, so a failed case must not disturb the next.
TEST_F(SnapshotCacheTest, FailsOnFilesThatAreNotFamilyDatabases)
{
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    const QByteArray v8 = ReadAll(DataFile("family-v8.fdb"));
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    // With pages of 4096 bytes, 20 KB is 5 whole pages and 80 KB is 20, while 400000 bytes end
    // 2688 bytes into the 98th page.
    const Case cases[] = {
        {"random bytes", noise},
        {"empty", QByteArray()},
        {"a text file", QByteArray("Not a family file at all.\n")},
        {"first 20 KB", v8.left(20 * 1024)},
        {"first 80 KB", v8.left(80 * 1024)},
        {"cut inside a page", v8.left(400000)},
    };
    const QString family = m_work.filePath(QStringLiteral("damaged.fdb"));
    SnapshotCache cache(Folder());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExpectFailureLeavingNothing(cache, family, c.bytes);
    }
}

TEST_F(SnapshotCacheTest, FailsOnCopyTruncatedInsideTheCatalog)
{
    // Ten pages: the catalog goes on past the end of the file.
    const QString family = m_work.filePath(QStringLiteral("truncated.fdb"));
    SnapshotCache cache(Folder());
    ExpectFailureLeavingNothing(cache, family, ReadAll(DataFile("family-v8.fdb")).left(40 * 1024));
}

// The error has to name the cause, and the lease must not offer a path. A folder in place of a
// file fails too.
TEST_F(SnapshotCacheTest, FailsOnMissingFile)
{
    SnapshotCache cache(Folder());
    const QString absent = m_work.filePath(QStringLiteral("absent.fdb"));
    const SnapshotLease lease = cache.Acquire({absent, {"tblIR"}});
    EXPECT_FALSE(lease.Ok);
    EXPECT_TRUE(lease.Error.contains(QLatin1String("file not found"))) << qPrintable(lease.Error);
    EXPECT_TRUE(lease.SnapshotPath.isEmpty());
    EXPECT_EQ(Entries(Folder()), "");

    const SnapshotLease folder = cache.Acquire({m_work.path(), {"tblIR"}});
    EXPECT_FALSE(folder.Ok);
    EXPECT_EQ(Entries(Folder()), "");
}

// The helper would sleep for 30 seconds and the limit is 500 ms, so a wait that ends within the 10
// second bound shows that the helper was stopped.
TEST_F(SnapshotCacheTest, StopsHelperThatHangs)
{
    const QString family = Copy("family-v8.fdb", QStringLiteral("family.fdb"));
    const QByteArray before = FileHash(family);
    // A stale snapshot of the file, which the failed attempt must not leave behind.
    SnapshotCache real(Folder());
    ASSERT_TRUE(real.Acquire({family, {"tblIR"}}).Ok);
    // Without the new time the snapshot would still be valid, and the request would be served from
    // it without starting the helper.
    SetModified(family, QDateTime::currentDateTimeUtc().addSecs(-3600));

    // exec replaces the shell by sleep, so stopping the helper's process stops the sleep itself
    // and leaves no child running.
    SnapshotCache cache(Folder(), Script(QStringLiteral("hang.sh"), "exec sleep 30"));
    cache.SetTimeLimit(500ms);
    QElapsedTimer clock;
    clock.start();
    const SnapshotLease lease = cache.Acquire({family, {"tblIR"}});
    EXPECT_LT(clock.elapsed(), kHangBoundMs);
    EXPECT_FALSE(lease.Ok);
    EXPECT_TRUE(lease.Error.contains(QLatin1String("longer than 500 ms")))
        << qPrintable(lease.Error);
    EXPECT_EQ(Entries(Folder()), "");
    EXPECT_EQ(FileHash(family), before);
}

// Passes a monitor to Acquire that asks to stop at its first step, while the helper is still
// running.
TEST_F(SnapshotCacheTest, AbortsWhenBusyMonitorSaysSo)
{
    const QString family = DataFile("family-v8.fdb");
    SnapshotCache cache(Folder(), Script(QStringLiteral("hang.sh"), "exec sleep 30"));
    // Longer than the 30 seconds of sleep, so the time limit cannot be what ends the wait.
    cache.SetTimeLimit(60s);
    test::RecordingBusyMonitor busy;
    busy.abortAt = 0;
    QElapsedTimer clock;
    clock.start();
    const SnapshotLease lease = cache.Acquire({family, {"tblIR"}}, &busy);
    EXPECT_LT(clock.elapsed(), kHangBoundMs);
    EXPECT_FALSE(lease.Ok);
    EXPECT_TRUE(lease.Error.contains(QLatin1String("aborted"))) << qPrintable(lease.Error);
    // One step is enough: after the monitor has said stop, it is not asked again.
    EXPECT_EQ(busy.steps, 1);
    // The display is the caller's to begin and end.
    EXPECT_EQ(busy.begun, 0);
    EXPECT_EQ(busy.ended, 0);
    EXPECT_EQ(Entries(Folder()), "");

    // A monitor that lets the work go on changes nothing.
    SnapshotCache real(Folder());
    // Left at its defaults, this monitor does not ask to stop, and the real helper can finish.
    test::RecordingBusyMonitor patient;
    const SnapshotLease made = real.Acquire({family, {"tblIR"}}, &patient);
    EXPECT_TRUE(made.Ok) << qPrintable(made.Error);
}

// Covers the ways a helper can go wrong: killed by a signal, a failing exit status, success
// without a usable result, and not starting at all. What it wrote to standard error should reach
// the lease's error text.
TEST_F(SnapshotCacheTest, ReportsHelperThatCrashesOrFails)
{
    const QString family = DataFile("family-v8.fdb");
    const QByteArray before = FileHash(family);
    struct Case
    {
        const char *what;
        QByteArray script;
        QString errorHas;
    };
    // The second argument of a helper is the path it writes the snapshot to. $$ is the shell's own
    // process, so the kill makes the helper itself die by a signal. Exit status 0 is not taken as
    // proof: the output must also be a usable snapshot.
    const Case cases[] = {
        {"crash", "echo 'reading page 14 failed' >&2\nkill -SEGV $$", "crashed: reading page 14"},
        {"crash after writing", "echo partial > \"$2\"\nkill -SEGV $$", "crashed"},
        {"failure", "echo '  kinsheet-fdbsnap: table tblIR is damaged  ' >&2\nexit 1",
         "kinsheet-fdbsnap: table tblIR is damaged"},
        {"silent failure", "exit 3", "exit status 3"},
        {"success without a snapshot", "exit 0", "no usable snapshot"},
        {"success with a foreign file", "echo 'not sqlite' > \"$2\"\nexit 0", "no usable snapshot"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The script is rewritten under the same name for each case.
        SnapshotCache cache(Folder(), Script(QStringLiteral("helper.sh"), c.script));
        const SnapshotLease lease = cache.Acquire({family, {"tblIR"}});
        EXPECT_FALSE(lease.Ok);
        EXPECT_TRUE(lease.Error.contains(c.errorHas)) << qPrintable(lease.Error);
        EXPECT_EQ(Entries(Folder()), "");
    }

    // The first path does not exist; the second exists but is a family file and not a program.
    for (const QString &helper :
         {m_work.filePath(QStringLiteral("no-such-helper")), DataFile("family-v8.fdb")}) {
        SCOPED_TRACE(helper.toStdString());
        SnapshotCache cache(Folder(), helper);
        const SnapshotLease lease = cache.Acquire({family, {"tblIR"}});
        EXPECT_FALSE(lease.Ok);
        EXPECT_TRUE(lease.Error.contains(QLatin1String("cannot start"))) << qPrintable(lease.Error);
        EXPECT_EQ(Entries(Folder()), "");
    }

    // A flood of messages is cut short.
    SnapshotCache cache(Folder(),
                        Script(QStringLiteral("noisy.sh"),
                               "i=0\nwhile [ $i -lt 2000 ]; do echo 'damaged page' "
                               ">&2; i=$((i+1)); done\nexit 1"));
    const SnapshotLease lease = cache.Acquire({family, {"tblIR"}});
    EXPECT_FALSE(lease.Ok);
    EXPECT_TRUE(lease.Error.startsWith(QLatin1String("damaged page")));
    // The script writes 2000 lines of 13 bytes, about 26000 in all, of which at most 2000
    // characters are kept. They are taken from the beginning, where the first message stands.
    EXPECT_LE(lease.Error.size(), 2000);
    EXPECT_EQ(FileHash(family), before);
}

// Prune is checked against seven files: three snapshots, of which one is still valid, and four
// others placed beside them. Three must be left.
TEST_F(SnapshotCacheTest, PruneRemovesSnapshotsOfGoneOrChangedFiles)
{
    SnapshotCache cache(Folder());
    const QString kept = Copy("family-v8.fdb", QStringLiteral("kept.fdb"));
    const QString changed = Copy("family-v8.fdb", QStringLiteral("changed.fdb"));
    const QString gone = Copy("family-v8.fdb", QStringLiteral("gone.fdb"));
    for (const QString &family : {kept, changed, gone})
        ASSERT_TRUE(cache.Acquire({family, {"tblHR"}}).Ok);
    const QString keptSnapshot = cache.SnapshotPathFor(kept);
    // The three family files have the same bytes but still get a snapshot each.
    ASSERT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 3);

    // The content is unchanged; a different modification time is enough to make the snapshot
    // outdated.
    SetModified(changed, QDateTime::currentDateTimeUtc().addDays(-2));
    QFile::remove(gone);
    // Files that are not snapshots, and temporaries of snapshots being made.
    const QString hash = FileName(keptSnapshot).left(40);
    const QString notes = QDir(Folder()).filePath(QStringLiteral("notes.txt"));
    const QString oldPart = QDir(Folder()).filePath(hash + ".part-abcdef");
    const QString newPart = QDir(Folder()).filePath(hash + ".part-ghijkl.mnopqr");
    // Named like a snapshot but holding just an x, so it is removed, while notes.txt stays because
    // its name does not fit the pattern.
    const QString foreign = QDir(Folder()).filePath(QString(40, QLatin1Char('0')) + ".sqlite");
    for (const QString &path : {notes, oldPart, newPart, foreign})
        WriteAll(path, "x");
    // An hour old, so it counts as abandoned. The other part file was written just now and is
    // kept, since a snapshot may still be in the making.
    SetModified(oldPart, QDateTime::currentDateTimeUtc().addSecs(-3600));

    cache.Prune();
    QStringList expected {FileName(keptSnapshot), FileName(newPart), FileName(notes)};
    expected.sort();
    EXPECT_EQ(Entries(Folder()), Names(expected));

    // Forgetting a file whose snapshot is gone already is harmless.
    cache.Forget(gone);
    EXPECT_EQ(Entries(Folder()), Names(expected));
}

// The modification time of a snapshot file tells when it was last used, and the limit drops those
// used longest ago.
TEST_F(SnapshotCacheTest, KeepsTheMostRecentlyUsedSnapshots)
{
    SnapshotCache cache(Folder());
    const QString a = Copy("family-v8.fdb", QStringLiteral("a.fdb"));
    const QString b = Copy("family-v8.fdb", QStringLiteral("b.fdb"));
    const QString c = Copy("family-v8.fdb", QStringLiteral("c.fdb"));
    const QByteArray before = FileHash(a);
    for (const QString &family : {a, b, c})
        ASSERT_TRUE(cache.Acquire({family, {"tblHR"}}).Ok);
    ASSERT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 3);
    // Last used: c most recently, then b, then a.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The times are set an hour apart because snapshots made in quick succession could be too
    // close to rank. They belong to the snapshots, not the family files, so the snapshots remain
    // valid.
    SetModified(cache.SnapshotPathFor(a), now.addSecs(-3 * 3600));
    SetModified(cache.SnapshotPathFor(b), now.addSecs(-2 * 3600));
    SetModified(cache.SnapshotPathFor(c), now.addSecs(-1 * 3600));

    // Using a makes it the most recent; the prune that follows drops b.
    cache.SetMaxKept(2);
    // A hit renews the time of a's snapshot. The order is then a, c, b, and with a limit of 2 it
    // is b that goes.
    const SnapshotLease lease = cache.Acquire({a, {"tblHR"}});
    ASSERT_TRUE(lease.Ok) << qPrintable(lease.Error);
    EXPECT_TRUE(lease.Reused);
    QStringList expected {FileName(cache.SnapshotPathFor(a)), FileName(cache.SnapshotPathFor(c))};
    expected.sort();
    EXPECT_EQ(Entries(Folder()), Names(expected));

    cache.SetMaxKept(1);
    cache.Prune();
    EXPECT_EQ(Entries(Folder()), Names({FileName(cache.SnapshotPathFor(a))}));

    // Even keeping none, the snapshot just handed out stays until the next prune.
    cache.SetMaxKept(0);
    // The snapshot of b was dropped above, so it is made again; a's goes in the same call, as the
    // limit is now 0.
    const SnapshotLease fresh = cache.Acquire({b, {"tblHR"}});
    ASSERT_TRUE(fresh.Ok) << qPrintable(fresh.Error);
    EXPECT_EQ(Entries(Folder()), Names({FileName(fresh.SnapshotPath)}));
    // A prune outside of Acquire has no lease to spare, so the last snapshot goes too.
    cache.Prune();
    EXPECT_EQ(Entries(Folder()), "");
    EXPECT_EQ(FileHash(a), before);
}

// Forgetting a must not touch b: afterwards a has to be made again while b is still a hit.
TEST_F(SnapshotCacheTest, ForgetRemovesTheSnapshotOfOneFile)
{
    SnapshotCache cache(Folder());
    const QString a = Copy("family-v8.fdb", QStringLiteral("a.fdb"));
    const QString b = Copy("family-v7.fdb", QStringLiteral("b.fdb"));
    ASSERT_TRUE(cache.Acquire({a, {"tblIR"}}).Ok);
    ASSERT_TRUE(cache.Acquire({b, {"tblIR"}}).Ok);
    cache.Forget(a);
    EXPECT_EQ(Entries(Folder()), Names({FileName(cache.SnapshotPathFor(b))}));
    EXPECT_FALSE(cache.Acquire({a, {"tblIR"}}).Reused);
    EXPECT_TRUE(cache.Acquire({b, {"tblIR"}}).Reused);
}

// The snapshot's name follows from the resolved path of the family file. A detour through a dot or
// a symbolic link leads to the same snapshot, and a different file with equal content to another.
TEST_F(SnapshotCacheTest, SnapshotPathDependsOnTheFileNotOnHowItIsNamed)
{
    SnapshotCache cache(Folder());
    const QString a = Copy("family-v8.fdb", QStringLiteral("a.fdb"));
    const QString b = Copy("family-v8.fdb", QStringLiteral("b.fdb"));
    const QString link = m_work.filePath(QStringLiteral("link.fdb"));
    ASSERT_TRUE(QFile::link(a, link));

    const QString path = cache.SnapshotPathFor(a);
    EXPECT_EQ(QFileInfo(path).absolutePath(), cache.Folder());
    EXPECT_TRUE(QFileInfo(path).fileName().endsWith(QLatin1String(".sqlite")));
    EXPECT_EQ(cache.SnapshotPathFor(m_work.path() + "/./a.fdb"), path);
    EXPECT_EQ(cache.SnapshotPathFor(link), path);
    EXPECT_NE(cache.SnapshotPathFor(b), path);
    // The cache folder is normalized in the same way, so two spellings of it share their
    // snapshots.
    EXPECT_EQ(SnapshotCache(m_cacheRoot.filePath(QStringLiteral("snapshots/."))).SnapshotPathFor(a),
              path);

    const SnapshotLease viaLink = cache.Acquire({link, {"tblIR"}});
    ASSERT_TRUE(viaLink.Ok) << qPrintable(viaLink.Error);
    EXPECT_EQ(viaLink.SnapshotPath, path);
    // Made through the link and found again under the real name, so one file is not copied twice.
    EXPECT_TRUE(cache.Acquire({a, {"tblIR"}}).Reused);
}

} // namespace
