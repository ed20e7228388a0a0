// kinsheet-helpshots: makes the pictures of the help pages from the program's own window and
// dialogs. Run by scripts/help-screenshots.sh, which gives it a virtual display.
#include "help_shots.h"

#include "document/chart_file.h"
#include "editor/mainwindow/main_form.h"
#include "editor_window.h"
#include "output/page_grid.h"
#include "settings/folders.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <cstdio>

using namespace kinsheet;

namespace {

// Private per-user folders, so that the pictures show the program as it first starts.
ProgramFolders privateFolders(const QTemporaryDir &dir)
{
    // Fields not set below keep their computed values.
    ProgramFolders f = ComputeFolders(false);
    const QString root = dir.path() + QLatin1Char('/');
    // The folders lie inside the temporary directory and go away with it. mkpath also makes the
    // parents, such as Documents.
    for (const char *sub : {"data", "Documents/Kinsheet", "work", "shared"})
        QDir().mkpath(root + QLatin1String(sub));
    // The closing slash is needed: file names are appended directly to this folder and to
    // DocumentsFolder.
    f.DataFolder = root + QStringLiteral("data/");
    f.DocumentsFolder = root + QStringLiteral("Documents/Kinsheet/");
    f.TempFolder = root + QStringLiteral("work/Kinsheet_Temp");
    f.OptionsFile = f.DataFolder + QStringLiteral("Kinsheet.ini");
    f.SharedOptionsFile = root + QStringLiteral("shared/Kinsheet.ini");
    f.DefaultProfile = f.DataFolder + QStringLiteral("Default.ksp");
    f.ErrorLog = f.DocumentsFolder + QStringLiteral("GedErr.txt");
    // Has to be on disk before the editor window is made from these folders.
    QFile options(f.OptionsFile);
    if (options.open(QIODevice::WriteOnly))
        options.write("[Prefs]\nSplash=N\n[Window]\nMaximized=N\n");
    return f;
}

bool waitForStart(TMainForm &form)
{
    QElapsedTimer timer;
    timer.start();
    // main never enters the application's own event loop, so events are handled here, in turns of
    // up to 20 ms, for at most ten seconds.
    while (!form.StartupDone() && timer.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked again, so that a start which finishes in the last turn still counts.
    return form.StartupDone();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A fixed style, so that the pictures do not depend on the desktop they are made on.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes the pictures of the help pages from the program's dialogs."));
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("chart"), QStringLiteral("The chart shown."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("family"), QStringLiteral("A Legacy family file."),
                      QStringLiteral("file")});
    parser.addOption(
        {QStringLiteral("gedcom"), QStringLiteral("A GEDCOM file."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("width"),
                      QStringLiteral("The widest a picture may be (default 600)."),
                      QStringLiteral("pixels"), QStringLiteral("600")});
    parser.addOption({QStringLiteral("list"), QStringLiteral("Lists the pictures and stops.")});
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where to write."));
    parser.addPositionalArgument(QStringLiteral("names"), QStringLiteral("Only these pictures."),
                                 QStringLiteral("[names...]"));
    // Ends the program itself on --help or a bad option.
    parser.process(app);
    // Handled before the folder is asked for and before a window is made, so --list works alone.
    if (parser.isSet(QStringLiteral("list"))) {
        for (const HelpShot &shot : HelpShots())
            std::printf("%s\n", shot.name);
        return 0;
    }
    QStringList names = parser.positionalArguments();
    if (names.isEmpty())
        parser.showHelp(2);
    // What remains in names picks the shots; with nothing left, all are taken.
    const QString folder = names.takeFirst();
    QDir().mkpath(folder);

    // Declared before the editor and so destroyed after it: the private folders exist as long as
    // the window does.
    QTemporaryDir dir;
    QStringList arguments;
    if (parser.isSet(QStringLiteral("chart")))
        arguments << parser.value(QStringLiteral("chart"));
    EditorWindow editor(privateFolders(dir), arguments);
    TMainForm &form = editor.Form();
    form.resize(1000, 680);
    form.show();
    // The commands below act on the open chart, so they have to wait until the start is done.
    if (!waitForStart(form)) {
        std::fprintf(stderr, "kinsheet-helpshots: the window did not start\n");
        return 1;
    }
    // A step to undo for the undo history, and every page chosen for the export dialogs; nothing
    // selected, so that the chart shows as it is.
    form.Action(Command::SelectAll)->trigger();
    form.Action(Command::Delete)->trigger();
    // Brings back what Delete took, so the chart is whole again while the history has its step.
    form.Action(Command::Undo)->trigger();
    SelectAllPages(form.Document().Settings, form.Document().Elements());
    form.SelectionState().DeselectAll();
    // The selection was changed directly and not through a command, so the commands are brought up
    // to date here.
    form.UpdateCommands();
    form.InvalidateDrawingArea();

    // The session refers to the editor and does not own it. An option left out gives an empty
    // path.
    ShotSession session {editor, parser.value(QStringLiteral("family")),
                         parser.value(QStringLiteral("gedcom"))};
    const QStringList missing
        = TakeHelpShots(session, folder, names, parser.value(QStringLiteral("width")).toInt());
    for (const QString &name : missing)
        std::fprintf(stderr, "kinsheet-helpshots: no picture of %s\n", qPrintable(name));
    // One missing picture is enough for status 1, though the others have been written. A name that
    // is no shot counts as missing too.
    return missing.isEmpty() ? 0 : 1;
}
