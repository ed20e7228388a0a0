// The program's own files hold family data: its folders are made for the user alone (0700) and
// its files readable by the user alone (0600), whatever the umask.
#pragma once

#include <QString>

namespace kinsheet {

// Makes path and the folders above it that are missing, each new one 0700; folders that exist
// keep their modes. False with the system's reason in *error when a folder cannot be made.
bool MakePrivateFolder(const QString &path, QString *error = nullptr);

// Makes path an empty file of mode 0600 when it is missing, and narrows an existing regular file
// to 0600 (a file written by an older version could be readable by all). False when neither can
// be done.
bool KeepFilePrivate(const QString &path, QString *error = nullptr);

} // namespace kinsheet
