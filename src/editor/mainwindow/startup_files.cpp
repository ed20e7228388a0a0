// Command line, dropped files and recent files.
#include "startup_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace kinsheet {

namespace {

bool HasSuffix(const QString &path, QLatin1String suffix)
{
    return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0;
}

// The first bytes of the kinds of file the program opens: a chart (the length of its marker,
// then the marker; the first generation of charts has its own at offset 2), a GEDCOM file (after
// an optional byte-order mark) and the Jet database of a Legacy family file.
OpenedFileKind KindByContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return OpenedFileKind::Unknown;
    QByteArray head = file.read(64);
    if (head.mid(4, 18) == "##Kinsheet2_Data##" || head.mid(2, 17) == "##Kinsheet_Data##")
        return OpenedFileKind::Chart;
    if (head.startsWith(QByteArrayLiteral("\x00\x01\x00\x00Standard Jet DB")))
        return OpenedFileKind::FamilyFile;
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    if (head.startsWith("0 HEAD"))
        return OpenedFileKind::Gedcom;
    return OpenedFileKind::Unknown;
}

QString NoFileProblem(const QString &argument)
{
    return QStringLiteral("\"%1\" is neither the name of a file nor a file:// address, so "
                          "Kinsheet cannot open it.")
        .arg(argument);
}

QString UnknownKindProblem(const QString &file)
{
    return QStringLiteral("Kinsheet cannot open \"%1\": it is not a Kinsheet chart (.ksc), a "
                          "GEDCOM file (.ged) or a Legacy family file (.fdb).")
        .arg(QDir::toNativeSeparators(file));
}

// The files named from the first parameter on; options after them are ignored.
StartupRequest FilesRequest(const QStringList &arguments)
{
    StartupRequest r;
    QStringList files;
    for (const QString &argument : arguments) {
        if (argument.trimmed().isEmpty() || argument.trimmed().startsWith(QLatin1Char('-')))
            continue;
        const QString file = LocalFileOfArgument(argument);
        if (file.isEmpty()) {
            r.What = StartupRequest::Refuse;
            r.Problem = NoFileProblem(argument);
            return r;
        }
        files << file;
    }
    r.File = files.first();
    r.OtherFiles = files.mid(1);
    switch (ClassifyOpenedFile(r.File)) {
    case OpenedFileKind::Chart:
        r.What = StartupRequest::OpenChartFile;
        break;
    case OpenedFileKind::Gedcom:
    case OpenedFileKind::FamilyFile:
        r.What = StartupRequest::AskTreeKind;
        r.Interactive = true;
        break;
    case OpenedFileKind::Unknown:
        r.What = StartupRequest::Refuse;
        r.Problem = UnknownKindProblem(r.File);
        break;
    }
    return r;
}

} // namespace

QString LocalFileOfArgument(const QString &argument)
{
    if (argument.contains(QChar(0)))
        return {};
    // An address with a scheme of its own ("https://..."): not a file of this computer.
    static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    if (!argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return otherScheme.match(argument).hasMatch() ? QString() : argument;
    // Tolerant: file managers differ in what they encode (some leave blanks as they are).
    const QUrl url(argument, QUrl::TolerantMode);
    const QString host = url.host();
    if (!url.isValid() || !url.isLocalFile() || !(host.isEmpty() || host == u"localhost"))
        return {};
    QUrl local = url;
    local.setHost(QString());
    const QString file = local.toLocalFile();
    return file.isEmpty() || file.contains(QChar(0)) ? QString() : file;
}

OpenedFileKind ClassifyOpenedFile(const QString &path)
{
    if (HasSuffix(path, QLatin1String("ksc")))
        return OpenedFileKind::Chart;
    if (HasSuffix(path, QLatin1String("ged")))
        return OpenedFileKind::Gedcom;
    if (HasSuffix(path, QLatin1String("fdb")))
        return OpenedFileKind::FamilyFile;
    return KindByContent(path);
}

StartupRequest ParseCommandLine(const QStringList &arguments)
{
    StartupRequest r;
    if (arguments.isEmpty() || arguments.first().trimmed().isEmpty())
        return r;
    if (!arguments.first().trimmed().startsWith(QLatin1Char('-')))
        return FilesRequest(arguments);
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
            r.RootPerson = ok && n >= 0 ? n : -1;
        }
    }
    // The file name keeps its case: on this system it is part of the name. An option in last
    // place names no file.
    const QString file = arguments.last().trimmed();
    if (!kindGiven || file.startsWith(QLatin1Char('-')))
        return {};
    // Scripts may name it as the desktop does, by a file: URL.
    r.File = LocalFileOfArgument(file);
    if (r.File.isEmpty()) {
        StartupRequest refused;
        refused.What = StartupRequest::Refuse;
        refused.Problem = NoFileProblem(file);
        return refused;
    }
    r.What = StartupRequest::ImportGedcom;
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

RecentFileList::RecentFileList(const QStringList &files, Qt::CaseSensitivity cs)
    : m_case(cs)
{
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
