// Command line, dropped files and recent files.
#include "startup_files.h"

#include <QFileInfo>

namespace kinsheet {

// Turns what reaches the program from outside into plain decisions for the caller: a command line
// becomes a StartupRequest, a dropped path a kind, and opened charts an ordered list. No file is
// opened or looked for here. The first parameter decides between a chart file and options: "-d
// -p12 tree.ged" gives an import of kind 0 with root person 12.
StartupRequest ParseCommandLine(const QStringList &arguments)
{
    StartupRequest r;
    if (arguments.isEmpty() || arguments.first().trimmed().isEmpty())
        return r;
    if (!arguments.first().trimmed().startsWith(QLatin1Char('-'))) {
        r.What = StartupRequest::OpenChartFile;
        r.File = arguments.first();
        return r;
    }
    bool kindGiven = false;
    for (const QString &argument : arguments) {
        const QString a = argument.trimmed().toLower();
        const QStringView head = QStringView(a).left(2);
        if (head == u"-d") {
            r.ChartKind = 0;
            kindGiven = true;
        } else if (head == u"-a") {
            r.ChartKind = 1;
            kindGiven = true;
        } else if (head == u"-w") {
            r.ChartKind = 2;
            kindGiven = true;
        } else if (head == u"-o") {
            r.Interactive = true;
        } else if (head == u"-p") {
            bool ok = false;
            const qint64 n = QStringView(a).mid(2).trimmed().toLongLong(&ok);
            // "-p12" gives 12; "-p", "-pabc" and "-p-3" give -1, which also replaces an earlier
            // number.
            r.RootPerson = ok && n >= 0 ? n : -1;
        }
    }
    // The file name keeps its case: on this system it is part of the name. An option in last
    // place names no file.
    const QString file = arguments.last().trimmed();
    // Returns a fresh request, so that options already read do not stay in a request for nothing.
    if (!kindGiven || file.startsWith(QLatin1Char('-')))
        return {};
    r.What = StartupRequest::ImportGedcom;
    r.File = file;
    return r;
}

DroppedFileKind ClassifyDroppedFile(const QString &path)
{
    // The suffix is the text after the last dot, so "tree.ged.png" is a picture, as is a name
    // without a dot.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("ged"), Qt::CaseInsensitive) == 0)
        return DroppedFileKind::Gedcom;
    if (suffix.compare(QLatin1String("ksc"), Qt::CaseInsensitive) == 0)
        return DroppedFileKind::Chart;
    return DroppedFileKind::Picture;
}

RecentFileList::RecentFileList(const QStringList &files, Qt::CaseSensitivity cs) : m_case(cs)
{
    // Read from the back because adding puts a path in front: c, b, a ends as a, b, c. Beyond six
    // paths the oldest drop out.
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        if (!it->isEmpty())
            CheckAddFileName(*it);
    }
}

qsizetype RecentFileList::indexOf(const QString &path) const
{
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if (m_files[i].compare(path, m_case) == 0)
            return i;
    }
    return -1;
}

void RecentFileList::CheckAddFileName(const QString &path)
{
    const qsizetype at = indexOf(path);
    if (at == 0)
        return;
    if (at > 0) {
        m_files.move(at, 0);
        return;
    }
    m_files.prepend(path);
    while (m_files.size() > MaxFiles)
        m_files.removeLast();
}

void RecentFileList::DeleteFileName(const QString &path)
{
    const qsizetype at = indexOf(path);
    if (at >= 0)
        m_files.removeAt(at);
}

QString RecentFileList::Caption(qsizetype index) const
{
    return QStringLiteral("&%1 %2").arg(index).arg(QFileInfo(m_files.value(index)).fileName());
}

} // namespace kinsheet
