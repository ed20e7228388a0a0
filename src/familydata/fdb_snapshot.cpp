// Copying a family file into the SQLite snapshot: the Jet side is read with libmdb's raw row
// calls, the SQLite side written in one transaction into a file renamed into place at the end.
#include "familydata/fdb_snapshot.h"
#include "base/input_file.h"
#include "base/sqlite_text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

// glib first: mdbtools.h uses its types without including it.
#include <glib.h>

#include <mdbtools.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace kinsheet {

namespace {

constexpr int kRowOffsetMask = 0x1fff; // row offsets on a data page carry flags above this
constexpr int kSignatureOffset = 4;
constexpr int kMinimumPages = 3; // header, its second page and the catalog's first page

template<typename T> T ReadLittle(const unsigned char *p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return qFromLittleEndian(value);
}

double ReadLittleDouble(const unsigned char *p)
{
    const quint64 bits = ReadLittle<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float ReadLittleFloat(const unsigned char *p)
{
    const quint32 bits = ReadLittle<quint32>(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Jet's own storage types, as far as the snapshot keeps them apart.
const char *SqlType(int colType)
{
    switch (colType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return "INTEGER";
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return "REAL";
    case MDB_BINARY:
    case MDB_OLE:
        return "BLOB";
    case MDB_MEMO:
        return "LONGTEXT"; // text affinity, but tells a memo from a short text
    default: // Text, Memo, replication ids and decimals (kept as their exact text)
        return "TEXT";
    }
}

// The bytes a fixed-size column needs in a row; 0 for variable-length ones.
int FixedSize(int colType)
{
    switch (colType) {
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT:
        return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return 8;
    case MDB_REPID:
        return 16;
    case MDB_NUMERIC:
        return 17;
    case MDB_MEMO:
    case MDB_OLE:
        return MDB_MEMO_OVERHEAD;
    default:
        return 0;
    }
}

// Converts Jet text (UCS-2, possibly in Access's compressed form) to UTF-8. Compressed text
// spends one byte per character below U+0100 and UTF-8 at most two on those; plain UCS-2
// spends two per character and UTF-8 at most three: twice the input always suffices.
QByteArray DecodeText(MdbHandle *mdb, const char *src, size_t length)
{
    if (length == 0)
        return QByteArray("");
    QByteArray out(qsizetype(length) * 2 + 16, Qt::Uninitialized);
    const int written = mdb_unicode2ascii(mdb, src, length, out.data(), size_t(out.size() - 1));
    out.truncate(qBound(0, written, int(out.size() - 1)));
    return out;
}

// The whole value of a memo or OLE field whose 12-byte header starts at offset start of the
// current page: inline, on one other page, or chained over several. libmdb's own memo reader
// stops at its bind size, and the chain is followed here with a bound on its length so that a
// looping chain in a damaged file ends.
bool ReadLongValue(MdbHandle *mdb, int start, int size, QByteArray *out)
{
    out->clear();
    if (size < MDB_MEMO_OVERHEAD)
        return size == 0;
    const unsigned char *header = mdb->pg_buf + start;
    const quint32 lengthAndFlags = ReadLittle<quint32>(header);
    const quint32 length = lengthAndFlags & 0x00ffffff;
    qint32 pageRow = ReadLittle<qint32>(header + 4);
    if (lengthAndFlags & 0x80000000) {
        out->append(reinterpret_cast<const char *>(header + MDB_MEMO_OVERHEAD),
                    size - MDB_MEMO_OVERHEAD);
        return true;
    }
    if (lengthAndFlags & 0x40000000) {
        void *page = nullptr;
        int offset = 0;
        size_t rowLength = 0;
        if (mdb_find_pg_row(mdb, pageRow, &page, &offset, &rowLength) != 0)
            return false;
        out->append(static_cast<const char *>(page) + offset,
                    qsizetype(qMin<size_t>(rowLength, length)));
        return true;
    }
    if (lengthAndFlags & 0xff000000)
        return false;
    const size_t limit = mdb->fmt->pg_size;
    while (pageRow != 0 && size_t(out->size()) < length) {
        void *page = nullptr;
        int offset = 0;
        size_t rowLength = 0;
        if (mdb_find_pg_row(mdb, pageRow, &page, &offset, &rowLength) != 0 || rowLength < 4
            || rowLength > limit)
            return false;
        const auto *row = static_cast<const unsigned char *>(page) + offset;
        pageRow = ReadLittle<qint32>(row);
        out->append(reinterpret_cast<const char *>(row + 4), qsizetype(rowLength - 4));
    }
    if (size_t(out->size()) < length)
        return false;
    out->truncate(length);
    return true;
}

struct MdbCloser
{
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};
struct TableFreer
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
struct StatementFinalizer
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using MdbPtr = std::unique_ptr<MdbHandle, MdbCloser>;
using TablePtr = std::unique_ptr<MdbTableDef, TableFreer>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

class SqliteWriter
{
public:
    ~SqliteWriter()
    {
        if (m_db)
            sqlite3_close(m_db);
    }

    bool Open(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK)
            return Fail(QStringLiteral("cannot create %1").arg(path));
        // The file only becomes the snapshot once complete, so a crash mid-way costs nothing
        // that a journal would save.
        return Exec("PRAGMA journal_mode = OFF") && Exec("PRAGMA synchronous = OFF");
    }

    // Every statement must have been finalized before.
    bool Close()
    {
        if (sqlite3_close(m_db) != SQLITE_OK)
            return Fail(QStringLiteral("cannot close the snapshot"));
        m_db = nullptr;
        return true;
    }

    bool Exec(const QString &sql)
    {
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        return Fail(sql);
    }

    StatementPtr Prepare(const QString &sql)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr)
            != SQLITE_OK) {
            Fail(sql);
            return {};
        }
        return StatementPtr(statement);
    }

    bool Step(sqlite3_stmt *statement)
    {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE || Fail(QStringLiteral("writing the snapshot"));
    }

    bool Fail(const QString &what)
    {
        m_error = QStringLiteral("SQLite: %1: %2")
                      .arg(what,
                           m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                : QStringLiteral("out of memory"));
        return false;
    }

    const QString &Error() const { return m_error; }

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
};

class SnapshotWriter
{
public:
    SnapshotWriter(MdbHandle *mdb, SqliteWriter &sql, QString source)
        : m_mdb(mdb)
        , m_sql(sql)
        , m_source(std::move(source))
    {
    }

    bool CopyTable(MdbCatalogEntry *entry);
    bool CreateCatalogTables();
    void Finish() { m_indexInsert.reset(); }
    const QString &Error() const { return m_error; }
    bool FoundDamage() const { return m_damaged; }

private:
    bool Damaged(const QString &table, const QString &what)
    {
        m_error = QStringLiteral("%1 is damaged: table %2: %3").arg(m_source, table, what);
        m_damaged = true;
        return false;
    }
    bool SqlFailed()
    {
        m_error = m_sql.Error();
        return false;
    }
    bool BindField(sqlite3_stmt *insert, MdbColumn *col, const MdbField &field,
                   QByteArray *scratch);
    bool CopyIndexes(MdbTableDef *table, const QString &tableName,
                     const std::vector<QString> &columnNames);

    MdbHandle *m_mdb;
    SqliteWriter &m_sql;
    QString m_source;
    QString m_error;
    bool m_damaged = false;
    StatementPtr m_indexInsert;
};

bool SnapshotWriter::CreateCatalogTables()
{
    if (!m_sql.Exec(QStringLiteral("CREATE TABLE kinsheet_source (key TEXT PRIMARY KEY, value)"))
        || !m_sql.Exec(QStringLiteral("CREATE TABLE kinsheet_indexes (table_name TEXT, "
                                      "index_name TEXT, position INTEGER, column_name TEXT)")))
        return SqlFailed();
    m_indexInsert = m_sql.Prepare(QStringLiteral("INSERT INTO kinsheet_indexes "
                                                 "(table_name, index_name, position, "
                                                 "column_name) VALUES (?, ?, ?, ?)"));
    return m_indexInsert || SqlFailed();
}

// Binds one field as parameter colnum + 1. Text goes through scratch, which must live until
// the row is stepped.
bool SnapshotWriter::BindField(sqlite3_stmt *insert, MdbColumn *col, const MdbField &field,
                               QByteArray *scratch)
{
    const int param = field.colnum + 1;
    // Jet keeps a Boolean in the row's null mask: a set bit, read as "not null", is true.
    if (col->col_type == MDB_BOOL)
        return sqlite3_bind_int(insert, param, field.is_null ? 0 : 1) == SQLITE_OK;
    if (field.is_null)
        return true; // parameters start out NULL
    const int needed = FixedSize(col->col_type);
    if (field.start < 0 || field.siz < 0 || field.siz < needed
        || field.start + field.siz > m_mdb->fmt->pg_size)
        return false;
    const unsigned char *value = m_mdb->pg_buf + field.start;
    int rc = SQLITE_OK;
    switch (col->col_type) {
    case MDB_BYTE:
        rc = sqlite3_bind_int(insert, param, value[0]);
        break;
    case MDB_INT:
        rc = sqlite3_bind_int(insert, param, ReadLittle<qint16>(value));
        break;
    case MDB_LONGINT:
    case MDB_COMPLEX:
        rc = sqlite3_bind_int(insert, param, ReadLittle<qint32>(value));
        break;
    case MDB_FLOAT:
        rc = sqlite3_bind_double(insert, param, ReadLittleFloat(value));
        break;
    case MDB_DOUBLE:
    case MDB_DATETIME: // the stored day number: libmdb's formatting is wrong before 1900
        rc = sqlite3_bind_double(insert, param, ReadLittleDouble(value));
        break;
    case MDB_MONEY: // a 64-bit count of ten-thousandths
        rc = sqlite3_bind_double(insert, param, double(ReadLittle<qint64>(value)) / 10000.0);
        break;
    case MDB_TEXT:
        *scratch = DecodeText(m_mdb, reinterpret_cast<const char *>(value), size_t(field.siz));
        rc = sqlite3_bind_text(insert, param, scratch->constData(), int(scratch->size()),
                               SQLITE_STATIC);
        break;
    case MDB_MEMO: {
        QByteArray raw;
        if (!ReadLongValue(m_mdb, field.start, field.siz, &raw))
            return false;
        *scratch = DecodeText(m_mdb, raw.constData(), size_t(raw.size()));
        rc = sqlite3_bind_text(insert, param, scratch->constData(), int(scratch->size()),
                               SQLITE_STATIC);
        break;
    }
    case MDB_OLE:
        if (!ReadLongValue(m_mdb, field.start, field.siz, scratch))
            return false;
        rc = sqlite3_bind_blob(insert, param, scratch->constData(), int(scratch->size()),
                               SQLITE_STATIC);
        break;
    case MDB_BINARY:
        rc = sqlite3_bind_blob(insert, param, value, field.siz, SQLITE_TRANSIENT);
        break;
    case MDB_NUMERIC: {
        char *text = mdb_numeric_to_string(m_mdb, field.start, col->col_scale, col->col_prec);
        rc = sqlite3_bind_text(insert, param, text ? text : "", -1, SQLITE_TRANSIENT);
        g_free(text);
        break;
    }
    default: { // replication ids and whatever else libmdb can show as text
        char *text = mdb_col_to_string(m_mdb, m_mdb->pg_buf, field.start, col->col_type, field.siz);
        rc = sqlite3_bind_text(insert, param, text ? text : "", -1, SQLITE_TRANSIENT);
        g_free(text);
        break;
    }
    }
    return rc == SQLITE_OK;
}

bool SnapshotWriter::CopyTable(MdbCatalogEntry *entry)
{
    const QString name = QString::fromUtf8(entry->object_name);
    TablePtr table(mdb_read_table(entry));
    if (!table)
        return Damaged(name, QStringLiteral("its definition cannot be read"));
    if (!mdb_read_columns(table.get()) || table->num_cols == 0 || table->num_cols > MDB_MAX_COLS)
        return Damaged(name, QStringLiteral("its columns cannot be read"));
    mdb_read_indices(table.get());

    std::vector<MdbColumn *> columns(table->num_cols);
    std::vector<QString> columnNames(table->num_cols);
    QStringList definitions, placeholders, quotedNames;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        columns[i] = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        columnNames[i] = QString::fromUtf8(columns[i]->name);
        quotedNames << QuoteSqlName(columnNames[i]);
        definitions << quotedNames.last() + QLatin1Char(' ')
                + QLatin1String(SqlType(columns[i]->col_type));
        placeholders << QStringLiteral("?");
    }
    const QString quotedTable = QuoteSqlName(name);
    if (!m_sql.Exec(QStringLiteral("CREATE TABLE %1 (%2)")
                        .arg(quotedTable, definitions.join(QLatin1String(", ")))))
        return SqlFailed();
    StatementPtr insert = m_sql.Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(quotedTable, quotedNames.join(QLatin1String(", ")),
                                                 placeholders.join(QLatin1String(", "))));
    if (!insert)
        return SqlFailed();

    // mdb_fetch_row walks the rows in storage order and leaves the row's page in pg_buf; the
    // row is cracked again here because its bound values cannot tell NULL from "" and cut
    // memos short.
    std::vector<MdbField> fields(table->num_cols);
    std::vector<QByteArray> scratch(table->num_cols);
    unsigned long rows = 0;
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        int start = 0;
        size_t size = 0;
        if (table->cur_row == 0 || mdb_find_row(m_mdb, int(table->cur_row) - 1, &start, &size) != 0)
            return Damaged(name, QStringLiteral("row %1 cannot be found").arg(rows + 1));
        start &= kRowOffsetMask;
        if (mdb_crack_row(table.get(), start, size, fields.data()) < 0)
            return Damaged(name, QStringLiteral("row %1 cannot be read").arg(rows + 1));
        ++rows;
        for (unsigned i = 0; i < table->num_cols; ++i) {
            const MdbField &field = fields[i];
            if (field.colnum < 0 || unsigned(field.colnum) >= table->num_cols)
                return Damaged(name, QStringLiteral("row %1 has a bad column").arg(rows));
            if (!BindField(insert.get(), columns[field.colnum], field, &scratch[field.colnum]))
                return Damaged(name,
                               QStringLiteral("row %1, column %2 cannot be read")
                                   .arg(rows)
                                   .arg(columnNames[field.colnum]));
        }
        if (!m_sql.Step(insert.get()))
            return SqlFailed();
    }
    // Missing data pages (a truncated file) end the scan early without any other sign.
    if (rows != table->num_rows)
        return Damaged(
            name,
            QStringLiteral("%1 rows read of the %2 it should hold").arg(rows).arg(table->num_rows));
    return CopyIndexes(table.get(), name, columnNames);
}

bool SnapshotWriter::CopyIndexes(MdbTableDef *table, const QString &tableName,
                                 const std::vector<QString> &columnNames)
{
    if (!table->indices)
        return true;
    for (unsigned i = 0; i < table->indices->len; ++i) {
        const auto *index = static_cast<const MdbIndex *>(g_ptr_array_index(table->indices, i));
        // Type 2 is the hidden half of a relationship, not an index of the table's own.
        if (index->index_type == 2)
            continue;
        const QString indexName = QString::fromUtf8(index->name);
        if (index->num_keys == 0 || index->num_keys > MDB_MAX_IDX_COLS)
            return Damaged(tableName, QStringLiteral("index %1 has no usable keys").arg(indexName));
        QStringList keys;
        for (unsigned k = 0; k < index->num_keys; ++k) {
            const int colNum = index->key_col_num[k];
            if (colNum < 1 || size_t(colNum) > columnNames.size())
                return Damaged(tableName,
                               QStringLiteral("index %1 names no column").arg(indexName));
            const QString &column = columnNames[colNum - 1];
            keys << QuoteSqlName(column) + QLatin1String(index->key_col_order[k] ? " DESC" : "");
            const QByteArray tableUtf8 = tableName.toUtf8(), indexUtf8 = indexName.toUtf8(),
                             columnUtf8 = column.toUtf8();
            sqlite3_stmt *insert = m_indexInsert.get();
            sqlite3_bind_text(insert, 1, tableUtf8.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, indexUtf8.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 3, int(k) + 1);
            sqlite3_bind_text(insert, 4, columnUtf8.constData(), -1, SQLITE_TRANSIENT);
            if (!m_sql.Step(insert))
                return SqlFailed();
        }
        // Not UNIQUE even where Jet says so: a damaged file's duplicates must not stop the copy.
        if (!m_sql.Exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                            .arg(QuoteSqlName(tableName + QLatin1Char('.') + indexName),
                                 QuoteSqlName(tableName), keys.join(QLatin1String(", ")))))
            return SqlFailed();
    }
    return true;
}

// Checks what can be checked before libmdb sees the file, which it trusts blindly.
bool CheckJetFile(const QString &path, QString *error, bool *notJet)
{
    QFile file;
    if (!QFileInfo::exists(path)) {
        *error = QStringLiteral("%1 does not exist").arg(path);
        return false;
    }
    if (!OpenInputFile(path, file, error))
        return false;
    const QByteArray head = file.read(kSignatureOffset + 15);
    const QByteArray signature = head.mid(kSignatureOffset);
    if (head.size() < kSignatureOffset + 15 || head.at(0) != 0
        || (signature != "Standard Jet DB" && signature != "Standard ACE DB")) {
        *error = QStringLiteral("%1 is not an Access (Jet) database").arg(path);
        *notJet = true;
        return false;
    }
    return true;
}

} // namespace

SnapshotResult WriteFdbSnapshot(const QString &fdbPath, const QString &sqlitePath,
                                const QStringList &tables)
{
    SnapshotResult result;
    if (!CheckJetFile(fdbPath, &result.Error, &result.NotFamilyFile))
        return result;
    const QFileInfo source(fdbPath);
    // Taken before reading, so that a file changed meanwhile makes the snapshot look stale.
    const qint64 sourceSize = source.size();
    const qint64 sourceModified = source.lastModified().toMSecsSinceEpoch();

    MdbPtr mdb(mdb_open(QFile::encodeName(fdbPath).constData(), MDB_NOFLAGS));
    if (!mdb || !mdb->fmt || mdb->fmt->pg_size <= 0) {
        result.Error = QStringLiteral("%1 cannot be read as an Access (Jet) database").arg(fdbPath);
        result.NotFamilyFile = true;
        return result;
    }
    const qint64 pageSize = mdb->fmt->pg_size;
    if (sourceSize % pageSize != 0 || sourceSize / pageSize < kMinimumPages) {
        result.Error = QStringLiteral("%1 is truncated or damaged: its size is not a whole "
                                      "number of %2-byte pages")
                           .arg(fdbPath)
                           .arg(pageSize);
        result.NotFamilyFile = true;
        return result;
    }
    GPtrArray *catalog = mdb_read_catalog(mdb.get(), MDB_TABLE);
    if (!catalog) {
        result.Error = QStringLiteral("%1 is damaged: its catalog cannot be read").arg(fdbPath);
        result.NotFamilyFile = true;
        return result;
    }
    // Every Jet catalog lists its own table; a catalog whose pages are missing reads as empty.
    bool catalogListed = false;
    for (unsigned i = 0; i < catalog->len && !catalogListed; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        catalogListed = entry && QString::fromUtf8(entry->object_name)
                                         .compare(QLatin1String("MSysObjects"), Qt::CaseInsensitive) == 0;
    }
    if (!catalogListed) {
        result.Error = QStringLiteral("%1 is truncated or damaged: its catalog is incomplete").arg(fdbPath);
        result.NotFamilyFile = true;
        return result;
    }

    // The user tables to copy, in catalog order or in the order asked for.
    std::vector<MdbCatalogEntry *> wanted;
    const qint64 pageCount = sourceSize / pageSize;
    auto usable = [&](MdbCatalogEntry *entry) {
        return entry && entry->object_type == MDB_TABLE && mdb_is_user_table(entry);
    };
    auto find = [&](const QString &name) -> MdbCatalogEntry * {
        for (unsigned i = 0; i < catalog->len; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
            if (usable(entry)
                && QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0)
                return entry;
        }
        return nullptr;
    };
    if (tables.isEmpty()) {
        for (unsigned i = 0; i < catalog->len; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
            if (usable(entry))
                wanted.push_back(entry);
        }
    } else {
        for (const QString &name : tables) {
            MdbCatalogEntry *entry = find(name);
            if (entry && std::find(wanted.begin(), wanted.end(), entry) == wanted.end())
                wanted.push_back(entry);
        }
    }
    for (MdbCatalogEntry *entry : wanted) {
        if (entry->table_pg == 0 || qint64(entry->table_pg) >= pageCount) {
            result.Error = QStringLiteral("%1 is truncated or damaged: table %2 lies beyond "
                                          "the end of the file")
                               .arg(fdbPath, QString::fromUtf8(entry->object_name));
            result.NotFamilyFile = true;
            return result;
        }
    }

    // Written beside the target so that the final rename stays on one file system.
    const QFileInfo target(sqlitePath);
    QTemporaryFile temporary(target.absolutePath() + QLatin1Char('/') + target.fileName()
                             + QLatin1String(".XXXXXX"));
    if (!temporary.open()) {
        result.Error = QStringLiteral("cannot create a file beside %1: %2")
                           .arg(sqlitePath, temporary.errorString());
        return result;
    }
    const QString temporaryPath = temporary.fileName();
    temporary.close();

    SqliteWriter sql;
    SnapshotWriter writer(mdb.get(), sql, fdbPath);
    auto fail = [&](const QString &error) {
        result.Error = error;
        result.Tables.clear();
        return result;
    };
    if (!sql.Open(temporaryPath) || !sql.Exec(QStringLiteral("BEGIN")))
        return fail(sql.Error());
    if (!writer.CreateCatalogTables())
        return fail(writer.Error());
    {
        StatementPtr insert
            = sql.Prepare(QStringLiteral("INSERT INTO kinsheet_source (key, value) VALUES (?, ?)"));
        if (!insert)
            return fail(sql.Error());
        const QByteArray path = source.absoluteFilePath().toUtf8();
        const std::pair<const char *, qint64> numbers[]
            = {{"size", sourceSize}, {"modified", sourceModified}};
        sqlite3_bind_text(insert.get(), 1, "path", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert.get(), 2, path.constData(), -1, SQLITE_STATIC);
        if (!sql.Step(insert.get()))
            return fail(sql.Error());
        for (const auto &[key, value] : numbers) {
            sqlite3_bind_text(insert.get(), 1, key, -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert.get(), 2, value);
            if (!sql.Step(insert.get()))
                return fail(sql.Error());
        }
    }
    for (MdbCatalogEntry *entry : wanted) {
        if (!writer.CopyTable(entry)) {
            result.NotFamilyFile = writer.FoundDamage();
            return fail(writer.Error());
        }
        result.Tables << QString::fromUtf8(entry->object_name);
    }
    writer.Finish();
    if (!sql.Exec(QStringLiteral("COMMIT")) || !sql.Close())
        return fail(sql.Error());

    std::error_code renameError;
    std::filesystem::rename(QFile::encodeName(temporaryPath).toStdString(),
                            QFile::encodeName(sqlitePath).toStdString(), renameError);
    if (renameError)
        return fail(QStringLiteral("cannot replace %1: %2")
                        .arg(sqlitePath, QString::fromLocal8Bit(renameError.message())));
    temporary.setAutoRemove(false);
    result.Ok = true;
    return result;
}

} // namespace kinsheet
