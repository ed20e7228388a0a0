// Writing a file that is made piece by piece, too large to hold in memory whole, with the same
// promise as SaveFileBytes: a regular file is replaced only when every piece has been written
// (a temporary file beside it, renamed over it at the end), so a full disk leaves the old file.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QFile;
class QSaveFile;

namespace kinsheet {

class SaveFileStream
{
public:
    explicit SaveFileStream(const QString &path);
    ~SaveFileStream(); // an uncommitted file is thrown away
    SaveFileStream(const SaveFileStream &) = delete;
    SaveFileStream &operator=(const SaveFileStream &) = delete;

    // Opens the temporary file (or the device named, which cannot be replaced); false with the
    // reason when it cannot.
    bool open();
    // Appends bytes; they go to the disk in pieces of about a megabyte. After the first failure
    // every call is false and the reason stays the first one.
    bool write(const char *data, qint64 size);
    // Writes what is left and puts the file in place; false with the reason.
    bool commit();
    bool failed() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

private:
    bool flushPending();
    QString m_path;
    std::unique_ptr<QSaveFile> m_save;
    std::unique_ptr<QFile> m_device; // a pipe or a device, written straight into
    QByteArray m_pending;
    QString m_error;
};

} // namespace kinsheet
