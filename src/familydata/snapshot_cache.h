// The snapshots of family files in the working folder: made by the kinsheet-fdbsnap helper in a
// child process (so that a damaged file that crashes or hangs the Jet reader costs only the
// child), reused while the family file is unchanged, remade when it changes, and removed when
// no longer needed. The family file itself is only ever read.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

namespace kinsheet {

class BusyMonitor;

struct SnapshotRequest
{
    QString FamilyFile;
    QStringList Tables; // the tables to copy; empty: every user table
};

struct SnapshotLease
{
    bool Ok = false;
    QString SnapshotPath; // the SQLite file to open read-only
    QStringList Tables; // the tables the snapshot holds
    bool Reused = false; // an existing snapshot was still current
    QString Error; // why it failed, in the system's words where it has them
    // The family file was read and is no Access database or a damaged one; otherwise a failure
    // is the file's place (missing, unreadable) or the working folder's (full, unwritable).
    bool NotFamilyFile = false;
};

class SnapshotCache
{
public:
    // folder: where snapshots live (created when missing). helper: the kinsheet-fdbsnap
    // executable; empty: the one beside the running program.
    explicit SnapshotCache(QString folder, QString helper = {});

    void SetTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }
    std::chrono::milliseconds TimeLimit() const { return m_timeLimit; }
    // At most this many snapshots are kept; the least recently used go first.
    void SetMaxKept(int count) { m_maxKept = count; }

    // A current snapshot of the request's file: the existing one when the file's size,
    // modification time and fingerprint (FileFingerprint) still match the ones recorded in it, else a new one made by the helper.
    // The busy monitor (may be null) shows that work goes on and can abort the wait: it is
    // stepped, with the milliseconds waited, while the helper runs; beginning and ending the
    // display are the caller's. A new snapshot is also made for the tables the old one was.
    SnapshotLease Acquire(const SnapshotRequest &request, BusyMonitor *busy = nullptr);

    // Removes the snapshots whose family file is gone or changed, and the oldest beyond the
    // number kept. Called at start and after each Acquire (Acquire does so itself, sparing the
    // snapshot it hands out). Only the folder's snapshot and temporary files are touched.
    void Prune();
    // Removes the snapshot of one family file, if any.
    void Forget(const QString &familyFile);

    const QString &Folder() const { return m_folder; }
    // The snapshot file a family file maps to (whether or not it exists).
    QString SnapshotPathFor(const QString &familyFile) const;

private:
    QString m_folder;
    QString m_helper;
    std::chrono::milliseconds m_timeLimit{std::chrono::seconds(120)};
    int m_maxKept = 8;
};

} // namespace kinsheet
