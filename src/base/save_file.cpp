#include "save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kinsheet {

namespace {

bool writeStraight(const QString &path, const QByteArray &bytes, QString &reason)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
        return false;
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (!written)
        reason = file.errorString();
    file.close();
    if (written && file.error() != QFileDevice::NoError)
        reason = file.errorString();
    return written && file.error() == QFileDevice::NoError;
}

bool writeAtomically(const QString &path, const QByteArray &bytes, QString &reason)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    reason = file.errorString();
    if (file.isOpen())
        file.cancelWriting();
    return false;
}

} // namespace

bool SaveFileBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    // Renaming a temporary file over a device would put a plain file in the device's place.
    const bool special = info.exists() && !info.isFile() && !info.isDir();
    QString reason;
    const bool ok
        = special ? writeStraight(path, bytes, reason) : writeAtomically(path, bytes, reason);
    if (!ok && reason.isEmpty())
        reason = QStringLiteral("The file %1 could not be written.").arg(path);
    if (!ok && error)
        *error = reason;
    return ok;
}

} // namespace kinsheet
