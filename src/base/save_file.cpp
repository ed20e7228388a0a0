#include "save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace kinsheet {

namespace {

// The device's reason, or the system's when the device has none: a write cut short by a full
// disk returns a short count without any error, and a failed close may leave none either.
QString reasonOf(const QFileDevice &file, int systemError)
{
    if (file.error() != QFileDevice::NoError && file.errorString() != QLatin1String("Unknown error"))
        return file.errorString();
    if (systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
    return file.errorString();
}

// Writes every byte, going on after a short write so that the next one gives the reason.
bool writeAll(QFileDevice &file, const QByteArray &bytes, QString &reason)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            reason = reasonOf(file, errno);
            return false;
        }
        done += n;
    }
    return true;
}

bool writeStraight(const QString &path, const QByteArray &bytes, QString &reason)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
        return false;
    }
    if (!writeAll(file, bytes, reason))
        return false;
    errno = 0;
    if (!file.flush()) {
        reason = reasonOf(file, errno);
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        reason = reasonOf(file, 0);
        return false;
    }
    return true;
}

bool writeAtomically(const QString &path, const QByteArray &bytes, FileAccess access,
                     QString &reason)
{
    QSaveFile file(path);
    // Unbuffered: a buffered save file that meets a full disk while flushing drops the rest
    // without an error and commits the cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
        return false;
    }
    // Set on the temporary file before anything is in it.
    if (access == FileAccess::Private
        && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!writeAll(file, bytes, reason)) {
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (file.commit())
        return true;
    reason = reasonOf(file, errno);
    return false;
}

} // namespace

bool SaveFileBytes(const QString &path, const QByteArray &bytes, QString *error,
                   FileAccess access)
{
    const QFileInfo info(path);
    // Renaming a temporary file over a device would put a plain file in the device's place.
    const bool special = info.exists() && !info.isFile() && !info.isDir();
    QString reason;
    const bool ok
        = special ? writeStraight(path, bytes, reason) : writeAtomically(path, bytes, access, reason);
    if (!ok && reason.isEmpty())
        reason = QStringLiteral("The file %1 could not be written.").arg(path);
    if (!ok && error)
        *error = reason;
    return ok;
}

} // namespace kinsheet
