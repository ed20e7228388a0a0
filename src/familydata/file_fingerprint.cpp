#include "familydata/file_fingerprint.h"

#include <QCryptographicHash>
#include <QFile>

#include <sys/stat.h>

namespace kinsheet {

namespace {

constexpr qint64 kSampleBytes = 64 * 1024;

bool addSample(QCryptographicHash &hash, QFile &file, qint64 at, qint64 length)
{
    if (!file.seek(at))
        return false;
    const QByteArray bytes = file.read(length);
    if (bytes.size() != length)
        return false;
    hash.addData(bytes);
    return true;
}

} // namespace

QByteArray FileFingerprint(const QString &path)
{
    const QByteArray local = QFile::encodeName(path);
    struct stat st;
    if (::stat(local.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The status change time moves with every write and with every change of the times, so a
    // file put back with its old modification time still shows as changed.
    const qint64 identity[] = {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
                               qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec)};
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(identity), sizeof identity));
    const qint64 size = st.st_size;
    const qint64 head = std::min(size, kSampleBytes);
    if (!addSample(hash, file, 0, head))
        return {};
    if (size > head) {
        const qint64 tailStart = std::max(head, size - kSampleBytes);
        if (!addSample(hash, file, tailStart, size - tailStart))
            return {};
    }
    return hash.result().toHex();
}

} // namespace kinsheet
