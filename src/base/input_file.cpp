#include "input_file.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kinsheet {

namespace {

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe (FIFO)");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

QString notRegularText(const QString &path, mode_t mode)
{
    return QStringLiteral("%1 is not a regular file: it is %2, which cannot be read as a file.")
        .arg(QDir::toNativeSeparators(path), kindOf(mode));
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

QString NotRegularFileReason(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    return notRegularText(path, info.st_mode);
}

bool OpenInputFile(const QString &path, QFile &file, QString *error)
{
    // O_NONBLOCK only so that opening a pipe returns at once; the descriptor is checked with
    // fstat, so a file swapped for a device after a check by name is refused all the same.
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(error,
                    QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                 QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const mode_t mode = info.st_mode;
        ::close(fd);
        return fail(error, notRegularText(path, mode));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, file.errorString());
    }
    return true;
}

bool ReadInputFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error,
                   const QString &tooLargeText)
{
    bytes.clear();
    QFile file;
    if (!OpenInputFile(path, file, error))
        return false;
    const QString tooLarge = tooLargeText.isEmpty()
        ? QStringLiteral("%1 is too large to be read.").arg(QDir::toNativeSeparators(path))
        : tooLargeText;
    const qint64 size = file.size();
    if (size > maxBytes)
        return fail(error, tooLarge);
    // One byte more than the file's size tells a file that grew while it was read; the buffer is
    // never larger than the bound.
    bytes = file.read(size + 1);
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return fail(error, file.errorString());
    }
    if (bytes.size() > maxBytes) {
        bytes.clear();
        return fail(error, tooLarge);
    }
    if (bytes.size() > size) {
        bytes.clear();
        return fail(
            error,
            QStringLiteral("%1 changed while it was read.").arg(QDir::toNativeSeparators(path)));
    }
    return true;
}

} // namespace kinsheet
