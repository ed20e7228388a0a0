// kinsheet: the family-tree chart editor.
#include "editor_window.h"
#include "base/sqlite_setup.h"
#include "splash.h"

#include "settings/folders.h"

#include <QApplication>
#include <QMessageBox>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Start-up follows a fixed order: SQLite first, then a help or version request answered with a
// plain QCoreApplication, then the display check, and only then the QApplication. The computed
// folders serve the splash test, the editor window and the closing warning alike. The editor is
// built while the splash, if wanted, is on screen, and its window appears once the splash has
// closed.
void describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Kinsheet draws family-tree charts."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A chart (.ksc) to open, or a GEDCOM (.ged) or "
                                                "Legacy family file (.fdb) to build a chart from "
                                                "after asking which; paths or file:// URLs, each "
                                                "further file in a window of its own. Or: "
                                                "-d|-a|-w [-o] [-pN] FILE.ged to import a GEDCOM "
                                                "file as a descendant, ancestral or wheel chart "
                                                "rooted at person N (-o shows the import "
                                                "dialogs)."),
                                 QStringLiteral("[file...]"));
}

// Works on the raw arguments because the answer decides which application object main builds. Only
// whole arguments match, at any place after the program name: "-v" counts, "-v1" does not.
bool wantsOnlyText(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char *flag : {"--help", "-h", "--version", "-v", "--help-all"}) {
            if (std::strcmp(argv[i], flag) == 0)
                return true;
        }
    }
    return false;
}

// One non-empty variable is enough. QT_QPA_PLATFORM counts too, since a platform such as offscreen
// needs neither display server.
bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char **argv)
{
    kinsheet::PrepareSqlite();
    if (wantsOnlyText(argc, argv)) {
        // Help and version need no window system.
        QCoreApplication app(argc, argv);
        // The version text is made from these two values, so they must be set before process()
        // runs.
        QCoreApplication::setApplicationName(QStringLiteral("Kinsheet"));
        QCoreApplication::setApplicationVersion(QStringLiteral(KINSHEET_VERSION));
        QCommandLineParser parser;
        describeOptions(parser);
        // process() prints the requested text and ends the program itself.
        parser.process(app);
        return 0;
    }
    // Must stay above the QApplication, which aborts the process when it cannot reach a display;
    // here the user gets a message and exit status 1 instead.
    if (!haveDisplay()) {
        std::fputs("kinsheet: no graphical display was found (DISPLAY and WAYLAND_DISPLAY are not "
                   "set). Start it from a desktop session, or use kinsheet-cli for work without "
                   "a display.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kinsheet"));
    QApplication::setApplicationVersion(QStringLiteral(KINSHEET_VERSION));
    // The desktop matches the window to the menu entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kinsheet.Kinsheet"));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kinsheet")));
    // The chart options (-d, -a, -w, -o, -p) are the window's to read.
    const QStringList arguments = app.arguments().mid(1);
    kinsheet::ProgramFolders folders = kinsheet::ComputeFolders(true);
    std::unique_ptr<kinsheet::TSplashForm> splash;
    if (kinsheet::TSplashForm::WantedBy(folders.OptionsFile)) {
        splash = std::make_unique<kinsheet::TSplashForm>(true);
        splash->show();
    }
    kinsheet::EditorWindow editor(folders, arguments);
    kinsheet::TMainForm &window = editor.Form();
    if (splash) {
        // The main event loop is not running yet, so this local one lets the splash repaint and
        // its check box react until the timer quits it. The time counts from here, after the
        // editor was built.
        QEventLoop wait;
        QTimer::singleShot(kinsheet::TSplashForm::ShowMilliseconds, &wait, &QEventLoop::quit);
        wait.exec();
        // The check box is read before the form closes, and its state is handed to the window.
        window.SetSplashShown(splash->showChecked());
        splash->close();
    }
    window.ShowAsPlaced();
    // A folder problem does not stop the program: the warning comes over the visible window, and
    // work goes on once it is answered.
    if (!folders.Problem.isEmpty())
        QMessageBox::warning(&window, QStringLiteral("Kinsheet"),
                             folders.Problem
                                 + QStringLiteral("\n\nSettings, import profiles and imported "
                                                  "GEDCOM files cannot be kept until it can be "
                                                  "created."));
    return app.exec();
}
