// The rows of a query on a working database as one text, for tests that compare what an import
// stored: the columns of each row joined by "," (NULL as "-"), the rows by "|".
#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kinsheet::test {

inline QString QueryRows(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sql;
    QStringList rows;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList cols;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            cols << (t ? QString::fromUtf8(t) : QStringLiteral("-"));
        }
        rows << cols.join(QLatin1Char(','));
    }
    sqlite3_finalize(stmt);
    return rows.join(QLatin1Char('|'));
}

} // namespace kinsheet::test
