// A cheap fingerprint of a file's content and identity, for telling whether a family file is
// still the one a snapshot was made from when its size and modification time say nothing (a
// file copied back with its old time, or edited and touched to its old time).
#pragma once

#include <QByteArray>
#include <QString>

namespace kinsheet {

// The hex SHA-1 of the file's inode, size, status change time and its first and last 64 KiB.
// Empty when the file cannot be examined or read.
QByteArray FileFingerprint(const QString &path);

} // namespace kinsheet
