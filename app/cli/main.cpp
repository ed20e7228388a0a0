// kinsheet-cli: the headless Kinsheet, for scripts and tests.
#include "cli_chart_commands.h"
#include "base/sqlite_setup.h"
#include "terminal_io.h"

#include <QGuiApplication>
#include <cstdio>

using namespace kinsheet::cli;

// Shown on stderr when the command is absent or unknown and on stdout when help is asked for. It
// is separate from the command table in main, so a new command has to be added in both places. The
// exit statuses in its last line are a promise to scripts.
static const char kUsage[] =
    "Usage: kinsheet-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  info FILE.ksc [--json]     describe a chart file; --json dumps every element\n"
    "  convert IN.ksc OUT.ksc     read a chart of any version and write it in the current one\n"
    "  render IN.ksc --png OUT.png [--zoom PERCENT] [--area x,y,w,h] [--no-images]\n"
    "         [--thin-lines]      draw a chart as the screen shows it\n"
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
    "        [--align left|centre] [--boxed] [--no-group] [--no-join] [--no-events] [--pictures]\n"
    "        [--private] [--no-statistics] [--extra-width N] [--profile FILE.ksp]\n"
    "        SOURCE -o OUT.ksc [--png OUT.png]\n"
    "                             build a chart from a family file or a GEDCOM file\n"
    "  pdf IN.ksc OUT.pdf [--pages selected|all|C0,R0-C1,R1] [--paper NAME] [--landscape]\n"
    "      [--title T] [--encrypt --user-password-file F --owner-password-file F] ...\n"
    "                             write the chart's pages as a PDF file (pdf --help: all options)\n"
    "  print IN.ksc [--printer NAME] [--copies N] [--collate] [--pages ...] [--to-pdf FILE]\n"
    "                             print the chart's pages\n"
    "  svg IN.ksc OUT.svg [--ids ID,...]\n"
    "                             the chart (or the top-level elements named) as SVG\n"
    "  emf IN.ksc OUT.emf [--ids ID,...]\n"
    "                             the same as an enhanced metafile\n"
    "  help                       show this text\n"
    "\n"
    "Exit status: 0 success, 1 the command failed (the reason is on stderr), 2 wrong usage.\n";

int main(int argc, char **argv)
{
    // Done once here, ahead of the application object and every command.
    kinsheet::PrepareSqlite();
    // Headless by nature: no display is needed for fonts and images.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    // A value already in the environment is kept, which lets a caller pick another platform.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kinsheet"));
    // Read from Qt and not from argv, because the constructor has by then removed the options Qt
    // handles itself, such as -platform. The first entry is the program name and is dropped.
    QStringList args = QGuiApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    // Takes the command off the list, so a command's own arguments start at index 0.
    const QString command = args.takeFirst();
    // Each row ties a command word to the function that runs it. The functions share one
    // signature: they get the remaining arguments and return the exit status of the process.
    static const struct
    {
        const char *name;
        int (*run)(const QStringList &);
    } kCommands[] = {{"info", RunInfo},         {"convert", RunConvert}, {"render", RunRender},
                     {"family", RunFamily},     {"persons", RunPersons}, {"person", RunPerson},
                     {"settings", RunSettings}, {"import", RunImport},
                     {"chart", RunChart},
                     {"svg", RunSvg},           {"emf", RunEmf},
                     {"pdf", RunPdf},           {"print", RunPrint}};
    // Words are compared exactly, including case, and the first match returns at once, so the
    // lines below are reached only by words not in the table.
    for (const auto &c : kCommands)
        if (command == QLatin1String(c.name))
            return c.run(args);
    // Help that was asked for is a success and goes to stdout, where it can be piped; the same
    // text after a mistake goes to stderr with the usage status.
    if (command == QLatin1String("help") || command == QLatin1String("--help")
        || command == QLatin1String("-h")) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    PrintError(QStringLiteral("unknown command \"%1\"").arg(command));
    std::fputs(kUsage, stderr);
    return ExitUsage;
}
