/*
 * Opens the SQLite snapshot of a family file read-only and answers for its people, families,
 * events and pictures. Opening runs from the fingerprint check through the snapshot cache to the
 * header row with the version, which decides how events are read. A TableCursor holds one table's
 * row ids and key values in index order, finds rows by binary search and fetches other columns
 * when asked. The connection owns the database handle, cursors, schemas and record caches, and
 * Close drops them together. Cursors are shared, so a later query can move one that a caller still
 * holds.
 */
#include "legacy_connection.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "base/sqlite_text.h"
#include "file_fingerprint.h"
#include "snapshot_cache.h"

#include <QDateTime>
#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace kinsheet {

namespace {

constexpr int kInvalidFamilyFileSlot = 58;

// Lets a local statement be finalized on every way out of a function, early returns included.
// Statements that a cursor keeps are released from this owner and finalized in the cursor's
// destructor instead.
struct StatementDeleter
{
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Gives null when the SQL does not compile, for instance because a column or table is absent, so
// callers test the result before stepping. The text need not outlive the call, since SQLite keeps
// what it needs of it.
Statement Prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return Statement(stmt);
}

// The type is asked before the value is read, because SQLite leaves the type undefined once a read
// has converted the column. Anything that is not a number or null, a blob included, becomes a text
// key.
KeyValue ColumnKey(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return KeyValue(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return KeyValue(sqlite3_column_double(stmt, i));
    case SQLITE_NULL:
        return KeyValue();
    default:
        return KeyValue(SqliteColumnText(stmt, i));
    }
}

// Keeps the stored type, so that a null stays an invalid QVariant and can be told from 0 or an
// empty text.
QVariant ColumnValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(SqliteColumnText(stmt, i));
    case SQLITE_BLOB:
        // The bytes are copied, because SQLite's own buffer lasts only until the statement is
        // stepped, reset or finalized.
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default:
        return {};
    }
}

bool SameText(QStringView a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Which table and index each cursor reads, and whether it belongs to the chart tables.
struct CursorDefinition
{
    const char *table;
    const char *index; // empty: storage order
    bool chart;
};
// Indexed by the number of a LegacyCursor, so the rows must stay in the order of that enumeration.
// A table appears once for each index it is read by, since a cursor can seek only by the leading
// columns of its own index. It also lets one walk go on while another cursor looks up records in
// the same table.
constexpr CursorDefinition kCursors[LegacyCursorCount] = {
    {"tblHR", "", false},
    {"tblIR", "IDIR", false},
    {"tblMR", "IDMR", false},
    {"tblER", "IDER", false},
    {"tblBR", "IDIROrder", true},
    {"tblBP", "IDBP", true},
    {"tblCR", "IDMROrder", true},
    {"tblCR", "IDIR", true},
    {"tblMR", "IDIRHusbOrder", true},
    {"tblMR", "IDIRWifeOrder", true},
    {"tblMR", "IDMR", true},
    {"tblER", "IDIROrder", true}, // "IDER" from version 8 on
    {"tblEX", "IDIROrder", true}, // version 8 on only
    {"tblET", "IDET", true},
    {"tblLR", "IDLR", true},
    {"tblAR", "IDAR", true},
    {"tblTR", "IDTR", true},
    {"tblMS", "IDMS", true},
    {"tblIR", "ID", false}, // opened when first asked for
    {"tblMR", "ID", false},
};

} // namespace

// Follows SQLite's order of storage classes: null first, then numbers, then text. So the integer
// 99 comes before the text "10", and 5 compares with 5.5 as a number. The binary search relies on
// this agreeing with the ORDER BY that loaded the rows.
int CompareKeys(const KeyValue &a, const KeyValue &b)
{
    auto rank = [](const KeyValue &k) {
        return k.kind == KeyValue::Null ? 0 : k.kind == KeyValue::Text ? 2 : 1;
    };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 0)
        return 0;
    if (ra == 2) {
        const int c = a.s.compare(b.s); // SQLite's binary order of UTF-8 is code point order
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    // Two integers are compared as integers, because a double holds whole numbers exactly only up
    // to 2^53 and large neighbouring keys would otherwise look equal.
    if (a.kind == KeyValue::Integer && b.kind == KeyValue::Integer)
        return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    const double x = a.kind == KeyValue::Integer ? double(a.i) : a.d;
    const double y = b.kind == KeyValue::Integer ? double(b.i) : b.d;
    return x < y ? -1 : x > y ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// TableCursor

TableCursor::TableCursor(sqlite3 *db, QString table, QString index, QStringList keyColumns,
                         std::shared_ptr<const TableSchema> schema)
    : m_db(db), m_table(std::move(table)), m_index(std::move(index)), m_keys(std::move(keyColumns)),
      m_schema(std::move(schema))
{
}

// Must run while the database is still open. Columns that were never asked for have null entries
// here, which sqlite3_finalize ignores.
TableCursor::~TableCursor()
{
    sqlite3_finalize(m_rowQuery);
    for (sqlite3_stmt *s : m_columnQueries)
        sqlite3_finalize(s);
}

// Reads the row ids and key values of the whole table into memory at the first use, so opening a
// cursor costs little until it is needed. The other columns stay in the database until a row is
// asked for them.
bool TableCursor::load()
{
    if (m_loaded)
        return true;
    // Set before the query runs, so a table whose query cannot be prepared stays an empty cursor
    // and is not tried again at each call.
    m_loaded = true;
    QStringList keys;
    for (const QString &k : std::as_const(m_keys))
        keys << QuoteSqlName(k);
    QString sql = QStringLiteral("SELECT rowid");
    for (const QString &k : std::as_const(keys))
        sql += QStringLiteral(", ") + k;
    // The rowid comes last in the order, which gives rows with equal keys a fixed sequence.
    // Without key columns it is the whole order, that is, storage order.
    sql += QStringLiteral(" FROM ") + QuoteSqlName(m_table) + QStringLiteral(" ORDER BY ");
    sql += keys.isEmpty() ? QStringLiteral("rowid") : keys.join(QStringLiteral(", ")) + QStringLiteral(", rowid");
    Statement stmt = Prepare(m_db, sql);
    if (!stmt)
        return false;
    const int keyCount = int(m_keys.size());
    // Key values go into one flat array, row after row. With two key columns, row 3 has its values
    // at positions 6 and 7.
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        m_rows.push_back(sqlite3_column_int64(stmt.get(), 0));
        for (int k = 0; k < keyCount; ++k)
            m_keyValues.push_back(ColumnKey(stmt.get(), k + 1));
    }
    m_rowQuery = Prepare(m_db, QStringLiteral("SELECT * FROM %1 WHERE rowid = ?")
                                   .arg(QuoteSqlName(m_table)))
                     .release();
    const int columns = m_schema ? int(m_schema->Columns.size()) : 0;
    // Maps a schema column to its place among the key columns, or -1, so that reading a key column
    // needs no query. If a column is named twice in the index, its first place is kept.
    m_keyColumn.assign(size_t(columns), -1);
    for (int k = 0; k < keyCount; ++k) {
        const int c = m_schema ? m_schema->ColumnIndex(m_keys[k]) : -1;
        if (c >= 0 && m_keyColumn[size_t(c)] < 0)
            m_keyColumn[size_t(c)] = k;
    }
    // One empty place per column; columnQuery fills it when that column is first read.
    m_columnQueries.assign(size_t(columns), nullptr);
    m_pos = 0;
    return true;
}

// The in-memory value of a column on the current row, or null when the column is not part of the
// index or the cursor is not on a row. The pointer leads into m_keyValues and is not to be kept
// beyond the cursor's life.
const KeyValue *TableCursor::keyValue(int column) const
{
    if (column < 0 || size_t(column) >= m_keyColumn.size() || m_keyColumn[size_t(column)] < 0 || !OnRow())
        return nullptr;
    return &m_keyValues[size_t(m_pos) * size_t(m_keys.size()) + size_t(m_keyColumn[size_t(column)])];
}

// Reads a single column of the current row, which spares fetching a wide row for one value. The
// statement returned stands on its row and belongs to the cursor; its value must be taken before
// the same column is queried again.
sqlite3_stmt *TableCursor::columnQuery(int column)
{
    if (!m_loaded || !OnRow() || column < 0 || size_t(column) >= m_columnQueries.size())
        return nullptr;
    // A reference into the array, so that the statement prepared below is stored and reused for
    // later rows.
    sqlite3_stmt *&stmt = m_columnQueries[size_t(column)];
    if (!stmt)
        stmt = Prepare(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                 .arg(QuoteSqlName(m_schema->Columns[column]), QuoteSqlName(m_table)))
                       .release();
    if (!stmt)
        return nullptr;
    // A statement has to be reset before it can be bound again; without this the binding would
    // fail and the step would not use the new rowid.
    sqlite3_reset(stmt);
    sqlite3_bind_int64(stmt, 1, m_rows[size_t(m_pos)]);
    return sqlite3_step(stmt) == SQLITE_ROW ? stmt : nullptr;
}

qsizetype TableCursor::RowCount()
{
    load();
    return qsizetype(m_rows.size());
}

// The first row whose leading key columns are not less than the key, or the row count when there
// is none. A key shorter than the index matches by prefix. With rows (0,5), (0,7), (0,7), (20,7)
// and key (0,7), the range narrows from 0..4 to 0..2, 0..1 and 1..1, giving row 1, the first of
// the equal ones.
qsizetype TableCursor::lowerBound(const std::vector<KeyValue> &key)
{
    const size_t keyCount = size_t(m_keys.size());
    const size_t used = std::min(key.size(), keyCount);
    qsizetype lo = 0, hi = qsizetype(m_rows.size());
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        int c = 0;
        for (size_t k = 0; k < used && c == 0; ++k)
            c = CompareKeys(m_keyValues[size_t(mid) * keyCount + k], key[k]);
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool TableCursor::Seek(std::initializer_list<KeyValue> key)
{
    return Seek(std::vector<KeyValue>(key));
}

// Lands on the first of the rows equal to the key, so a caller can walk the run with Next until
// the key columns change. A miss puts the cursor after the last row, not at the nearest one. A
// cursor without key columns, or an empty key, finds nothing.
bool TableCursor::Seek(const std::vector<KeyValue> &key)
{
    load();
    const size_t keyCount = size_t(m_keys.size());
    if (keyCount == 0 || key.empty()) {
        m_pos = qsizetype(m_rows.size());
        return false;
    }
    const qsizetype p = lowerBound(key);
    const size_t used = std::min(key.size(), keyCount);
    bool equal = p < qsizetype(m_rows.size());
    for (size_t k = 0; equal && k < used; ++k)
        equal = CompareKeys(m_keyValues[size_t(p) * keyCount + k], key[k]) == 0;
    m_pos = equal ? p : qsizetype(m_rows.size());
    return equal;
}

// Puts the cursor on the last row that sorts before the key, or at -1 when no row does. For rows
// with keys 2, 4, 4, 9 and key 4, the lower bound is 1 and the cursor goes to row 0. Without key
// columns it goes to the last row.
bool TableCursor::SeekBefore(const std::vector<KeyValue> &key)
{
    load();
    m_pos = (m_keys.isEmpty() ? qsizetype(m_rows.size()) : lowerBound(key)) - 1;
    return m_pos >= 0;
}

// On an empty table the position becomes 0, which equals the row count and so lies after the end.
bool TableCursor::First()
{
    load();
    m_pos = 0;
    return !m_rows.empty();
}

bool TableCursor::Last()
{
    load();
    m_pos = qsizetype(m_rows.size()) - 1;
    return m_pos >= 0;
}

// Stops one past the last row, so repeated calls at the end do not push the position further;
// Prior does the same before the first row.
bool TableCursor::Next()
{
    load();
    if (!Eof())
        ++m_pos;
    return !Eof();
}

bool TableCursor::Prior()
{
    load();
    if (!Bof())
        --m_pos;
    return !Bof();
}

// Makes m_rowQuery stand on the current row. The rowid it stands on is remembered in m_fetched, so
// several reads of one row run the query once. A failed read forgets it, so column() will not take
// values from a statement without a row.
bool TableCursor::fetch()
{
    if (!m_loaded || !OnRow() || !m_rowQuery)
        return false;
    const qint64 rowid = m_rows[size_t(m_pos)];
    if (rowid == m_fetched)
        return true;
    sqlite3_reset(m_rowQuery);
    sqlite3_bind_int64(m_rowQuery, 1, rowid);
    if (sqlite3_step(m_rowQuery) != SQLITE_ROW) {
        m_fetched = -1;
        return false;
    }
    m_fetched = rowid;
    return true;
}

// Tries the cheapest source first: the key values in memory, then the whole row if it is already
// fetched, then a query for this one column. An index of -1, which stands for an unknown name,
// passes through all three and gives an invalid value.
QVariant TableCursor::column(int index)
{
    if (const KeyValue *key = keyValue(index)) {
        switch (key->kind) {
        case KeyValue::Integer:
            return QVariant(key->i);
        case KeyValue::Real:
            return QVariant(key->d);
        case KeyValue::Text:
            return QVariant(key->s);
        default:
            return {};
        }
    }
    // The row statement is already on this row when the whole record was read.
    if (m_fetched >= 0 && OnRow() && m_rows[size_t(m_pos)] == m_fetched && index >= 0
        && index < sqlite3_column_count(m_rowQuery))
        return ColumnValue(m_rowQuery, index);
    sqlite3_stmt *stmt = columnQuery(index);
    return stmt ? ColumnValue(stmt, 0) : QVariant();
}

QVariant TableCursor::Value(QStringView name)
{
    return column(m_schema ? m_schema->ColumnIndex(name) : -1);
}

QString TableCursor::Text(QStringView name)
{
    const QVariant v = Value(name);
    return v.isNull() ? QString() : v.toString();
}

// The fallback is returned for an unknown column, a null, a cursor off its rows and a text that is
// not wholly a number: "12" gives 12, "12a" the fallback. Walks over equal keys pass -1 here, so
// that an unreadable key ends them.
qint64 TableCursor::Int(QStringView name, qint64 fallback)
{
    const int index = m_schema ? m_schema->ColumnIndex(name) : -1;
    if (const KeyValue *key = keyValue(index))
    {
        if (key->kind == KeyValue::Integer)
            return key->i;
        // The bound lies below the largest qint64, about 9.22e18, because converting a double
        // beyond the integer's range is undefined in C++. Infinities and NaN are turned away for
        // the same reason.
        if (key->kind == KeyValue::Real && std::isfinite(key->d) && std::fabs(key->d) < 9.0e18)
            return qint64(key->d);
        return fallback;
    }
    const QVariant v = column(index);
    if (v.isNull())
        return fallback;
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : fallback;
}

FamilyRecord TableCursor::Record()
{
    if (!fetch() || !m_schema)
        return {};
    const int count = std::min(int(m_schema->Columns.size()), sqlite3_column_count(m_rowQuery));
    std::vector<QVariant> values;
    values.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        values.push_back(ColumnValue(m_rowQuery, i));
    return FamilyRecord(m_schema, std::move(values));
}

// ---------------------------------------------------------------------------------------------
// ShellFolders

ShellFolders ShellFolders::FromSystem()
{
    // Qt gives an empty path for a location it cannot determine; ExpandPicturePath then leaves
    // that folder's placeholder as it stands.
    ShellFolders f;
    f.Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    f.Pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    f.Desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return f;
}

// ---------------------------------------------------------------------------------------------
// LegacyConnection

LegacyConnection::LegacyConnection(SnapshotCache &cache, const MessageTables &tables,
                                   MessagePresenter *presenter, ShellFolders folders)
    : m_cache(cache), m_messages(tables), m_presenter(presenter), m_folders(std::move(folders))
{
}

LegacyConnection::~LegacyConnection()
{
    Close();
}

// The tables asked of the snapshot cache. Each table named in kCursors must also be here, or its
// cursor may find no table to open.
const QStringList &LegacyConnection::SnapshotTables()
{
    static const QStringList tables{
        QStringLiteral("tblHR"), QStringLiteral("tblIR"), QStringLiteral("tblMR"),
        QStringLiteral("tblER"), QStringLiteral("tblBR"), QStringLiteral("tblBP"),
        QStringLiteral("tblCR"), QStringLiteral("tblEX"), QStringLiteral("tblET"),
        QStringLiteral("tblLR"), QStringLiteral("tblAR"), QStringLiteral("tblTR"),
        QStringLiteral("tblMS")};
    return tables;
}

// Takes the leading digits: "8" gives 8, "7.5" gives 7, and an empty text or one starting with a
// letter gives 0. At most six digits are read, so the result stays below 1000000 and cannot
// overflow. Digits of other scripts end the number, because subtracting '0' is right for ASCII
// digits alone.
int LegacyConnection::VersionNumber(const QString &setting)
{
    int n = 0, digits = 0;
    for (QChar c : setting) {
        if (!c.isDigit() || c.unicode() > '9' || digits >= 6)
            break;
        n = n * 10 + (c.unicode() - '0');
        ++digits;
    }
    return n;
}

// May be called at any time, also when nothing is open. m_canonicalFile is left alone, so callers
// that fail to open a file clear it themselves.
void LegacyConnection::Close()
{
    // The cursors go first: their statements belong to the database, and sqlite3_close refuses to
    // close a handle that still has unfinalized statements.
    for (auto &c : m_cursors)
        c.reset();
    m_schemas.clear();
    m_lookupCache.clear();
    // These entries are recognised by cursor address, and a new cursor could be given the address
    // of a deleted one, so they must not outlive the cursors.
    m_lastRecords = {};
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
    m_currentFile.clear();
    m_tableNames.clear();
    m_headerRead = false;
}

// For a file that was read but is not a usable family file; the wording comes from the message
// tables, with the reason added below a blank line. Without a presenter nothing is shown.
void LegacyConnection::reportInvalid(const QString &path, const QString &reason)
{
    if (!m_presenter)
        return;
    const QString file = QDir::toNativeSeparators(path);
    QString why = m_messages.MsgWhy(kInvalidFamilyFileSlot);
    if (!reason.isEmpty())
        why += QStringLiteral("\r\n\r\n") + reason;
    m_presenter->ShowHelpMessage(FormatMessage(m_messages.MsgText(kInvalidFamilyFileSlot), {file}),
                                 why, m_messages.MsgDo(kInvalidFamilyFileSlot), 0, BtnOk,
                                 MsgError);
}

void LegacyConnection::reportUnreadable(const QString &path, const QString &reason)
{
    if (!m_presenter)
        return;
    m_presenter->ShowHelpMessage(
        QStringLiteral("The family file %1 could not be opened.").arg(QDir::toNativeSeparators(path)),
        reason,
        QStringLiteral("Check that the file is there and that you may read it, and that the disk "
                       "holding the working folder has room."),
        0, BtnOk, MsgError);
}

// Opens the snapshot and lists its tables, leaving out SQLite's own and those starting with
// kinsheet_, which hold index descriptions and the like. The underscore is escaped in the patterns
// because LIKE takes a bare one for any character. On failure m_db is null again.
bool LegacyConnection::openDatabase(const QString &snapshotPath)
{
    const QByteArray utf8 = snapshotPath.toUtf8();
    if (sqlite3_open_v2(utf8.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed all
        // the same.
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    // Reads jump about the tables; map the file and keep a generous page cache.
    sqlite3_exec(m_db, "PRAGMA mmap_size = 536870912; PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    Statement stmt = Prepare(m_db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                  "AND name NOT LIKE 'kinsheet\\_%' ESCAPE '\\' "
                                                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    if (!stmt) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    m_tableNames.clear();
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        m_tableNames << SqliteColumnText(stmt.get(), 0);
    return true;
}

// Distinguishes three cases: another file, which closes everything and forgets the root person;
// the same file changed on disk, which is read again with that choice kept; and the same file
// unchanged, which keeps the open database and its cursors. Even then openCursors runs, because
// chart tables may be wanted now that were not before.
bool LegacyConnection::OpenLegacyDatabase(const QString &path, bool chartTables, bool quiet,
                                          BusyMonitor *busy)
{
    const QFileInfo info(path);
    // Empty when the file does not exist. Otherwise symbolic links and relative parts are
    // resolved, so two spellings of one path count as the same file.
    const QString canonical = info.canonicalFilePath();
    const bool sameFile = m_db != nullptr && !canonical.isEmpty() && canonical == m_canonicalFile;
    if (!sameFile) {
        Close();
        LastRootPerson = -1;
        if (OnFamilyFileChanged)
            OnFamilyFileChanged();
    }
    // A family file changed on disk since it was opened (edited in the genealogy program, say)
    // is read again, so that its records are current; the choices made on it stay.
    // Size and time settle most changes; the fingerprint the rest (a file put back with its old
    // time).
    const QByteArray fingerprint = canonical.isEmpty() ? QByteArray() : FileFingerprint(canonical);
    // An empty fingerprint means the file could not be examined, so it counts as changed, even if
    // the previous one was empty too.
    const bool current = sameFile && info.size() == m_sourceSize
            && info.lastModified().toMSecsSinceEpoch() == m_sourceModified
            && !fingerprint.isEmpty() && fingerprint == m_sourceFingerprint;
    if (!current) {
        // Needed for the same file changed on disk: its records, schemas and cursors still
        // describe the old snapshot. For another file this second call finds nothing left to
        // close.
        Close();
        m_canonicalFile = canonical;
        m_sourceSize = info.size();
        m_sourceModified = info.lastModified().toMSecsSinceEpoch();
        m_sourceFingerprint = fingerprint;
        SnapshotLease lease;
        // A missing file does not reach the cache; its error text is built from the system's own
        // message for ENOENT.
        if (canonical.isEmpty())
            lease.Error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                       QString::fromLocal8Bit(std::strerror(ENOENT)));
        else
            lease = m_cache.Acquire({canonical, SnapshotTables()}, busy);
        const bool opened = lease.Ok && openDatabase(lease.SnapshotPath);
        if (!opened) {
            Close();
            m_canonicalFile.clear();
            // The lease itself succeeded here, so it carries no reason and one is supplied for the
            // message.
            if (lease.Ok)
                lease.Error = QStringLiteral("The snapshot %1 of the family file cannot be read.")
                                  .arg(QDir::toNativeSeparators(lease.SnapshotPath));
            if (!quiet && lease.NotFamilyFile)
                reportInvalid(path, lease.Error);
            else if (!quiet)
                reportUnreadable(path, lease.Error);
            return false;
        }
    }
    if (!openCursors(chartTables)) {
        Close();
        m_canonicalFile.clear();
        reportInvalid(path);
        return false;
    }
    // Absolute, so that "[family file folder]" in picture paths names a folder even when the
    // file was named without one.
    m_currentFile = QFileInfo(path).absoluteFilePath();
    return true;
}

// Opens a snapshot directly, without asking the cache, showing messages or calling
// OnFamilyFileChanged. The family file's name is still recorded, since picture paths are expanded
// relative to its folder.
bool LegacyConnection::OpenSnapshot(const QString &snapshotPath, const QString &familyFile,
                                    bool chartTables)
{
    Close();
    m_canonicalFile = QFileInfo(familyFile).canonicalFilePath();
    LastRootPerson = -1;
    if (!openDatabase(snapshotPath) || !openCursors(chartTables)) {
        Close();
        m_canonicalFile.clear();
        return false;
    }
    m_currentFile = QFileInfo(familyFile).absoluteFilePath();
    return true;
}

// Opens the header first, because the version read from it decides whether event links exist and
// which index the Events cursor uses. Cursors already open are kept, so a second call with
// chartTables set adds just those still lacking. One cursor that cannot be opened fails the whole
// call.
bool LegacyConnection::openCursors(bool chartTables)
{
    if (!m_headerRead) {
        m_versionText = QStringLiteral("0");
        m_version = 0;
        if (!openCursor(LegacyCursor::Header))
            return false;
        readHeader();
        m_headerRead = true;
    }
    if (chartTables) {
        for (int i = 0; i < LegacyCursorCount; ++i) {
            const auto which = LegacyCursor(i);
            if (!kCursors[i].chart || (which == LegacyCursor::EventLinks && m_version <= 7))
                continue;
            if (!openCursor(which))
                return false;
        }
    }
    for (LegacyCursor which : {LegacyCursor::RetrievePerson, LegacyCursor::RetrieveFamily,
                               LegacyCursor::RetrieveEvent})
        if (!openCursor(which))
            return false;
    return true;
}

// Finds the table without regard to case and remembers its columns until Close. The schema carries
// the name as the snapshot spells it, which openCursor needs for its index lookup. Null for a
// table the snapshot does not have; that answer is not remembered.
std::shared_ptr<const TableSchema> LegacyConnection::Schema(QStringView table)
{
    if (!m_db)
        return nullptr;
    const QString key = table.toString().toLower();
    if (auto it = m_schemas.constFind(key); it != m_schemas.constEnd())
        return *it;
    QString name;
    for (const QString &t : std::as_const(m_tableNames))
        if (t.toLower() == key)
            name = t;
    if (name.isEmpty())
        return nullptr;
    Statement stmt = Prepare(m_db, QStringLiteral("PRAGMA table_info(%1)").arg(QuoteSqlName(name)));
    if (!stmt)
        return nullptr;
    QStringList columns;
    std::vector<bool> memo;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        columns << SqliteColumnText(stmt.get(), 1);
        // A column declared LONGTEXT, in whatever case, is marked as a memo column.
        memo.push_back(SqliteColumnText(stmt.get(), 2).compare(QLatin1String("LONGTEXT"), Qt::CaseInsensitive) == 0);
    }
    auto schema = std::make_shared<const TableSchema>(name, columns, memo);
    m_schemas.insert(key, schema);
    return schema;
}

// Creates the cursor on first request and keeps it in its slot, so callers may ask before every
// use. The rows are not read here but at the cursor's first seek or move.
bool LegacyConnection::openCursor(LegacyCursor which)
{
    auto &slot = m_cursors[size_t(which)];
    if (slot)
        return true;
    const CursorDefinition &def = kCursors[int(which)];
    QString index = QString::fromLatin1(def.index);
    if (which == LegacyCursor::Events && m_version >= 8)
        index = QStringLiteral("IDER");
    auto schema = Schema(QString::fromLatin1(def.table));
    if (!schema)
        return false;
    QStringList keys;
    if (!index.isEmpty()) {
        // The key columns come from the snapshot's own index table, in index order. The collation
        // applies to the index name alone; the table name must match exactly, hence the schema's
        // spelling below.
        Statement stmt = Prepare(m_db, QStringLiteral("SELECT column_name FROM kinsheet_indexes "
                                                      "WHERE table_name = ?1 AND index_name = ?2 "
                                                      "COLLATE NOCASE ORDER BY position"));
        if (!stmt)
            return false;
        const QByteArray t = schema->Table.toUtf8(), i = index.toUtf8();
        sqlite3_bind_text(stmt.get(), 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt.get(), 2, i.constData(), int(i.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(stmt.get()) == SQLITE_ROW)
            keys << SqliteColumnText(stmt.get(), 0);
        if (keys.isEmpty())
            return false; // the table lacks the index the cursor reads by
    }
    slot = std::make_unique<TableCursor>(m_db, schema->Table, index, keys, schema);
    return true;
}

// Takes the first row of either item and ignores later ones with the same name. Without a version
// row the version stays 0, as openCursors set it, and events are then read the way they are for
// versions before 8.
void LegacyConnection::readHeader()
{
    TableCursor *header = m_cursors[size_t(LegacyCursor::Header)].get();
    bool version = false, media = false;
    m_defaultMediaFolder.clear();
    for (bool on = header->First(); on; on = header->Next()) {
        const QString item = header->Text(u"Item");
        if (!version && SameText(item, "Version")) {
            version = true;
            m_versionText = header->Text(u"Setting");
            m_version = VersionNumber(m_versionText);
        } else if (!media && SameText(item, "[fs122]")) {
            media = true;
            m_defaultMediaFolder = header->Text(u"Setting");
        }
    }
}

TableCursor *LegacyConnection::Cursor(LegacyCursor which)
{
    return m_cursors[size_t(which)].get();
}

// Turns a row's ID into the IDMR or IDIR that the other methods take. Gives -1 when the table has
// no ID index, the row is not found or its key cannot be read.
qint64 LegacyConnection::OwnerKey(bool marriage, qint64 id)
{
    const LegacyCursor which = marriage ? LegacyCursor::OwnerFamilies : LegacyCursor::OwnerPersons;
    if (!m_db || !openCursor(which))
        return -1;
    TableCursor *owners = Cursor(which);
    if (!owners->Seek({KeyValue(id)}))
        return -1;
    return owners->Int(marriage ? u"IDMR" : u"IDIR", -1);
}

// Counted by SQLite directly, which avoids loading a cursor's keys. -1 tells an unknown table from
// an empty one, which gives 0.
qint64 LegacyConnection::RowCount(const QString &table)
{
    const auto schema = Schema(table);
    if (!schema)
        return -1;
    Statement stmt = Prepare(m_db, QStringLiteral("SELECT count(*) FROM %1").arg(QuoteSqlName(schema->Table)));
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(stmt.get(), 0);
}

// Replaces folder placeholders, without regard to case, by the folders of this system. With the
// family file at /data/tree.fdb, "[Family File Folder]\Photos" becomes "/data\Photos". A path
// without a bracket is returned unchanged.
QString LegacyConnection::ExpandPicturePath(const QString &stored) const
{
    if (!stored.contains(QLatin1Char('[')))
        return stored;
    QString folder = stored;
    // Replaces the first occurrence alone and keeps at most 260 characters of what follows it. The
    // replacements run one after another on the same text.
    auto replace = [&folder](QLatin1String placeholder, const QString &with) {
        const qsizetype at = folder.indexOf(placeholder, 0, Qt::CaseInsensitive);
        if (at < 0)
            return;
        const QString rest = folder.mid(at + placeholder.size()).left(260);
        folder = folder.left(at) + with + rest;
    };
    QString familyFolder = m_currentFile;
    const qsizetype cut = std::max(familyFolder.lastIndexOf(QLatin1Char('/')),
                                   familyFolder.lastIndexOf(QLatin1Char('\\')));
    familyFolder = cut >= 0 ? familyFolder.left(cut) : QString();
    // Leaves off the setting's last character, so "D:\Media\" gives "D:\Media" and the separator
    // after the placeholder is not doubled. With an empty setting the placeholders that depend on
    // it stay in the text.
    const QString media = m_defaultMediaFolder.left(m_defaultMediaFolder.size() - 1);

    if (!m_folders.Documents.isEmpty())
        replace(QLatin1String("[my documents]"), m_folders.Documents);
    if (!m_folders.Pictures.isEmpty())
        replace(QLatin1String("[my pictures]"), m_folders.Pictures);
    if (!m_folders.Desktop.isEmpty())
        replace(QLatin1String("[desktop]"), m_folders.Desktop);
    replace(QLatin1String("[family file folder]"), familyFolder);
    if (!media.isEmpty()) {
        replace(QLatin1String("[default media folder]"), media);
        replace(QLatin1String("[mydocslftpath]"), m_folders.Documents + QLatin1String("\\Legacy Family Tree"));
    }
    return folder;
}

// The cursor that finds a table's record by its number, or null for a table not listed. These are
// separate from the cursors that walk marriages, children and pictures, so looking up a record in
// the middle of such a walk does not lose its place.
TableCursor *LegacyConnection::lookupCursor(QStringView table)
{
    static constexpr struct
    {
        const char *table;
        LegacyCursor cursor;
    } kRecordCursors[] = {
        {"tblIR", LegacyCursor::RetrievePerson}, {"tblMR", LegacyCursor::RetrieveFamily},
        {"tblER", LegacyCursor::RetrieveEvent}, {"tblAR", LegacyCursor::Addresses},
        {"tblLR", LegacyCursor::Locations}, {"tblTR", LegacyCursor::Temples},
        {"tblMS", LegacyCursor::MarriageStatus}, {"tblET", LegacyCursor::EventTypes},
        {"tblBP", LegacyCursor::PicturePaths},
    };
    if (!m_db)
        return nullptr;
    for (const auto &r : kRecordCursors)
        if (SameText(table, r.table))
            return openCursor(r.cursor) ? Cursor(r.cursor) : nullptr;
    return nullptr;
}

// Looks a record up by number; one that is not there gives an empty record. Two caches serve it:
// the small tables keep every record asked for until Close, while persons, marriages and events
// keep just the latest one each, which bounds the memory used on a large file.
FamilyRecord LegacyConnection::Record(QStringView table, qint64 id)
{
    TableCursor *cursor = lookupCursor(table);
    if (!cursor)
        return {};
    // The person, marriage and event tables are large and read once per record; the others
    // are small look-up tables whose rows repeat from record to record.
    const bool cached = !SameText(table, "tblIR") && !SameText(table, "tblMR") && !SameText(table, "tblER");
    QHash<qint64, FamilyRecord> *cache = nullptr;
    if (!cached) {
        // A chart reads the same record for several templates in a row.
        LastRecord &last = m_lastRecords[SameText(table, "tblIR") ? 0 : SameText(table, "tblMR") ? 1 : 2];
        // The record is stored even when the seek fails, so asking again for a missing one does
        // not search again.
        if (last.Cursor != cursor || last.Id != id) {
            last.Cursor = cursor;
            last.Id = id;
            last.Record = cursor->Seek({KeyValue(id)}) ? cursor->Record() : FamilyRecord();
        }
        return last.Record;
    }
    {
        cache = &m_lookupCache[cursor->Table()];
        if (auto it = cache->constFind(id); it != cache->constEnd())
            return *it;
    }
    FamilyRecord record = cursor->Seek({KeyValue(id)}) ? cursor->Record() : FamilyRecord();
    cache->insert(id, record);
    return record;
}

// Seeks the first row with this spouse and walks on while the spouse column stays the same. The
// marriages therefore come in the sequence of the index's further columns. A person without
// marriages gives an empty list.
std::vector<OrderedId> LegacyConnection::Marriages(qint64 person, bool asWife)
{
    std::vector<OrderedId> out;
    if (!openCursor(asWife ? LegacyCursor::MarriagesByWife : LegacyCursor::MarriagesByHusband))
        return out;
    TableCursor *c = Cursor(asWife ? LegacyCursor::MarriagesByWife : LegacyCursor::MarriagesByHusband);
    const auto spouse = asWife ? u"IDIRWife" : u"IDIRHusb";
    const auto order = asWife ? u"WifeOrder" : u"HusbOrder";
    for (bool on = c->Seek({KeyValue(person)}); on && c->Int(spouse, -1) == person; on = c->Next())
        out.push_back({c->Int(u"IDMR"), c->Int(order)});
    return out;
}

std::vector<OrderedId> LegacyConnection::Children(qint64 marriage)
{
    std::vector<OrderedId> out;
    if (!openCursor(LegacyCursor::ChildLinksByMarriage))
        return out;
    TableCursor *c = Cursor(LegacyCursor::ChildLinksByMarriage);
    for (bool on = c->Seek({KeyValue(marriage)}); on && c->Int(u"IDMR", -1) == marriage; on = c->Next())
        out.push_back({c->Int(u"IDIR"), c->Int(u"Order")});
    return out;
}

// Returns the spouse only if the person's gender fits the side asked for; Gender 1 is female and
// other values count as male. Asking for the husband when that person has Gender 1 compares true
// with true and gives 0. A marriage or person not found also gives 0.
qint64 LegacyConnection::FindSpouse(qint64 marriage, bool husband)
{
    TableCursor *families = lookupCursor(u"tblMR");
    if (!families || !families->Seek({KeyValue(marriage)}))
        return 0;
    const qint64 spouse = families->Int(husband ? u"IDIRHusb" : u"IDIRWife");
    TableCursor *persons = lookupCursor(u"tblIR");
    if (!persons || !persons->Seek({KeyValue(spouse)}))
        return 0;
    const bool female = persons->Int(u"Gender") == 1;
    return female != husband ? spouse : 0;
}

// With several parent families, the one whose link comes first in the index is returned; 0 when
// the person is linked as a child to none.
qint64 LegacyConnection::FindParentFamily(qint64 person)
{
    if (!openCursor(LegacyCursor::ChildLinksByPerson))
        return 0;
    TableCursor *c = Cursor(LegacyCursor::ChildLinksByPerson);
    return c->Seek({KeyValue(person)}) ? c->Int(u"IDMR") : 0;
}

int LegacyConnection::CountChildren(qint64 marriage)
{
    if (!openCursor(LegacyCursor::ChildLinksByMarriage))
        return 0;
    TableCursor *c = Cursor(LegacyCursor::ChildLinksByMarriage);
    int count = 0;
    for (bool on = c->Seek({KeyValue(marriage)}); on && c->Int(u"IDMR", -1) == marriage; on = c->Next())
        ++count;
    return count;
}

// A table without a Private column, or a record that is not found, counts as not private. With
// includePrivate set the answer is false without any lookup.
bool LegacyConnection::IsPrivateRecord(qint64 id, QStringView table, bool includePrivate)
{
    if (includePrivate)
        return false;
    const auto schema = Schema(table);
    if (!schema || !schema->HasColumn(u"Private"))
        return false;
    TableCursor *c = lookupCursor(table);
    if (!c || !c->Seek({KeyValue(id)}))
        return false;
    return c->Int(u"Private") > 0;
}

// From version 8 on the owner's events are found through the link table, because the Events cursor
// is then ordered by event number and cannot be searched by owner. Before that the event rows
// themselves name their owner. Either way the run is found by type and owner, type 0 for a person
// and 20 otherwise.
std::vector<qint64> LegacyConnection::Events(OwnerKind owner, qint64 id, bool includePrivate)
{
    std::vector<qint64> out;
    const bool links = m_version >= 8;
    const LegacyCursor which = links ? LegacyCursor::EventLinks : LegacyCursor::Events;
    if (!openCursor(which))
        return out;
    TableCursor *c = Cursor(which);
    const qint64 type = owner == OwnerKind::Person ? 0 : 20;
    const auto privacy = links ? u"Private" : u"EventExclude";
    for (bool on = c->Seek({KeyValue(type), KeyValue(id)});
         on && c->Int(u"IDType", -1) == type && c->Int(u"IDIR", -1) == id; on = c->Next()) {
        // A link row must carry the same type in IDERType as in IDType; others are passed over
        // without ending the walk.
        if (links && c->Int(u"IDERType", -1) != type)
            continue;
        if (!includePrivate && c->Int(privacy) != 0)
            continue;
        out.push_back(c->Int(u"IDER"));
    }
    return out;
}

// Gathers the pictures of an owner, type by type and within a type in index order. A person has
// types 0 to 4, which takes five seeks; another owner has type 20 alone.
std::vector<PictureRow> LegacyConnection::Pictures(OwnerKind owner, qint64 id)
{
    std::vector<PictureRow> out;
    if (!openCursor(LegacyCursor::Pictures))
        return out;
    TableCursor *c = Cursor(LegacyCursor::Pictures);
    // The index runs by type first, so each of a person's picture types is a run of its own.
    const int first = owner == OwnerKind::Person ? 0 : 20;
    const int last = owner == OwnerKind::Person ? 4 : 20;
    for (int type = first; type <= last; ++type) {
        for (bool on = c->Seek({KeyValue(type), KeyValue(id)});
             on && c->Int(u"IDType", -1) == type && c->Int(u"IDIR", -1) == id; on = c->Next()) {
            PictureRow row;
            row.PictureId = c->Int(u"IDBR");
            row.IdType = type;
            row.PicType = int(c->Int(u"PicType"));
            row.PicPrint = int(c->Int(u"PicPrint"));
            const QString name = c->Text(u"PicName");
            // This look-up moves the PicturePaths cursor and not the one being walked, so the loop
            // can go on. Folder rows repeat from picture to picture and come from the look-up
            // cache after the first read.
            const FamilyRecord folderRow = Record(u"tblBP", c->Int(u"IDBPPic"));
            const QString folder = ExpandPicturePath(folderRow.Text(u"PicPath"));
            // Without a folder the name stands alone. Otherwise a backslash is put between them
            // unless the folder ends in a separator: "D:\Pics" and "a.jpg" give "D:\Pics\a.jpg". A
            // row with a folder but no name leaves File as it was created.
            if (folder.isEmpty())
                row.File = name;
            else if (!name.isEmpty())
                row.File = folder + (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))
                                             ? QString()
                                             : QStringLiteral("\\"))
                        + name;
            out.push_back(std::move(row));
        }
    }
    return out;
}

// Runs one joined query instead of reading record by record, which matters for a list of
// everybody. A person appears when the birth place number has a row in tblLR and the person's own
// number is above 0. Rows are collected in storage order before sorting.
std::vector<PersonListRow> LegacyConnection::PersonList(PersonSort sort)
{
    std::vector<PersonListRow> rows;
    if (!m_db)
        return rows;
    Statement stmt = Prepare(m_db, QStringLiteral(
            "SELECT i.IDIR, i.Surname, i.GivenName, i.BirthD, l.Location, i.ChrisD, i.BirthSD, i.ChrisSD "
            "FROM tblIR i, tblLR l "
            "WHERE (i.IDLRBirth = l.IDLR) AND (i.IDIR > 0) ORDER BY i.rowid"));
    if (!stmt)
        return rows;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        PersonListRow r;
        r.Idir = sqlite3_column_int64(stmt.get(), 0);
        r.Surname = SqliteColumnText(stmt.get(), 1);
        r.GivenName = SqliteColumnText(stmt.get(), 2);
        r.BirthD = SqliteColumnText(stmt.get(), 3);
        r.Location = SqliteColumnText(stmt.get(), 4);
        r.ChrisD = SqliteColumnText(stmt.get(), 5);
        // SQLite reads a null as 0 through column_int64, so the type is checked first to keep a
        // missing sort date apart from a stored 0.
        r.BirthSD = sqlite3_column_type(stmt.get(), 6) == SQLITE_NULL ? NoSortDate : sqlite3_column_int64(stmt.get(), 6);
        r.ChrisSD = sqlite3_column_type(stmt.get(), 7) == SQLITE_NULL ? NoSortDate : sqlite3_column_int64(stmt.get(), 7);
        rows.push_back(std::move(r));
    }
    SortPersonList(rows, sort);
    return rows;
}

// The counterpart of PersonList for marriages: the names come from the marriage row itself, so
// tblIR is not read. A marriage appears when its place number has a row in tblLR and its own
// number is above 0.
std::vector<FamilyListRow> LegacyConnection::FamilyList(FamilySort sort)
{
    std::vector<FamilyListRow> rows;
    if (!m_db)
        return rows;
    Statement stmt = Prepare(m_db, QStringLiteral(
            "SELECT m.IDMR, m.HusbSurname, m.HusbGivenName, m.WifeSurname, m.WifeGivenName, m.MarD, "
            "l.Location, m.MarSD FROM tblMR m, tblLR l "
            "WHERE (m.IDLRMar = l.IDLR) AND (m.IDMR > 0) ORDER BY m.rowid"));
    if (!stmt)
        return rows;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        FamilyListRow r;
        r.Idmr = sqlite3_column_int64(stmt.get(), 0);
        r.HusbSurname = SqliteColumnText(stmt.get(), 1);
        r.HusbGivenName = SqliteColumnText(stmt.get(), 2);
        r.WifeSurname = SqliteColumnText(stmt.get(), 3);
        r.WifeGivenName = SqliteColumnText(stmt.get(), 4);
        r.MarD = SqliteColumnText(stmt.get(), 5);
        r.Location = SqliteColumnText(stmt.get(), 6);
        r.MarSD = sqlite3_column_type(stmt.get(), 7) == SQLITE_NULL ? NoSortDate : sqlite3_column_int64(stmt.get(), 7);
        rows.push_back(std::move(r));
    }
    SortFamilyList(rows, sort);
    return rows;
}

} // namespace kinsheet
