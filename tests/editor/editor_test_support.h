// What the window tests share: per-user folders of a window's own under a temporary folder, and
// showing a window until its start-up has run.
#pragma once

#include "settings/folders.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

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

// Runs open while answering the first modal dialog of type Dialog it shows with answer; true when
// one was answered.
template<typename Dialog>
bool AnswerDialog(const std::function<void()> &open, const std::function<void(Dialog &)> &answer)
{
    QObject guard; // ends the polling with the function
    bool answered = false;
    std::function<void()> poll = [&] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            answer(*dialog);
            answered = true;
            return;
        }
        QTimer::singleShot(20, &guard, poll);
    };
    QTimer::singleShot(0, &guard, poll);
    open();
    return answered;
}

} // namespace kinsheet::test
