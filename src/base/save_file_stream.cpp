#include "save_file_stream.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace kinsheet {

namespace {

constexpr qint64 PieceBytes = 1 << 20;

// The device's reason, or the system's: a write cut short by a full disk may give none.
QString reasonOf(const QFileDevice &file, int systemError)
{
    if (file.error() != QFileDevice::NoError
        && file.errorString() != QLatin1String("Unknown error"))
        return file.errorString();
    if (systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
    return file.errorString();
}

} // namespace

SaveFileStream::SaveFileStream(const QString &path)
    : m_path(path)
{
}

SaveFileStream::~SaveFileStream()
{
    if (m_save)
        m_save->cancelWriting();
}

bool SaveFileStream::open()
{
    const QFileInfo info(m_path);
    // Renaming a temporary file over a device would put a plain file in the device's place.
    QFileDevice *file = nullptr;
    if (info.exists() && !info.isFile() && !info.isDir()) {
        m_device = std::make_unique<QFile>(m_path);
        file = m_device.get();
    } else {
        m_save = std::make_unique<QSaveFile>(m_path);
        file = m_save.get();
    }
    // Unbuffered: a buffered file that meets a full disk while flushing can drop the rest
    // without an error; the pieces are gathered here instead.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = file->errorString();
        m_save.reset();
        return false;
    }
    return true;
}

bool SaveFileStream::flushPending()
{
    QFileDevice *file = m_save ? static_cast<QFileDevice *>(m_save.get()) : m_device.get();
    if (!file) {
        m_error = QStringLiteral("The file %1 is not open.").arg(m_path);
        return false;
    }
    qint64 done = 0;
    while (done < m_pending.size()) {
        errno = 0;
        const qint64 n = file->write(m_pending.constData() + done, m_pending.size() - done);
        if (n <= 0) {
            m_error = reasonOf(*file, errno);
            if (m_error.isEmpty())
                m_error = QStringLiteral("The file %1 could not be written.").arg(m_path);
            return false;
        }
        done += n;
    }
    m_pending.clear();
    return true;
}

bool SaveFileStream::write(const char *data, qint64 size)
{
    if (failed())
        return false;
    m_pending.append(data, size);
    return m_pending.size() < PieceBytes || flushPending();
}

bool SaveFileStream::commit()
{
    if (failed() || !flushPending())
        return false;
    if (m_device) {
        errno = 0;
        m_device->close();
        if (m_device->error() != QFileDevice::NoError) {
            m_error = reasonOf(*m_device, errno);
            return false;
        }
        return true;
    }
    errno = 0;
    const bool committed = m_save->commit();
    if (!committed)
        m_error = reasonOf(*m_save, errno);
    m_save.reset();
    return committed;
}

} // namespace kinsheet
