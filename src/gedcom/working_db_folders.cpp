// The folders around the working database: Fernhollow's data folder and the shell folders.
#include "working_db.h"

#include <QDir>
#include <QStandardPaths>

namespace kinsheet {

// ---- Folders -------------------------------------------------------------------------------

namespace {

QChar separatorOf(const QString &path)
{
    return path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char('/')) ? QLatin1Char('\\')
                                                                                : QLatin1Char('/');
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The registry value that names Fernhollow's data folder. This platform has no registry.
QString fernhollowRegistryValue()
{
    return {};
}

} // namespace

QString FolderFromRegistryValue(const QString &value, bool trailingSeparator)
{
    if (value.isEmpty() || !trailingSeparator || isSeparator(value.back()))
        return value;
    return value + separatorOf(value);
}

QString ParentFromRegistryValue(const QString &value, bool trailingSeparator)
{
    QString path = value;
    while (path.size() > 1 && isSeparator(path.back()))
        path.chop(1);
    qsizetype cut = path.size() - 1;
    while (cut >= 0 && !isSeparator(path[cut]))
        --cut;
    if (cut < 0)
        return {};
    QString parent = path.left(cut);
    // A root keeps its separator: the parent of C:\FH is C:\, of /fh it is /.
    if (parent.isEmpty() || (parent.size() == 2 && parent[1] == QLatin1Char(':')))
        return path.left(cut + 1);
    return trailingSeparator ? path.left(cut + 1) : parent;
}

QString FernhollowDatabaseFolder(bool trailingSeparator)
{
    return FolderFromRegistryValue(fernhollowRegistryValue(), trailingSeparator);
}

QString FernhollowParentFolder(bool trailingSeparator)
{
    return ParentFromRegistryValue(fernhollowRegistryValue(), trailingSeparator);
}

QString SpecialFolder(ShellFolder folder, const QString &name, bool create)
{
    const QString base = QStandardPaths::writableLocation(folder == ShellFolder::ApplicationData
                                                              ? QStandardPaths::GenericDataLocation
                                                              : QStandardPaths::DocumentsLocation);
    if (base.isEmpty())
        return {};
    QString path = QDir::cleanPath(base) + QLatin1Char('/');
    if (!name.isEmpty())
        path += name + QLatin1Char('/');
    if (create)
        QDir().mkpath(path);
    return path;
}

} // namespace kinsheet
