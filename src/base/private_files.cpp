/*
 * Creates folders and files that are closed to other users, working through POSIX calls so that
 * the mode is given at the moment of creation and there is no interval with wider rights. Folders
 * are made one level at a time from the root, while a file is opened once and then examined and
 * narrowed through the same descriptor. Both paths report failure by returning false and, if the
 * caller passed a string, filling it with the path concerned and the system's reason. The file
 * part does not create folders, so a missing parent folder has to be made first.
 */
#include "private_files.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kinsheet {

namespace {

// Takes the error number as an argument because errno may be overwritten by later calls. The
// system's text comes in the locale's encoding and is copied into the QString, so a later strerror
// call cannot change it.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Tries mkdir on every level instead of testing first, so a folder that another process makes in
// the meantime simply counts as existing. A failure further down leaves the folders already made
// in place.
bool MakePrivateFolder(const QString &path, QString *error)
{
    // QDir takes an empty path for the current directory, so without this test the call would
    // succeed without having made anything.
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("no folder was given");
        return false;
    }
    // Resolves a relative path against the current directory and removes "." and ".." from the
    // text, so that no such part reaches mkdir. With /home/u as current directory, "a/../kin//x"
    // becomes /home/u/kin/x.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // The leading slash would give an empty first part, which is skipped here and put back in the
    // loop. For "/" alone no parts remain, and the function returns true at once.
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at;
    for (const QString &part : parts) {
        at += QLatin1Char('/') + part;
        const QByteArray local = QFile::encodeName(at);
        // The umask can only take bits away from 0700, so it can never open the folder to others.
        if (::mkdir(local.constData(), 0700) == 0)
            continue;
        // Saved at once, because the stat call below may set errno anew.
        const int why = errno;
        struct stat st;
        // EEXIST says only that the name is taken, perhaps by a file. stat follows symbolic links,
        // so a link to a folder is accepted as a folder.
        if (why == EEXIST && ::stat(local.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        // A name taken by something other than a folder is reported as ENOTDIR, since "file
        // exists" would not tell the user what is in the way.
        if (error)
            *error = QStringLiteral("%1: %2").arg(at, systemReason(why == EEXIST ? ENOTDIR : why));
        return false;
    }
    return true;
}

// Works on one descriptor throughout, so the file that is checked is also the one that is changed,
// even if the path is renamed meanwhile. Existing contents stay as they are, because the file is
// opened for reading and without O_TRUNC.
bool KeepFilePrivate(const QString &path, QString *error)
{
    const QByteArray local = QFile::encodeName(path);
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, so the
    // link's target is never changed; links in the folders above are still followed. O_NONBLOCK
    // keeps the open from waiting for a writer when the path is a FIFO. O_CLOEXEC keeps the
    // descriptor out of programs started meanwhile. The mode 0600 applies only when this call
    // creates the file.
    const int fd = ::open(local.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, systemReason(errno));
        return false;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    // Masking with 0700 keeps the owner's own bits and drops the rest: 0644 becomes 0600, 0755
    // becomes 0700 and 0440 becomes 0400. A file without group or other bits, such as one just
    // created, needs no change. Devices, FIFOs and folders keep their modes and still give true.
    if (ok && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
        ok = ::fchmod(fd, st.st_mode & 0700) == 0;
    // Read before close, which may set errno itself. The value means something only when ok is
    // false.
    const int why = errno;
    ::close(fd);
    // On success *error is left untouched and may still hold older text, so callers must go by the
    // return value.
    if (!ok && error)
        *error = QStringLiteral("%1: %2").arg(path, systemReason(why));
    return ok;
}

} // namespace kinsheet
