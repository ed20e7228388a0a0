// What a file dialog's answer becomes: the final path and format of a file to write from the name
// typed and the filter chosen, and the folder a dialog starts in.
#pragma once

#include <QString>
#include <QStringList>

namespace kinsheet {

// A save dialog's answer: the name typed or picked (empty when cancelled) and the filter in force
// ("Kinsheet charts (*.ksc)"); without a filter the dialog's first one counts.
struct SaveFileChoice
{
    SaveFileChoice(QString name = {}, QString filter = {})
        : Name(std::move(name))
        , Filter(std::move(filter))
    {
    }
    QString Name;
    QString Filter;
};

struct SaveTarget
{
    QString Path; // empty: nothing to write
    QString Format; // the extension of the format to write, lower case, without the dot
    bool operator==(const SaveTarget &) const = default;
};

// The first extension a filter names ("emf" of "Windows metafiles (*.emf)"); empty for a filter
// of all files.
QString FilterExtension(const QString &filter);

// A name whose extension is one of the filters' is written in that format. Any other name is
// written in the chosen filter's format (the first filter's when the chosen one names none), and
// gets that extension when it has none, so that the open dialogs list the file again.
SaveTarget ResolveSaveTarget(const SaveFileChoice &choice, const QStringList &filters);

// The user's documents folder, or the home folder when there is none.
QString UserDocumentsFolder();

// The folder a file dialog starts in: the remembered one while it exists, else the fallback
// when it exists, else the user's documents folder. Never the program's own folder, which
// holds nothing of the user's.
QString DialogStartFolder(const QString &remembered, const QString &fallback = {});

// The folder to remember after a file was chosen in it.
QString FolderOfFile(const QString &path);

} // namespace kinsheet
