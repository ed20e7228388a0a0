// kinsheet-cli: the headless Kinsheet, for scripts and tests.
#include "cli_chart_commands.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "base/sqlite_setup.h"
#include "cli_chart_commands.h"
#include "terminal_io.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <new>

using namespace kinsheet::cli;

static const char kUsage[]
    = "Usage: kinsheet-cli COMMAND [ARGS]\n"
      "\n"
      "Commands:\n"
      "  info FILE.ksc [--json]     describe a chart file; --json dumps every element\n"
      "  convert IN.ksc OUT.ksc     read a chart of any version and write it in the current one\n"
      "  render IN.ksc --png OUT.png [--zoom PERCENT|--dpi N] [--area x,y,w,h] [--no-images]\n"
      "         [--thin-lines]      draw a chart as the screen shows it, as a PNG of any size\n"
      "  settings [--json] [--write]\n"
      "                             where every file lives and the values the program will use;\n"
      "                             --write writes the options file back as the program does\n"
      "  family FILE.fdb [--json]   a family file's version, media folder and row counts\n"
      "  persons FILE.fdb [--sort rin|surname|firstnames|birthdate|birthplace] [--json]\n"
      "                             the person list of the chart options\n"
      "  person FILE.fdb IDIR [--json]\n"
      "                             one person's name, details, events and marriages, as the\n"
      "                             current templates write them\n"
      "  import FILE.ged [--first|--last] [--no-notes] [--no-error-data] [--no-text-dates]\n"
      "         [--no-spaced-conc] [--capitalise] [--code-page 437|850|860|863|865] [--json]\n"
      "                             import a GEDCOM file into the working database and show\n"
      "                             its statistics; persons and person read a .ged the same way\n"
      "  chart --kind descendant|ancestral|wheel --root IDIR [--generations N] [--horizontal]\n"
      "        [--align left|centre] [--boxed] [--no-group] [--no-join] [--no-events] "
      "[--pictures]\n"
      "        [--private] [--no-statistics] [--extra-width N] [--profile FILE.ksp]\n"
      "        SOURCE -o OUT.ksc [--png OUT.png]\n"
      "                             build a chart from a family file or a GEDCOM file\n"
      "  pdf IN.ksc OUT.pdf [--pages selected|all|C0,R0-C1,R1] [--paper NAME] [--landscape]\n"
      "      [--fit COLUMNSxROWS|--fit-width COLUMNS] [--overlap MM] [--cut-marks]\n"
      "      [--poster [--margin MM] [--force]]\n"
      "      [--title T] [--encrypt --user-password-file F --owner-password-file F] ...\n"
      "                             write the chart's pages as a PDF file (pdf --help: all "
      "options)\n"
      "  print IN.ksc [--printer NAME] [--copies N] [--collate] [--pages ...] [--to-pdf FILE]\n"
      "        [--fit COLUMNSxROWS|--fit-width COLUMNS] [--overlap MM] [--cut-marks]\n"
      "                             print the chart's pages\n"
      "  svg IN.ksc OUT.svg [--ids ID,...]\n"
      "                             the chart (or the top-level elements named) as SVG\n"
      "  emf IN.ksc OUT.emf [--ids ID,...]\n"
      "                             the same as an enhanced metafile\n"
      "  pack IN.ksc OUT.zip|OUT/ [--clear]\n"
      "                             prepare to send: the chart and the full-sized picture files\n"
      "                             it uses, as one zip archive or in a folder (--clear empties\n"
      "                             the folder first); the copy finds its pictures beside itself\n"
      "  update IN.ksc [-o OUT.ksc]\n"
      "                             regenerate every linked text from its family files; prints\n"
      "                             the texts changed and the files that failed (exit 1 then)\n"
      "  help                       show this text\n"
      "\n"
      "kinsheet-cli COMMAND --help shows the options of a command; kinsheet-cli --version the\n"
      "version. Every command takes --language en|de|da|no|sv: its texts, templates and date\n"
      "words in that language for this run instead of the options file's.\n"
      "\n"
      "Exit status: 0 success, 1 the command failed (the reason is on stderr), 2 wrong usage.\n";

namespace {

// A program for scripts, cron and ssh never opens a window, whatever platform the desktop
// session exported: the offscreen platform draws the same fonts and images without a display.
// Qt looks into XDG_RUNTIME_DIR while it starts and warns when it is not set; without a session
// there is none, so the program brings a private one of its own (mode 0700, removed at the end)
// rather than a shared folder under /tmp that another user could have made first.
std::unique_ptr<QTemporaryDir> prepareHeadlessEnvironment()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return nullptr;
    auto runtime = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                                   + QStringLiteral("/kinsheet-cli-XXXXXX"));
    if (!runtime->isValid())
        return nullptr;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    return runtime;
}

// Every command, by its name. The manual page and the shell completion are made from this list
// (through --list-commands) and each command's --help.
const struct
{
    const char *name;
    int (*run)(const QStringList &);
    const char *operation; // in the words of the out-of-memory message
} kCommands[] = {{"info", RunInfo, "describe the chart"},
                 {"convert", RunConvert, "convert the chart"},
                 {"render", RunRender, "draw the chart"},
                 {"family", RunFamily, "read the family file"},
                 {"persons", RunPersons, "list the persons"},
                 {"person", RunPerson, "describe the person"},
                 {"settings", RunSettings, "read the settings"},
                 {"import", RunImport, "import the GEDCOM file"},
                 {"chart", RunChart, "build the chart"},
                 {"svg", RunSvg, "export the chart as SVG"},
                 {"emf", RunEmf, "export the chart as a metafile"},
                 {"pdf", RunPdf, "write the PDF file"},
                 {"print", RunPrint, "print the chart"},
                 {"pack", RunPack, "prepare the chart to send"},
                 {"update", RunUpdate, "update the linked texts"}};

int runCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    QCommandLineOption list(QStringLiteral("list-commands"), QString());
    list.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, version, list});
    if (!parser.parse(arguments)) {
        PrintError(parser.errorText());
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    if (parser.isSet(version)) {
        PrintOut(QStringLiteral("kinsheet-cli " KINSHEET_VERSION "\n"));
        return ExitOk;
    }
    if (parser.isSet(list)) {
        for (const auto &c : kCommands)
            PrintOut(QString::fromLatin1(c.name) + QLatin1Char('\n'));
        return ExitOk;
    }
    QStringList args = parser.positionalArguments();
    if (parser.isSet(help) || (!args.isEmpty() && args.first() == QLatin1String("help"))) {
        PrintOut(QString::fromLatin1(kUsage));
        return ExitOk;
    }
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    const QString command = args.takeFirst();
    for (const auto &c : kCommands) {
        if (command != QLatin1String(c.name))
            continue;
        // Whatever ran out of memory ends here with the reason rather than as an abort; the
        // operations that can keep going (reading a chart, a build, an import) say so themselves.
        try {
            return c.run(args);
        } catch (const std::bad_alloc &) {
            PrintError(kinsheet::NotEnoughMemoryText(kinsheet::MessageTables(),
                                                     QLatin1String(c.operation)));
            return ExitFailed;
        }
    }
    PrintError(QStringLiteral("unknown command \"%1\"").arg(command));
    std::fputs(kUsage, stderr);
    return ExitUsage;
}

} // namespace

int main(int argc, char **argv)
{
    kinsheet::PrepareSqlite();
    const std::unique_ptr<QTemporaryDir> runtime = prepareHeadlessEnvironment();
    // The command line is the program's own: Qt is given only the program's name, so that none
    // of its options (-platform, -display, --title...) is taken from a command's arguments.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kinsheet"));
    QGuiApplication::setApplicationVersion(QStringLiteral(KINSHEET_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const int code = runCommand(arguments);
    // Output that did not reach its place is a failure, even of a command that succeeded.
    if (!FinishOutput() && code == ExitOk)
        return ExitFailed;
    return code;
}
