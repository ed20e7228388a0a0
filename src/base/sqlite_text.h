// Text in and out of SQLite as the program's stores use it: a column as a QString, and a name
// quoted as an identifier. Header-only, for the libraries that link SQLite.
#pragma once

#include <QString>
#include <QStringView>
#include <sqlite3.h>

namespace kinsheet {

// The column's text (UTF-8); empty for NULL.
inline QString SqliteColumnText(sqlite3_stmt *stmt, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

// A table, column or index name in double quotes, inner quotes doubled.
inline QString QuoteSqlName(QStringView name)
{
    QString quoted = name.toString();
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace kinsheet
