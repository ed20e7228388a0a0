// The Legacy family-file fixtures of the benchmarks, and one snapshot of each per run.
#pragma once

#include "base/message_tables.h"
#include "familydata/fdb_snapshot.h"
#include "familydata/field_template.h"
#include "familydata/legacy_connection.h"
#include "familydata/snapshot_cache.h"
#include "settings/import_options.h"
#include "settings/options.h"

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

// A connection on a fixture's snapshot, with the default options and their template settings.
struct OpenFile
{
    QTemporaryDir dir;
    MessageTables tables;
    SnapshotCache cache{dir.path()};
    LegacyConnection db{cache, tables};
    Options options;
    TemplateSettings templates;
    bool ok = false;
    explicit OpenFile(const char *name)
    {
        ok = db.OpenSnapshot(SnapshotOf(name), Fixture(name), true);
        options.Import = DefaultImportOptions(tables);
        templates = TemplateSettingsFromOptions(options, tables);
    }
};

} // namespace kinsheet::bench
