// The family-file snapshot: a family file (a Jet 4 database) copied table by table into a
// private SQLite file, on which every seek and query of the program then runs.
#pragma once

#include <QString>
#include <QStringList>

namespace kinsheet {

struct SnapshotResult
{
    bool Ok = false;
    QString Error; // why the snapshot failed; empty on success
    // The file was read and is no Access database, or a damaged one (rather than a file that
    // could not be read, or a snapshot that could not be written).
    bool NotFamilyFile = false;
    QStringList Tables; // the tables copied, spelt as in the family file
};

// Copies the user tables of fdbPath (all of them, or only those named in tables; a named table
// the file lacks is left out, so the caller can tell from Tables what the file has) into a new
// SQLite file at sqlitePath, which is replaced only once the copy is complete.
//
// Each table keeps its name, its columns in stored order and its rows in storage order as
// rowid 1..n. Integers (Boolean, Byte, Integer, Long) become INTEGER, Single, Double and
// Currency REAL, Text TEXT and Memo LONGTEXT (both text), DateTime REAL holding the stored day number (days since
// 30 Dec 1899, the fraction being the time of day), Binary and OLE BLOB; NULL stays NULL.
// The file's indexes are listed in kinsheet_indexes(table_name, index_name, position,
// column_name) and created as SQLite indexes named "<table>.<index>", so that ordering by an
// index's keys and then rowid gives the order of a Jet index seek. kinsheet_source(key, value)
// holds the source's "path", "size" and "modified" (ms since the epoch, UTC), by which a
// snapshot can be recognised as stale.
//
// Damaged input can still bring the Jet reader down; callers that must survive that run this
// in a child process (kinsheet-fdbsnap).
SnapshotResult WriteFdbSnapshot(const QString &fdbPath, const QString &sqlitePath,
                                const QStringList &tables = {});

} // namespace kinsheet
