// A zip archive of whole files, deflated with zlib (or stored when deflating does not help),
// written in one piece so that a failure leaves no half-written archive behind.
#pragma once

#include <QString>
#include <QStringList>

namespace kinsheet {

struct ZipEntry
{
    QString SourcePath; // the file whose bytes go in
    QString Name; // its name inside the archive ("/" between folders)
};

// Writes the entries to zipPath through a temporary file beside it, renamed over zipPath only
// when complete. Names are stored as UTF-8 with their modification times. False with the reason
// in *error when a file cannot be read, the archive would need the 64-bit extensions (4 GiB or
// 65,535 entries) or the write fails; an existing zipPath is then left as it was.
bool WriteZipArchive(const QString &zipPath, const QList<ZipEntry> &entries,
                     QString *error = nullptr);

} // namespace kinsheet
