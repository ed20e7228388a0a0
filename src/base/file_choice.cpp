// File names from save dialogs, and start folders.
#include "file_choice.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kinsheet {

// The pattern wants a letter, digit or underscore right after "*.", so "*.*" gives an empty
// string, and "Images (*.PNG *.jpg)" gives only "png".
QString FilterExtension(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

SaveTarget ResolveSaveTarget(const SaveFileChoice &choice, const QStringList &filters)
{
    const QString name = choice.Name.trimmed();
    // A name ending in a slash has no file part and gives the same empty target as a cancelled
    // dialog.
    if (name.isEmpty() || QFileInfo(name).fileName().isEmpty())
        return {};
    const QString typed = QFileInfo(name).suffix().toLower();
    if (!typed.isEmpty()) {
        for (const QString &filter : filters) {
            if (FilterExtension(filter) == typed)
                return {name, typed};
        }
    }
    QString format = FilterExtension(choice.Filter);
    if (format.isEmpty() && !filters.isEmpty())
        format = FilterExtension(filters.front());
    // An unlisted extension stays in the name while the format comes from the filter: "tree.v2"
    // with "*.ksc" gives the path "tree.v2" and the format "ksc".
    if (!typed.isEmpty() || format.isEmpty())
        return {name, format};
    // "chart." has no extension either: its dot is kept as the separator.
    return {name.endsWith(QLatin1Char('.')) ? name + format : name + QLatin1Char('.') + format,
            format};
}

QString UserDocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can report a documents location that does not exist, hence the check on disk.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents);
    return QDir::homePath();
}

QString DialogStartFolder(const QString &remembered, const QString &fallback)
{
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return QDir::cleanPath(remembered);
    if (!fallback.isEmpty() && QFileInfo(fallback).isDir())
        return QDir::cleanPath(fallback);
    return UserDocumentsFolder();
}

QString FolderOfFile(const QString &path)
{
    // A relative path is resolved against the current directory, so the remembered folder does not
    // depend on later changes to it.
    return QFileInfo(path).absolutePath();
}

} // namespace kinsheet
