// The Legacy family-file fixtures of the benchmarks, and one snapshot of each per run.
#pragma once

#include "familydata/fdb_snapshot.h"
#include "familydata/legacy_connection.h"

#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <string>

namespace kinsheet::bench {

inline QString Fixture(const char *name)
{
    return QDir(QStringLiteral(KINSHEET_SOURCE_DIR "/../shared/fixtures/legacy")).filePath(QLatin1String(name));
}

inline const QString &SnapshotOf(const char *name)
{
    static QTemporaryDir dir;
    static std::map<std::string, QString> made;
    auto it = made.find(name);
    if (it == made.end()) {
        const QString out = dir.filePath(QLatin1String(name) + QStringLiteral(".sqlite"));
        WriteFdbSnapshot(Fixture(name), out, LegacyConnection::SnapshotTables());
        it = made.emplace(name, out).first;
    }
    return it->second;
}

} // namespace kinsheet::bench
