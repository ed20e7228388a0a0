// Opening the files the program reads as input: only regular files are read, and never more than
// the reader is prepared to hold.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kinsheet {

// Opens path for reading into file. A device, a named pipe, a socket or a folder is refused
// before a single byte is read (opening a pipe does not wait for a writer either), so that
// /dev/zero cannot fill the memory and a FIFO cannot hang the program. False with the reason in
// *error.
bool OpenInputFile(const QString &path, QFile &file, QString *error = nullptr);

// Reads the whole of a regular file of at most maxBytes bytes. A file that is (or grows) larger
// is refused with tooLargeText as the reason (a default one when empty), and nothing past
// maxBytes is ever read.
bool ReadInputFile(const QString &path, qint64 maxBytes, QByteArray &bytes,
                   QString *error = nullptr, const QString &tooLargeText = QString());

// The reason given for a path that exists but is not a regular file, or empty when it is one
// (or does not exist).
QString NotRegularFileReason(const QString &path);

} // namespace kinsheet
