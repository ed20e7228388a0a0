// Emptying the working database before an import: the tables of records lose their rows, the
// user-defined fields, layers and the other tables keep theirs, and the picture files go.
#include "working_db.h"
#include "working_db_internal.h"

#include "base/sqlite_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>

namespace kinsheet {

using namespace wdb_internal;

namespace {

constexpr WdbTable kEmptied[] = {WdbTable::People,       WdbTable::Families, WdbTable::Notes,
                                 WdbTable::Pictures,     WdbTable::Links,    WdbTable::Aliases,
                                 WdbTable::Repositories, WdbTable::Sources,  WdbTable::Documents};

bool isEmptied(const QString &table)
{
    return std::any_of(std::begin(kEmptied), std::end(kEmptied), [&table](WdbTable t) {
        return table.compare(TableName(t), Qt::CaseInsensitive) == 0;
    });
}

struct SchemaEntry
{
    QString Type, Name, Sql;
};

} // namespace

WdbResult WorkingDatabase::Empty()
{
    if (!m_db)
        return notOpen();
    resetStatements();
    // Within a transaction the rows are deleted one table after another; otherwise the file is
    // made again without them, which costs no more for a million rows than for ten.
    WdbResult r = InTransaction() ? deleteEmptiedRows() : rewriteWithoutEmptiedRows();
    for (const WdbTable t : kEmptied)
        m_nextAuto[size_t(t)] = 0;
    if (!r)
        return r;
    QStringList kept;
    const QDir pictures(PicturesFolder(m_folder));
    for (const QFileInfo &file :
         pictures.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!QFile::remove(file.filePath()))
            kept.append(file.fileName());
    }
    if (!kept.isEmpty())
        return WdbResult::Error(
            QStringLiteral("Picture files that could not be deleted: %1").arg(kept.join(u", ")));
    return {};
}

// Deleted rows are overwritten in the file as a rule, so that none can be read from it later.
WdbResult WorkingDatabase::deleteEmptiedRows()
{
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    for (const WdbTable t : kEmptied) {
        if (r && TableExists(t))
            r = Exec(QStringLiteral("DELETE FROM %1").arg(Quote(TableName(t))));
    }
    if (r)
        r = savepoint.release();
    return r;
}

// Deleting a large database's rows means reading every page of it, and overwriting each. The
// file is reset to an empty database instead (which leaves none of the old rows in it either),
// and the schema and the rows that stay are put back, all on this connection, whose settings
// stay as they were. Until the reset nothing has changed, and a failure falls back to deleting.
WdbResult WorkingDatabase::rewriteWithoutEmptiedRows()
{
    std::vector<SchemaEntry> schema;
    {
        sqlite3_stmt *s = Prepared(QStringLiteral(
            "SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL ORDER BY rowid"));
        if (!s)
            return deleteEmptiedRows();
        while (sqlite3_step(s) == SQLITE_ROW) {
            SchemaEntry e {SqliteColumnText(s, 0), SqliteColumnText(s, 1), SqliteColumnText(s, 2)};
            if (!e.Name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                schema.push_back(std::move(e));
        }
        sqlite3_reset(s);
    }
    // Tables before the indexes, views and triggers that name them.
    std::stable_sort(schema.begin(), schema.end(), [](const SchemaEntry &a, const SchemaEntry &b) {
        return (a.Type == QLatin1String("table")) > (b.Type == QLatin1String("table"));
    });
    resetStatements();
    const QString keep = QStringLiteral("kept~");
    if (!Exec(QStringLiteral("ATTACH DATABASE ':memory:' AS %1").arg(Quote(keep))))
        return deleteEmptiedRows();
    struct KeptTable
    {
        QString Name, Copy, Columns;
    };
    std::vector<KeptTable> kept;
    WdbResult r;
    for (const SchemaEntry &e : schema) {
        if (!r || e.Type != QLatin1String("table") || isEmptied(e.Name))
            continue;
        KeptTable k {e.Name, QStringLiteral("t%1").arg(kept.size()), QString()};
        r = Exec(QStringLiteral("CREATE TABLE %1.%2 AS SELECT rowid AS \"~rowid\", * FROM main.%3")
                     .arg(Quote(keep), Quote(k.Copy), Quote(e.Name)));
        if (!r)
            break;
        sqlite3_stmt *s = Prepared(QStringLiteral("PRAGMA main.table_info(%1)").arg(Quote(e.Name)));
        QStringList columns {QStringLiteral("rowid")};
        while (s && sqlite3_step(s) == SQLITE_ROW)
            columns.append(Quote(SqliteColumnText(s, 1)));
        if (s)
            sqlite3_reset(s);
        k.Columns = columns.join(u", ");
        kept.push_back(std::move(k));
    }
    resetStatements();
    const auto detach = [&] { Exec(QStringLiteral("DETACH DATABASE %1").arg(Quote(keep))); };
    if (!r) {
        detach();
        return deleteEmptiedRows();
    }

    // What is emptied is the next import's to fill, which writes without waiting for the disk
    // too: waiting here would only wait for the last import's pages to reach it.
    const qint64 synchronous = pragmaValue("synchronous");
    Exec(QStringLiteral("PRAGMA synchronous=OFF"));
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_RESET_DATABASE, 1, nullptr);
    r = Exec(QStringLiteral("VACUUM main"));
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_RESET_DATABASE, 0, nullptr);
    Exec(QStringLiteral("PRAGMA synchronous=%1").arg(synchronous));
    layoutChanged();
    if (!r) {
        detach();
        return deleteEmptiedRows();
    }
    {
        WdbSavepoint savepoint(*this);
        r = savepoint.begun();
        for (const SchemaEntry &e : schema) {
            if (r)
                r = Exec(e.Sql);
        }
        for (const KeptTable &k : kept) {
            if (r)
                r = Exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT * FROM %3.%4")
                             .arg(Quote(k.Name), k.Columns, Quote(keep), Quote(k.Copy)));
        }
        if (r)
            r = savepoint.release();
    }
    detach();
    layoutChanged();
    forgetCounters();
    if (!r)
        Create(); // whatever went wrong, the record tables are there for the next import
    return r;
}

} // namespace kinsheet
