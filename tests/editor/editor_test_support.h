// What the window tests share: per-user folders of a window's own under a temporary folder, and
// showing a window until its start-up has run.
#pragma once

#include "settings/folders.h"

#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

namespace kinsheet::test {

inline ProgramFolders FoldersIn(const QTemporaryDir &dir, const QString &grammarFile = QString())
{
    ProgramFolders f = ComputeFolders(false);
    const QString root = dir.path() + QLatin1Char('/');
    for (const char *sub : {"data", "documents", "work", "shared"})
        QDir().mkpath(root + QLatin1String(sub));
    f.DataFolder = root + QStringLiteral("data/");
    f.DocumentsFolder = root + QStringLiteral("documents/");
    f.TempFolder = root + QStringLiteral("work/Kinsheet_Temp");
    f.OptionsFile = f.DataFolder + QStringLiteral("Kinsheet.ini");
    f.SharedOptionsFile = root + QStringLiteral("shared/Kinsheet.ini");
    f.DefaultProfile = f.DataFolder + QStringLiteral("Default.ksp");
    f.ErrorLog = f.DocumentsFolder + QStringLiteral("GedErr.txt");
    if (!grammarFile.isEmpty())
        f.GrammarFile = grammarFile;
    return f;
}

// Shows the window at the size given and waits for the start-up at its first paint.
template<typename Window>
bool ShowAndStart(Window &window, QSize size)
{
    window.resize(size);
    window.show();
    return QTest::qWaitForWindowExposed(&window) && QTest::qWaitFor([&] { return window.StartupDone(); }, 5000);
}

} // namespace kinsheet::test
