// kinsheet: the family-tree chart editor.
#include "chart_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstring>

namespace {

void describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Kinsheet draws family-tree charts."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("chart"),
                                 QStringLiteral("A chart file (.ksc) to open."),
                                 QStringLiteral("[chart]"));
}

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

bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char **argv)
{
    if (wantsOnlyText(argc, argv)) {
        // Help and version need no window system.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Kinsheet"));
        QCoreApplication::setApplicationVersion(QStringLiteral("4.3.0"));
        QCommandLineParser parser;
        describeOptions(parser);
        parser.process(app);
        return 0;
    }
    if (!haveDisplay()) {
        std::fputs("kinsheet: no graphical display was found (DISPLAY and WAYLAND_DISPLAY are not "
                   "set). Start it from a desktop session, or use kinsheet-cli for work without "
                   "a display.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kinsheet"));
    QApplication::setApplicationVersion(QStringLiteral("4.3.0"));
    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(app);
    kinsheet::ChartWindow window;
    window.show();
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty())
        window.openChart(files.first());
    return app.exec();
}
