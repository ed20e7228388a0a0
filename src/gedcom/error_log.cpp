// The log goes through QFile's own buffer; each entry is a few short lines, so an import with
// many problems writes in large blocks all the same.
#include "error_log.h"

#include "base/private_files.h"
#include "base/win1252.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace kinsheet {

namespace {

// Writes an import log as indented text through one QFile. Begin must come first to open the file;
// SetRecordLine then only stores each record's line, and the first LogError or LogAdditionalData
// after it writes that line out. Both writeLine overloads end in the QString one, which notes a
// short write in m_writeFailed for Close to report.
const char kDashes[] = "---------------------";

} // namespace

GedcomErrorLog::~GedcomErrorLog()
{
    Close();
}

bool GedcomErrorLog::Begin(const QString &logPath, const QString &gedcomPath)
{
    Close();
    m_errors = 0;
    m_recordLine.clear();
    m_recordLineWritten = true;
    m_writeFailed = false;
    m_file.setFileName(logPath);
    // The log quotes the family data it could not read: the user's alone.
    if (!KeepFilePrivate(logPath))
        return false;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    const QString shown = QDir::toNativeSeparators(QFileInfo(gedcomPath).absoluteFilePath());
    writeLine(QStringLiteral("Importing GEDCOM file ") + shown);
    writeLine(QString::fromLatin1(kDashes));
    writeLine(QString());
    return !m_writeFailed;
}

void GedcomErrorLog::SetRecordLine(QByteArrayView line)
{
    // Kept in the same buffer from record to record: most records have no entry at all.
    m_recordLine.resize(line.size());
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (!line.isEmpty())
        std::memcpy(m_recordLine.data(), line.data(), size_t(line.size()));
    m_recordLineWritten = false;
}

// Indentation shows the nesting: "0 @I1@ INDI", then "  1 SEX Q", then "    *** " and the message.
void GedcomErrorLog::LogError(QByteArrayView currentLine, const QString &message)
{
    ++m_errors;
    writeRecordLineOnce();
    writeLine("  ", currentLine);
    writeLine(QStringLiteral("    *** ") + message);
}

void GedcomErrorLog::LogCheckError(const QString &message)
{
    // Leaves the stored record line unwritten, since the last record read need not be the one at
    // fault.
    ++m_errors;
    writeLine(QStringLiteral("    *** ") + message);
}

void GedcomErrorLog::LogAdditionalData(const QString &text)
{
    writeRecordLineOnce();
    writeLine(QStringLiteral("    ") + text);
}

void GedcomErrorLog::WriteBlankLine()
{
    writeLine(QString());
}

void GedcomErrorLog::WriteAbortedByUser()
{
    writeLine(QString());
    writeLine(QStringLiteral("*** Aborted by user"));
}

void GedcomErrorLog::WriteErrorTotal()
{
    writeLine(QString());
    writeLine(QString::fromLatin1(kDashes));
    writeLine(QString::number(m_errors) + QStringLiteral(" errors found"));
}

bool GedcomErrorLog::Close()
{
    if (!m_file.isOpen())
        return !m_writeFailed;
    // QFile::close ignores flush errors, so the buffered rest is flushed separately to catch a
    // full disk.
    if (!m_file.flush())
        m_writeFailed = true;
    m_file.close();
    return !m_writeFailed;
}

void GedcomErrorLog::writeRecordLineOnce()
{
    if (m_recordLineWritten)
        return;
    m_recordLineWritten = true;
    writeLine("", m_recordLine);
}

void GedcomErrorLog::writeLine(const QString &text)
{
    if (!m_file.isOpen())
        return;
    QByteArray bytes = text.toUtf8();
    bytes.append('\n');
    if (m_file.write(bytes) != bytes.size())
        m_writeFailed = true;
}

void GedcomErrorLog::writeLine(QByteArrayView prefix, QByteArrayView lineBytes)
{
    if (!m_file.isOpen())
        return;
    writeLine(QString::fromLatin1(prefix)
              + (m_utf8Lines ? QString::fromUtf8(lineBytes)
                             : DecodeWin1252(lineBytes.data(), lineBytes.size())));
}

} // namespace kinsheet
