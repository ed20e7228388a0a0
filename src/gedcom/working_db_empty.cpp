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
#include <memory>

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

// Deleting a large database's rows means reading every page of it, and overwriting each. A new
// database is made in memory instead, with the schema and the rows that stay, and copied over
// the file in one transaction, which leaves none of the old rows in it either. This connection
// and its settings stay as they were; until the copy nothing has changed, a failure falls back
// to deleting, and the copy itself is all or nothing.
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
    // The rows that stay are copied with their rowids, field by field.
    QStringList copies;
    for (const SchemaEntry &e : schema) {
        if (e.Type != QLatin1String("table") || isEmptied(e.Name))
            continue;
        QStringList columns {QStringLiteral("rowid")};
        sqlite3_stmt *s = Prepared(QStringLiteral("PRAGMA main.table_info(%1)").arg(Quote(e.Name)));
        while (s && sqlite3_step(s) == SQLITE_ROW)
            columns.append(Quote(SqliteColumnText(s, 1)));
        if (s)
            sqlite3_reset(s);
        const QString list = columns.join(u", ");
        copies.append(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM old.%1")
                          .arg(Quote(e.Name), list));
    }
    const qint64 pageSize = pragmaValue("page_size");
    resetStatements();

    sqlite3 *made = nullptr;
    const int opened = sqlite3_open_v2(
        ":memory:", &made, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
        nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> fresh(made, &sqlite3_close);
    if (opened != SQLITE_OK)
        return deleteEmptiedRows();
    sqlite3_create_collation_v2(made, kCollation, SQLITE_UTF8, nullptr, foldedCompare, nullptr);
    const auto exec = [made](const QString &sql) {
        return sqlite3_exec(made, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    bool ok = exec(QStringLiteral("PRAGMA page_size=%1").arg(pageSize));
    if (ok) {
        sqlite3_stmt *attach = nullptr;
        const QByteArray file = QFile::encodeName(DatabaseFile(m_folder));
        ok = sqlite3_prepare_v2(made, "ATTACH DATABASE ?1 AS old", -1, &attach, nullptr)
                == SQLITE_OK
            && sqlite3_bind_text(attach, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT)
                == SQLITE_OK
            && sqlite3_step(attach) == SQLITE_DONE;
        sqlite3_finalize(attach);
    }
    ok = ok && exec(QStringLiteral("BEGIN"));
    for (const SchemaEntry &e : schema)
        ok = ok && exec(e.Sql);
    for (const QString &copy : copies)
        ok = ok && exec(copy);
    ok = ok && exec(QStringLiteral("COMMIT"));
    exec(QStringLiteral("DETACH DATABASE old"));
    if (!ok)
        return deleteEmptiedRows();

    // What is emptied is the next import's to fill, which writes without waiting for the disk
    // too: waiting here would only wait for the last import's pages to reach it.
    const qint64 synchronous = pragmaValue("synchronous");
    resetStatements();
    Exec(QStringLiteral("PRAGMA synchronous=OFF"));
    sqlite3_backup *backup = sqlite3_backup_init(m_db, "main", made, "main");
    const int copied = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    if (backup)
        sqlite3_backup_finish(backup);
    Exec(QStringLiteral("PRAGMA synchronous=%1").arg(synchronous));
    layoutChanged();
    forgetCounters();
    return copied == SQLITE_DONE ? WdbResult() : deleteEmptiedRows();
}

} // namespace kinsheet
