// The working database on SQLite: the file and its statements, transactions, the tables and
// their indexes made, emptied and dropped, and the layout read back from the file. The table
// layouts and the collation are in working_db_layout.cpp, the row writers in working_db_rows.cpp,
// single rows and counters in working_db_access.cpp, user-defined fields in working_db_fields.cpp
// and the folders in working_db_folders.cpp.
#include "working_db.h"
#include "working_db_internal.h"

#include "base/private_files.h"
#include "base/sqlite_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <thread>

namespace kinsheet {

using namespace wdb_internal;

namespace {

// Holds a row for each table made by createTable(), with its description and user version. It
// lives in the same file as the data, so Tables() has to leave it out by name.
constexpr QStringView kInfoTable = u"Kinsheet table info";
constexpr QLatin1String kDatabaseFile("working.sqlite");
constexpr QLatin1String kPicturesFolder("Pictures");
// The page cache, in KiB, and that of a bulk transaction.
constexpr int kCacheKiB = 65536;
constexpr int kBulkCacheKiB = 16384;

} // namespace

// ---- The database --------------------------------------------------------------------------

WorkingDatabase::WorkingDatabase() = default;

// A transaction still open at this point is rolled back by Close(), so work must be committed
// before the object goes.
WorkingDatabase::~WorkingDatabase()
{
    Close();
}

QString WorkingDatabase::DatabaseFile(const QString &folder)
{
    return QDir(folder).filePath(kDatabaseFile);
}

QString WorkingDatabase::PicturesFolder(const QString &folder)
{
    return QDir(folder).filePath(kPicturesFolder);
}

QString WorkingDatabase::Quote(QStringView name)
{
    return QuoteSqlName(name);
}

// Reads the error the connection keeps for its latest failed call, so it has to be asked before
// another SQLite call replaces it. Extended codes carry the basic code in their low byte: a unique
// violation is 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT, which becomes KeyViolation.
WdbResult WorkingDatabase::lastError() const
{
    if (!m_db)
        return notOpen();
    const int rc = sqlite3_extended_errcode(m_db);
    noteFailure(rc);
    return WdbResult::Error(QString::fromUtf8(sqlite3_errmsg(m_db)),
                            (rc & 0xff) == SQLITE_CONSTRAINT ? WdbResult::KeyViolation
                                                             : WdbResult::Failed);
}

WdbResult WorkingDatabase::notOpen() const
{
    return WdbResult::Error(QStringLiteral("The working database is not open"));
}

// Closes the present database before anything is checked, so a failed Open() leaves the object
// closed, not on the former folder. The steps build on each other: folder, private file,
// connection, collation, settings, and then either the tables or the missing indexes.
WdbResult WorkingDatabase::Open(const QString &folder)
{
    Close();
    if (folder.isEmpty())
        return WdbResult::Error(QStringLiteral("No working folder"));
    QString why;
    if (!MakePrivateFolder(folder, &why))
        return WdbResult::Error(QStringLiteral("The working folder cannot be made: %1").arg(why));
    // The result is not looked at: a missing picture folder does not keep the database from
    // opening.
    MakePrivateFolder(PicturesFolder(folder));
    const QString file = DatabaseFile(folder);
    // Made for the user alone before SQLite opens it: its journal takes the same mode.
    if (!KeepFilePrivate(file, &why))
        return WdbResult::Error(why);
    sqlite3 *db = nullptr;
    // SQLITE_OPEN_NOMUTEX leaves out the connection's own lock, so two threads must not use it at
    // once. RestoreIndexes() keeps to this by waiting for its worker thread.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        const QString why
            = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        // SQLite usually hands out a connection even when opening fails, and it must be closed all
        // the same. The message is copied before that, as its text belongs to the connection;
        // closing a null one does nothing.
        sqlite3_close(db);
        return WdbResult::Error(QStringLiteral("%1: %2").arg(file, why));
    }
    m_db = db;
    m_folder = folder;
    // From here on result codes come in their extended form, which is why they are masked with
    // 0xff before a comparison.
    sqlite3_extended_result_codes(m_db, 1);
    // A collation belongs to the connection and is not stored in the file. It has to be registered
    // on each opening, before a statement touches an index that is sorted by it.
    sqlite3_create_collation_v2(m_db, kCollation, SQLITE_UTF8, nullptr, foldedCompare, nullptr);
    // Reading the schema is what finds a file that is no database or a damaged one.
    WdbResult r = Exec(QStringLiteral("PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=NORMAL; "
                                      "PRAGMA cache_size=-%1; PRAGMA temp_store=MEMORY; "
                                      "SELECT count(*) FROM sqlite_schema")
                           .arg(kCacheKiB));
    // The People table tells a database already set up from a new one.
    if (r && !TableExists(WdbTable::People)) {
        // A new database gets larger pages: its indexes are rebuilt after every import, and
        // building them on 16 KB pages is markedly faster. (Pages of an existing file stay.)
        Exec(QStringLiteral("PRAGMA page_size=16384"));
        // Has to come after the page size is set, since the first table written fixes it.
        r = Create();
    }
    else if (r)
        r = RestoreIndexes(); // an import that never finished may have left some suspended
    if (!r) {
        r.Message = QStringLiteral("%1: %2").arg(file, r.Message);
        Close();
    }
    return r;
}

// Does nothing when already closed. Statements are finalized before the connection is closed,
// because sqlite3_close_v2() would otherwise keep the connection alive until the last of them is
// gone. Field layouts and counters are dropped too, so that a database opened next does not
// inherit them.
void WorkingDatabase::Close()
{
    if (!m_db)
        return;
    m_valuesInserts.clear();
    m_inserts.clear();
    m_updates.clear();
    for (sqlite3_stmt *s : std::as_const(m_statements))
        sqlite3_finalize(s);
    m_statements.clear();
    if (InTransaction())
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // The settings of a bulk transaction need no restoring here, unlike in endBulk(): they belong
    // to the connection, which ends now.
    m_bulk = false;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_folder.clear();
    m_fields.fill(std::nullopt);
    forgetCounters();
}

// Runs one or more statements separated by semicolons and discards the rows they return. SQLite
// stops at the first that fails; those before it keep their effect unless a surrounding
// transaction or savepoint is undone.
WdbResult WorkingDatabase::Exec(const QString &sql)
{
    if (!m_db)
        return notOpen();
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    WdbResult r;
    if (rc != SQLITE_OK) {
        noteFailure(rc);
        r = WdbResult::Error(
            message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc)),
            (rc & 0xff) == SQLITE_CONSTRAINT ? WdbResult::KeyViolation : WdbResult::Failed);
    }
    // The message was allocated by SQLite and is released only after its text was copied into the
    // result. It is null on success, which sqlite3_free() accepts.
    sqlite3_free(message);
    return r;
}

// Compiles without storing the statement, so the caller has to finalize it or, as Prepared() does,
// put it into m_statements. Needs an open connection; Prepared() checks that first.
sqlite3_stmt *WorkingDatabase::prepareNew(const QString &sql, WdbResult *error)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &s, nullptr) != SQLITE_OK) {
        if (error)
            *error = lastError();
        sqlite3_finalize(s);
        return nullptr;
    }
    return s;
}

// Statements are kept by their SQL text and belong to m_statements, so callers reset them after
// use but must not finalize them. The same text yields the same statement: asking for it again
// while its rows are being read starts that reading over. Values are therefore best bound, not
// written into the text, which would add an entry for each value.
sqlite3_stmt *WorkingDatabase::Prepared(const QString &sql, WdbResult *error)
{
    if (!m_db) {
        if (error)
            *error = notOpen();
        return nullptr;
    }
    if (sqlite3_stmt *s = m_statements.value(sql)) {
        sqlite3_reset(s);
        // A reset alone keeps the old bindings. Once cleared, a parameter the caller does not bind
        // reads as NULL and not as the value of the previous use.
        sqlite3_clear_bindings(s);
        return s;
    }
    sqlite3_stmt *s = prepareNew(sql, error);
    if (!s)
        return nullptr;
    m_statements.insert(sql, s);
    return s;
}

// A statement that returned a row and was not reset counts as still running, and SQLite refuses to
// drop a table or to run VACUUM meanwhile. The statements stay prepared and their pointers valid.
void WorkingDatabase::resetStatements()
{
    for (sqlite3_stmt *s : std::as_const(m_statements))
        sqlite3_reset(s);
}

// To be called around whatever changes tables or columns. The prepared statements themselves may
// stay, since SQLite recompiles those made by sqlite3_prepare_v2() when the schema has changed;
// what was derived from the old columns may not.
void WorkingDatabase::layoutChanged()
{
    resetStatements();
    m_valuesInserts.clear();
    m_inserts.clear();
    m_updates.clear();
    m_fields.fill(std::nullopt);
}

// Transactions do not nest. The bulk settings come before BEGIN because SQLite does not let
// synchronous be changed inside a transaction; for the same reason endBulk() runs only once the
// transaction is over.
WdbResult WorkingDatabase::Begin(bool bulk)
{
    if (InTransaction())
        return WdbResult::Error(QStringLiteral("A transaction is already open"));
    if (bulk) {
        // Rows are appended, so a large cache would only hold them until the commit.
        const WdbResult r = Exec(
            QStringLiteral("PRAGMA synchronous=OFF; PRAGMA cache_size=-%1").arg(kBulkCacheKiB));
        if (!r)
            return r;
        m_bulk = true;
    }
    const WdbResult r = Exec(QStringLiteral("BEGIN"));
    // Takes the bulk settings back when no transaction came about; without bulk this does nothing.
    if (!r)
        endBulk();
    return r;
}

void WorkingDatabase::endBulk()
{
    if (m_bulk)
        Exec(QStringLiteral("PRAGMA synchronous=NORMAL; PRAGMA cache_size=-%1").arg(kCacheKiB));
    m_bulk = false;
}

WdbResult WorkingDatabase::Commit()
{
    if (!InTransaction())
        return WdbResult::Error(QStringLiteral("No transaction is open"));
    resetStatements();
    const WdbResult r = Exec(QStringLiteral("COMMIT"));
    // A COMMIT can fail and leave the transaction open, for instance when the file is busy. The
    // bulk settings then stay for another Commit() or a Rollback(), each of which ends them.
    if (!InTransaction())
        endBulk();
    return r;
}

WdbResult WorkingDatabase::Rollback()
{
    if (!InTransaction())
        return WdbResult::Error(QStringLiteral("No transaction is open"));
    resetStatements();
    const WdbResult r = Exec(QStringLiteral("ROLLBACK"));
    endBulk();
    // Counters kept in memory may have counted rows that the rollback has just removed.
    forgetCounters();
    layoutChanged(); // the transaction may have changed layouts too
    return r;
}

// Only ever sets the flag, so a full disk stays on record even when later statements succeed.
void WorkingDatabase::noteFailure(int rc) const
{
    if ((rc & 0xff) == SQLITE_FULL)
        m_diskFull = true;
}

// Pages times page size: 1,000 pages of 16,384 bytes give 16,384,000. Free pages inside the file
// count as well, so deleting rows does not lower the figure until Compact() has run. The result is
// 0 when the database is closed.
qint64 WorkingDatabase::FileBytes()
{
    sqlite3_stmt *count = Prepared(QStringLiteral("PRAGMA page_count"));
    const qint64 pages
        = count && sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0;
    if (count)
        sqlite3_reset(count);
    sqlite3_stmt *size = Prepared(QStringLiteral("PRAGMA page_size"));
    const qint64 bytes
        = size && sqlite3_step(size) == SQLITE_ROW ? sqlite3_column_int64(size, 0) : 0;
    if (size)
        sqlite3_reset(size);
    return pages * bytes;
}

// VACUUM writes the whole database anew without its free pages. It fails inside a transaction or
// while a statement is running, hence the reset before it.
WdbResult WorkingDatabase::Compact()
{
    if (!m_db)
        return notOpen();
    resetStatements();
    return Exec(QStringLiteral("VACUUM"));
}

// Asks SQLite and keeps no flag of its own, because some errors, such as a full disk, can make
// SQLite roll the transaction back by itself. An open savepoint counts as a transaction too.
bool WorkingDatabase::InTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

// ---- Tables --------------------------------------------------------------------------------

bool WorkingDatabase::TableExists(WdbTable table)
{
    // The answer is also false when the query cannot be prepared, as on a closed database.
    sqlite3_stmt *s = Prepared(QStringLiteral(
        "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    if (!s)
        return false;
    std::string buffer;
    bindUtf8(s, 1, TableName(table), buffer);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_reset(s);
    return found;
}

// Makes the table, its indexes and its row in the info table, stopping at the first error. It does
// not undo a half-made table itself; Create() and replaceImportTables() call it within a
// savepoint.
WdbResult WorkingDatabase::createTable(const TableDef &def)
{
    QStringList columns;
    for (const FieldDef &f : def.Fields)
        columns.append(Quote(f.Name) + QLatin1Char(' ') + sqlType(f));
    WdbResult r
        = Exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Quote(def.Name), columns.join(u", ")));
    for (const IndexDef &index : def.Indexes) {
        if (r)
            r = createIndex(def, index);
    }
    if (!r)
        return r;
    sqlite3_stmt *s = Prepared(
        QStringLiteral("INSERT OR REPLACE INTO %1 VALUES (?1, ?2, ?3)").arg(Quote(kInfoTable)), &r);
    if (!s)
        return r;
    std::string name, description;
    bindUtf8(s, 1, def.Name, name);
    bindUtf8(s, 2, def.Description, description);
    sqlite3_bind_double(s, 3, def.UserVersion);
    // Resetting after a failed step reports the same error again, so lastError() still finds it.
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE ? WdbResult() : lastError();
}

// Index names are shared by the whole SQLite database, so the table's name is put in front:
// "Primary" of a table T becomes "T.Primary", which Indexes() takes apart again. With NoCase, only
// the text columns get the folding collation: for "Name;Code" with a numeric Code, just the first
// key has one.
WdbResult WorkingDatabase::createIndex(const TableDef &def, const IndexDef &index)
{
    QStringList keys;
    for (const QString &name : index.Fields.split(QLatin1Char(';'))) {
        const auto f = std::find_if(def.Fields.begin(), def.Fields.end(),
                                    [&name](const FieldDef &d) { return d.Name == name; });
        const bool folded = index.NoCase && f != def.Fields.end() && isText(f->Type);
        keys.append(
            Quote(name)
            + (folded ? QStringLiteral(" COLLATE ") + QLatin1String(kCollation) : QString()));
    }
    return Exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                    .arg(index.Unique ? QStringLiteral("UNIQUE ") : QString(),
                         Quote(def.Name + QLatin1Char('.') + index.Name), Quote(def.Name),
                         keys.join(u", ")));
}

// Drops the indexes found in the file, so a second call does no harm. With uniqueKept the unique
// ones stay and duplicate keys are still refused while rows are added. RestoreIndexes() brings
// back those that the table's definition names.
WdbResult WorkingDatabase::SuspendIndexes(WdbTable table, bool uniqueKept)
{
    if (!m_db)
        return notOpen();
    resetStatements();
    WdbResult r;
    for (const IndexDef &index : Indexes(table)) {
        if (r && (!index.Unique || !uniqueKept))
            r = Exec(QStringLiteral("DROP INDEX %1")
                         .arg(Quote(TableName(table) + QLatin1Char('.') + index.Name)));
    }
    return r;
}

// Making an index sorts the table's keys. The sort works in runs the size of the page cache:
// runs of a few megabytes stay in the processor's caches and are sorted by worker threads,
// where one run of the whole cache would not be, so the cache is kept small meanwhile. SQLite
// starts no worker while its temporary storage is kept in memory, so the sorted runs go to
// temporary files for the while; they also keep the memory of a large sort flat. Keys that fit
// a cache of a few times that size are sorted in one run instead, which writes no runs at all.
class WorkingDatabase::SortSettings
{
public:
    // The old values are read before they are changed, for the destructor to put back.
    explicit SortSettings(WorkingDatabase &db)
        : m_db(db)
    {
        m_cacheSize = pragmaValue("cache_size");
        m_threads = pragmaValue("threads");
        m_tempStore = pragmaValue("temp_store");
        m_db.Exec(QStringLiteral("PRAGMA threads=4; PRAGMA temp_store=FILE"));
    }
    // For an index of so many rows with so many fields (a few bytes each, as a rule).
    void fitCacheTo(qint64 rows, int fields)
    {
        constexpr qint64 kSmallRunKiB = 2048, kWholeRunKiB = 16384;
        // Estimates 8 bytes for each field and 8 more for the row number. 100,000 rows with one
        // field make 1,562 KiB, below the limit of 12,288 (three quarters of the large cache), so
        // one run is used. 1,000,000 rows with two fields make 23,437 KiB and get the small cache.
        const qint64 keyKiB = rows * 8 * (fields + 1) / 1024;
        const qint64 cache = keyKiB * 4 <= kWholeRunKiB * 3 ? kWholeRunKiB : kSmallRunKiB;
        if (cache != m_cacheKiB)
            m_db.Exec(QStringLiteral("PRAGMA cache_size=-%1").arg(cache));
        m_cacheKiB = cache;
    }
    ~SortSettings()
    {
        // The cache size goes back without an added minus sign, because it was read with its sign:
        // -65536 normally, -16384 within a bulk transaction.
        m_db.Exec(QStringLiteral("PRAGMA cache_size=%1; PRAGMA threads=%2; PRAGMA temp_store=%3")
                      .arg(m_cacheSize)
                      .arg(m_threads)
                      .arg(m_tempStore));
    }
    SortSettings(const SortSettings &) = delete;
    SortSettings &operator=(const SortSettings &) = delete;

private:
    qint64 pragmaValue(const char *name) { return m_db.pragmaValue(name); }

    WorkingDatabase &m_db;
    qint64 m_cacheSize = 0, m_threads = 0, m_tempStore = 0;
    qint64 m_cacheKiB = 0;
};

qint64 WorkingDatabase::pragmaValue(const char *name)
{
    sqlite3_stmt *s = Prepared(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
    const qint64 value = s && sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    if (s)
        sqlite3_reset(s);
    return value;
}

// Compares each existing table's definition with the indexes in the file and makes only what is
// missing, so it returns quickly when nothing was suspended. Indexes finished before an error are
// not undone here; outside a transaction they stay, and another call makes just the rest.
WdbResult WorkingDatabase::RestoreIndexes()
{
    if (!m_db)
        return notOpen();
    // The pointers lead into the table definitions, which have to stay in place until the indexes
    // are built.
    struct Missing
    {
        WdbTable Table;
        const TableDef *Def;
        const IndexDef *Index;
    };
    std::vector<Missing> missing;
    for (int t = 0; t < kWdbTableCount; ++t) {
        if (!TableExists(WdbTable(t)))
            continue;
        const TableDef &def = TableDefinition(WdbTable(t));
        const QList<IndexDef> present = Indexes(WdbTable(t));
        for (const IndexDef &index : def.Indexes) {
            const bool there
                = std::any_of(present.begin(), present.end(), [&index](const IndexDef &p) {
                      return p.Name.compare(index.Name, Qt::CaseInsensitive) == 0;
                  });
            if (!there)
                missing.push_back({WdbTable(t), &def, &index});
        }
    }
    if (missing.empty())
        return {};
    // The sort allocates and frees a great many blocks. On a thread of its own they come from a
    // heap of their own, not from one that an import's many small blocks have broken up, which
    // makes the sort about a third faster; the connection is used by one thread at a time.
    WdbResult r;
    // Works on this function's own variables by reference, which holds because the function waits
    // for the thread. An error is handed back through r.
    const auto build = [&] {
        SortSettings sorting(*this);
        std::optional<WdbTable> counted;
        qint64 rows = 0;
        for (const Missing &m : missing) {
            if (!r)
                break;
            // The entries are grouped by table, so the rows of a table with several missing
            // indexes are counted once.
            if (counted != m.Table) {
                counted = m.Table;
                rows = RowCount(m.Table);
            }
            // The number of fields is the number of semicolons plus one: "A;B" has one semicolon
            // and two fields.
            sorting.fitCacheTo(rows, int(m.Index->Fields.count(QLatin1Char(';'))) + 1);
            r = createIndex(*m.Def, *m.Index);
        }
    };
    try {
        // When no thread can be started the constructor throws before build has begun, so the
        // fallback does not run it a second time.
        std::thread sorter(build);
        sorter.join();
    } catch (const std::system_error &) {
        build(); // no room for another thread: the indexes are made on this one
    }
    return r;
}

// A table that is not there is no error. The name is placed between single quotes as it is, so
// table names must not contain one. The cached layouts are left to the caller, which calls
// layoutChanged().
WdbResult WorkingDatabase::dropTable(WdbTable table)
{
    resetStatements();
    WdbResult r = Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(Quote(TableName(table))));
    if (r)
        r = Exec(QStringLiteral("DELETE FROM %1 WHERE \"Name\" = '%2'")
                     .arg(Quote(kInfoTable), TableName(table)));
    return r;
}

// Adds what is missing and leaves existing tables with their rows alone, so it can be called on a
// database that is already complete. The savepoint is released only when every step went well.
WdbResult WorkingDatabase::Create()
{
    if (!m_db)
        return notOpen();
    layoutChanged();
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    if (r)
        r = Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"Name\" TEXT PRIMARY KEY "
                                "COLLATE NOCASE, \"Description\" TEXT, \"UserVersion\" REAL)")
                     .arg(Quote(kInfoTable)));
    for (int t = 0; r && t < kStandardTableCount; ++t) {
        if (!TableExists(WdbTable(t)))
            r = createTable(TableDefinition(WdbTable(t)));
    }
    if (r)
        r = savepoint.release();
    layoutChanged();
    return r;
}

// Import tables already present are dropped first, so the new ones start empty.
WdbResult WorkingDatabase::CreateImportTables()
{
    return replaceImportTables(true);
}

WdbResult WorkingDatabase::DropImportTables()
{
    return replaceImportTables(false);
}

// Drops and remakes the three tables within one savepoint, released only after all of them
// succeeded.
WdbResult WorkingDatabase::replaceImportTables(bool create)
{
    if (!m_db)
        return notOpen();
    layoutChanged();
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    for (const WdbTable t : {WdbTable::Temp1, WdbTable::Temp2, WdbTable::Temp3}) {
        if (r)
            r = dropTable(t);
        if (r && create)
            r = createTable(TableDefinition(t));
    }
    if (r)
        r = savepoint.release();
    layoutChanged();
    return r;
}

// The underscore is escaped because LIKE takes a bare one for any character, which would also hide
// a table named, say, "sqliteXnotes".
QStringList WorkingDatabase::Tables()
{
    QStringList names;
    sqlite3_stmt *s = Prepared(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"
                                              " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    if (!s)
        return names;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const QString name = SqliteColumnText(s, 0);
        if (name.compare(kInfoTable, Qt::CaseInsensitive) != 0)
            names.append(name);
    }
    sqlite3_reset(s);
    // Known tables sort in the order of WdbTable. Others share the rank after the last of them and
    // so follow at the end, by name.
    const auto rank = [](const QString &name) {
        const auto t = TableFromName(name);
        return t ? int(*t) : kWdbTableCount;
    };
    std::sort(names.begin(), names.end(), [&rank](const QString &a, const QString &b) {
        const int ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : a < b;
    });
    return names;
}

// Reads the columns from the file once and then answers from m_fields. An empty list for a table
// that does not exist is remembered as well, so making a table has to be followed by
// layoutChanged().
QList<FieldDef> WorkingDatabase::Fields(WdbTable table)
{
    std::optional<QList<FieldDef>> &cached = m_fields[size_t(table)];
    if (cached)
        return *cached;
    QList<FieldDef> fields;
    if (sqlite3_stmt *s
        = Prepared(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"))) {
        std::string buffer;
        bindUtf8(s, 1, TableName(table), buffer);
        while (sqlite3_step(s) == SQLITE_ROW)
            fields.append(fieldFromSql(SqliteColumnText(s, 0), SqliteColumnText(s, 1)));
        sqlite3_reset(s);
    }
    cached = fields;
    return fields;
}

std::optional<FieldDef> WorkingDatabase::Field(WdbTable table, QStringView name)
{
    for (const FieldDef &f : Fields(table)) {
        if (name.compare(f.Name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return std::nullopt;
}

bool WorkingDatabase::IsDateField(WdbTable table, QStringView name)
{
    const std::optional<FieldDef> f = Field(table, name);
    return f && f->Type == FieldType::Date;
}

// Reads the indexes as they are in the file, not as defined, so suspended ones are absent. Those
// SQLite makes itself for a key constraint have no SQL text and are left out. Ordering by row
// number normally gives the order in which they were made.
QList<IndexDef> WorkingDatabase::Indexes(WdbTable table)
{
    QList<IndexDef> indexes;
    const QString tableName = TableName(table);
    sqlite3_stmt *list = Prepared(QStringLiteral(
        "SELECT s.name, l.\"unique\" FROM sqlite_schema s JOIN pragma_index_list(?1) l"
        " ON l.name = s.name WHERE s.type = 'index' AND s.sql IS NOT NULL ORDER BY s.rowid"));
    if (!list)
        return indexes;
    std::string buffer;
    bindUtf8(list, 1, tableName, buffer);
    QList<std::pair<QString, bool>> found;
    while (sqlite3_step(list) == SQLITE_ROW)
        found.append({SqliteColumnText(list, 0), sqlite3_column_int(list, 1) != 0});
    sqlite3_reset(list);
    const QString prefix = tableName + QLatin1Char('.');
    for (const auto &[sqlName, unique] : found) {
        IndexDef index;
        index.Name = sqlName.startsWith(prefix, Qt::CaseInsensitive) ? sqlName.mid(prefix.size())
                                                                     : sqlName;
        index.Unique = unique;
        index.Primary = unique && index.Name == QLatin1String("Primary");
        QStringList keys;
        if (sqlite3_stmt *s = Prepared(QStringLiteral(
                "SELECT name, coll FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno"))) {
            std::string nameBuffer;
            bindUtf8(s, 1, sqlName, nameBuffer);
            while (sqlite3_step(s) == SQLITE_ROW) {
                keys.append(SqliteColumnText(s, 0));
                // One folded column marks the whole index, the reverse of createIndex(), where
                // NoCase affects just the text columns.
                if (SqliteColumnText(s, 1).compare(QLatin1String(kCollation), Qt::CaseInsensitive) == 0)
                    index.NoCase = true;
            }
            sqlite3_reset(s);
        }
        index.Fields = keys.join(QLatin1Char(';'));
        indexes.append(index);
    }
    return indexes;
}

// Builds the terms for an ORDER BY, without those words. The collation is repeated because SQLite
// can read rows in index order only when it matches the index. "Name;Code" descending gives both
// columns with DESC, and the collation on Name if that is text and the index is NoCase. An unknown
// or suspended index gives an empty text.
QString WorkingDatabase::IndexOrder(WdbTable table, QStringView index, bool descending)
{
    for (const IndexDef &def : Indexes(table)) {
        if (index.compare(def.Name, Qt::CaseInsensitive) != 0)
            continue;
        QStringList terms;
        for (const QString &name : def.Fields.split(QLatin1Char(';'))) {
            const std::optional<FieldDef> f = Field(table, name);
            QString term = Quote(name);
            if (def.NoCase && f && isText(f->Type))
                term += QStringLiteral(" COLLATE ") + QLatin1String(kCollation);
            if (descending)
                term += QStringLiteral(" DESC");
            terms.append(term);
        }
        return terms.join(u", ");
    }
    return {};
}

QString WorkingDatabase::Description(WdbTable table)
{
    sqlite3_stmt *s = Prepared(QStringLiteral("SELECT \"Description\" FROM %1 WHERE \"Name\" = ?1")
                                   .arg(Quote(kInfoTable)));
    if (!s)
        return {};
    std::string buffer;
    bindUtf8(s, 1, TableName(table), buffer);
    const QString text = sqlite3_step(s) == SQLITE_ROW ? SqliteColumnText(s, 0) : QString();
    sqlite3_reset(s);
    return text;
}

// 0 stands for a stored 0 as well as for a table without a row in the info table or a failed
// query.
double WorkingDatabase::UserVersion(WdbTable table)
{
    sqlite3_stmt *s = Prepared(QStringLiteral("SELECT \"UserVersion\" FROM %1 WHERE \"Name\" = ?1")
                                   .arg(Quote(kInfoTable)));
    if (!s)
        return 0;
    std::string buffer;
    bindUtf8(s, 1, TableName(table), buffer);
    const double version = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_double(s, 0) : 0;
    sqlite3_reset(s);
    return version;
}

// SQLite counts by walking through the table or one of its indexes, so the time grows with the
// rows. 0 can also mean that the query failed.
qint64 WorkingDatabase::RowCount(WdbTable table)
{
    sqlite3_stmt *s
        = Prepared(QStringLiteral("SELECT count(*) FROM %1").arg(Quote(TableName(table))));
    if (!s)
        return 0;
    const qint64 n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    return n;
}

// One more than the highest number in use: 3 and 7 give 8, and gaps are not filled. In an empty
// table max() is NULL, which reads as 0 and gives 1. Nothing is reserved, so two calls with no row
// added between them return the same number. Tables not listed give 0.
qint64 WorkingDatabase::NextCode(WdbTable table)
{
    switch (table) {
    case WdbTable::People:
    case WdbTable::Families:
    case WdbTable::Documents:
    case WdbTable::Repositories:
    case WdbTable::Pictures:
    case WdbTable::Layers:
    case WdbTable::Sources:
        break;
    default:
        return 0;
    }
    const QString field
        = table == WdbTable::Sources ? QStringLiteral("Order") : QStringLiteral("Code");
    sqlite3_stmt *s = Prepared(
        QStringLiteral("SELECT max(%1) FROM %2").arg(Quote(field), Quote(TableName(table))));
    if (!s)
        return 0;
    const qint64 last = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    return last + 1;
}

} // namespace kinsheet
