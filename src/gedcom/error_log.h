// The error log of a GEDCOM import ("GedErr.txt"): a header naming the file, each problem
// under the record and the line it was found in, additional data, and the closing count.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace kinsheet {

constexpr const char *kErrorLogName = "GedErr.txt";

// The log is rewritten at the start of each import and appended to as the import goes, so
// that a log cut short still shows every problem found until then. Lines of the GEDCOM file
// are Windows-1252 or UTF-8 bytes; the log is written as UTF-8 text. Without an open file the log
// still counts its errors.
class GedcomErrorLog
{
public:
    GedcomErrorLog() = default;
    ~GedcomErrorLog();
    GedcomErrorLog(const GedcomErrorLog &) = delete;
    GedcomErrorLog &operator=(const GedcomErrorLog &) = delete;

    // Rewrites the log at logPath with the header for the GEDCOM file gedcomPath and sets the
    // error count to 0. False when the file cannot be written (errors are still counted).
    bool Begin(const QString &logPath, const QString &gedcomPath);

    // The last level-0 line read: it heads the next entry, once.
    void SetRecordLine(QByteArrayView line);
    // Whether the lines given are UTF-8 rather than Windows-1252.
    void SetUtf8Lines(bool utf8) { m_utf8Lines = utf8; }
    const QByteArray &RecordLine() const { return m_recordLine; }

    // A problem found in currentLine; counted.
    void LogError(QByteArrayView currentLine, const QString &message);
    // A problem found after reading (a pointer that leads nowhere, a link removed); counted.
    void LogCheckError(const QString &message);
    // A piece of the file that the import keeps nowhere else; not counted.
    void LogAdditionalData(const QString &text);

    // The endings: "*** Aborted by user", or the dashes and the number of errors found.
    void WriteBlankLine();
    void WriteAbortedByUser();
    void WriteErrorTotal();

    // Flushes and closes; false when anything could not be written.
    bool Close();

    int ErrorsFound() const { return m_errors; }
    bool IsOpen() const { return m_file.isOpen(); }

private:
    void writeRecordLineOnce();
    void writeLine(const QString &text);
    void writeLine(QByteArrayView prefix, QByteArrayView lineBytes);

    QFile m_file;
    QByteArray m_recordLine;
    bool m_recordLineWritten = true; // nothing to write before the first record
    bool m_writeFailed = false;
    bool m_utf8Lines = false;
    int m_errors = 0;
};

} // namespace kinsheet
