// Writing a finished file in one piece.
#pragma once

#include <QByteArray>
#include <QString>

namespace kinsheet {

// Writes bytes to path. A regular file (or a new one) is replaced atomically through a temporary
// file beside it, so a failure leaves the old file as it was. A device or a pipe (/dev/stdout, a
// FIFO) cannot be replaced: it is written straight into. Every write, the flush and the close are
// checked; false with the reason in *error when any of them fails.
enum class FileAccess {
    Shared, // a new file gets the modes the umask allows; a replaced one keeps its own
    Private, // readable by the user alone (0600): the program's own files holding family data
};
bool SaveFileBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                   FileAccess access = FileAccess::Shared);

} // namespace kinsheet
