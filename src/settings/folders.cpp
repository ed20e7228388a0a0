// Folders after the XDG conventions through QStandardPaths.
#include "folders.h"

#include "base/private_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kinsheet {

namespace {

// Works out the paths of the program's folders and files and returns them in one struct.
// ComputeFolders takes the per-user bases from KINSHEET_HOME or, failing that, from
// QStandardPaths, and passes them through usable, which can create them and notes a failure. File
// names are then appended directly to the folders, so the folders must be settled first and end
// with a slash.
QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The folder, made (for the user alone) when asked. One that cannot be made is kept all the
// same, with the reason in problem: writing elsewhere behind the user's back would scatter
// family data in places nobody looks.
QString usable(const QString &folder, bool create, QString &problem)
{
    // Empty stays empty so that the caller can pick its fallback; adding a slash would turn it
    // into the root folder.
    if (folder.isEmpty())
        return {};
    QString why;
    // Creation is tried even after an earlier failure, but only the first reason is kept.
    if (create && !MakePrivateFolder(folder, &why) && problem.isEmpty())
        problem = QStringLiteral("The folder %1 could not be created: %2").arg(folder, why);
    return withSlash(QDir::cleanPath(folder));
}

QString programFolder()
{
    // Qt knows the executable's folder only once an application object exists; before that the
    // current folder stands in.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QDir::currentPath();
    return withSlash(dir);
}

QString programDataFolder(const QString &program)
{
    // Installed: <prefix>/bin/kinsheet with its data in <prefix>/share/kinsheet.
    const QString installed = QDir::cleanPath(program + QStringLiteral("../share/kinsheet"));
    // A program folder of /usr/bin/ gives /usr/share/kinsheet here; if that does not exist, the
    // data is looked for beside the executable.
    if (QDir(installed).exists())
        return withSlash(installed);
    return program;
}

} // namespace

ProgramFolders ComputeFolders(bool create)
{
    ProgramFolders f;
    f.ProgramFolder = programFolder();
    f.ProgramDataFolder = programDataFolder(f.ProgramFolder);
    f.HelpFolder = f.ProgramDataFolder + QStringLiteral("help/");

    // A variable set to nothing counts as unset.
    const QString home = qEnvironmentVariable("KINSHEET_HOME");
    QString config, data, documents;
    if (!home.isEmpty()) {
        config = home + QStringLiteral("/config");
        data = home + QStringLiteral("/data");
        documents = home + QStringLiteral("/documents");
        f.UserDocuments = withSlash(documents);
    } else {
        config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        f.UserDocuments = withSlash(docs.isEmpty() ? QDir::homePath() : docs);
        // An unknown base must stay empty, or the suffix alone would name a folder at the root.
        if (!config.isEmpty())
            config += QStringLiteral("/Kinsheet");
        if (!data.isEmpty())
            data += QStringLiteral("/Kinsheet");
        if (!docs.isEmpty())
            documents = docs + QStringLiteral("/Kinsheet");
    }
    f.DataFolder = usable(config, create, f.Problem);
    if (f.DataFolder.isEmpty()) // no home at all
        f.DataFolder = f.ProgramFolder;
    f.DocumentsFolder = usable(documents, create, f.Problem);
    if (f.DocumentsFolder.isEmpty())
        f.DocumentsFolder = f.ProgramFolder;
    const QString workBase = usable(data, create, f.Problem);
    // The data base serves only this path, which is not created here; without it the working
    // folder goes under DataFolder.
    f.TempFolder = (workBase.isEmpty() ? f.DataFolder : workBase) + QStringLiteral("Kinsheet_Temp");

    const QStringList systemConfig
        = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The user's own location comes first in Qt's list, so the last of several is a system one; a
    // single entry means none was given.
    const QString shared = systemConfig.size() > 1 ? systemConfig.last() : QStringLiteral("/etc/xdg");
    f.SharedOptionsFile = withSlash(shared) + QStringLiteral("Kinsheet/Kinsheet.ini");

    f.OptionsFile = f.DataFolder + QStringLiteral("Kinsheet.ini");
    f.DefaultProfile = f.DataFolder + QStringLiteral("Default.ksp");
    f.GrammarFile = f.ProgramDataFolder + QStringLiteral("GED55.GMR");
    f.ErrorLog = f.DocumentsFolder + QStringLiteral("GedErr.txt");
    f.EnglishLanguageFile = f.ProgramDataFolder + QStringLiteral("English_L.lng");
    f.GermanLanguageFile = f.ProgramDataFolder + QStringLiteral("German_L.lng");
    f.HelpIndex = f.HelpFolder + QStringLiteral("index.html");
    return f;
}

} // namespace kinsheet
