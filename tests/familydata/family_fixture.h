// Connections on the snapshots of the family-file fixtures, each snapshot made once per test
// program.
#pragma once

#include "familydata/fdb_snapshot.h"
#include "familydata/legacy_connection.h"
#include "familydata/snapshot_cache.h"

#include "base/message_tables.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kinsheet::test {

inline QString FamilyDataFile(const QString &name)
{
    return QDir(qEnvironmentVariable("KINSHEET_TEST_DATA")).filePath(name);
}

class FamilyFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_tables = new MessageTables;
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        delete s_tables;
        s_dir = nullptr;
        s_tables = nullptr;
        s_snapshots.clear();
    }

    // A connection on the snapshot of a fixture in tests/data (or of a family file given by its
    // absolute path), opened with the chart tables.
    LegacyConnection &Open(const QString &fixture, ShellFolders folders = {})
    {
        const QString file = QDir::isAbsolutePath(fixture) ? fixture : FamilyDataFile(fixture);
        auto it = s_snapshots.find(fixture);
        if (it == s_snapshots.end()) {
            const QString out = s_dir->filePath(QString::number(s_snapshots.size()) + QStringLiteral(".sqlite"));
            const SnapshotResult r = WriteFdbSnapshot(file, out, LegacyConnection::SnapshotTables());
            EXPECT_TRUE(r.Ok) << qPrintable(r.Error);
            it = s_snapshots.emplace(fixture, out).first;
        }
        m_cache = std::make_unique<SnapshotCache>(s_dir->filePath(QStringLiteral("cache")));
        m_connection = std::make_unique<LegacyConnection>(*m_cache, *s_tables, &m_presenter, folders);
        EXPECT_TRUE(m_connection->OpenSnapshot(it->second, file, true));
        return *m_connection;
    }
    const MessageTables &Tables() const { return *s_tables; }

    ScriptedPresenter m_presenter;
    std::unique_ptr<SnapshotCache> m_cache;
    std::unique_ptr<LegacyConnection> m_connection;

    static inline QTemporaryDir *s_dir = nullptr;
    static inline MessageTables *s_tables = nullptr;
    static inline std::map<QString, QString> s_snapshots;
};

} // namespace kinsheet::test
