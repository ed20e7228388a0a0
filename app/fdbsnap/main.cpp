// kinsheet-fdbsnap: writes the SQLite snapshot of a family file, for the program to start as a
// child process.
#include "familydata/fdb_snapshot.h"
#include "base/sqlite_setup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Copies tables from a family file into a SQLite file and tells the calling process the outcome
// through its exit status. The command line is parsed first; help, version and wrong usage end the
// program before any file is touched. Otherwise WriteFdbSnapshot does the work and its result is
// mapped to a status, with the reason on stderr.
int main(int argc, char **argv)
{
    kinsheet::PrepareSqlite();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kinsheet-fdbsnap"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KINSHEET_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Copies the tables of a family file (all user tables, or those named) into "
                       "a new SQLite file. Exit status: 0 success, 1 failure (the reason is on "
                       "stderr), 2 wrong usage, 3 the file is no Access database or a damaged "
                       "one."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version."));
    parser.addOptions({help, version});
    parser.addPositionalArgument(QStringLiteral("FILE.fdb"), QStringLiteral("The family file."));
    parser.addPositionalArgument(QStringLiteral("OUT.sqlite"), QStringLiteral("The snapshot."));
    parser.addPositionalArgument(QStringLiteral("TABLE"), QStringLiteral("The tables to copy."),
                                 QStringLiteral("[TABLE ...]"));
    // parse() rather than process(), which would end the program itself with status 1 on a bad
    // option; here that has to be 2.
    const bool parsed = parser.parse(QCoreApplication::arguments());
    // Comes before the count of arguments, since --help and --version need no files. With both
    // given, help is shown.
    if (parsed && (parser.isSet(help) || parser.isSet(version))) {
        const QString text = parser.isSet(help)
            ? parser.helpText()
            : QStringLiteral("kinsheet-fdbsnap %1\n").arg(QStringLiteral(KINSHEET_VERSION));
        std::fputs(text.toLocal8Bit().constData(), stdout);
        // Flushed here so that a failed write still reaches the exit status.
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    QStringList args = parser.positionalArguments();
    if (!parsed || args.size() < 2) {
        // Too few arguments is no parse error and has no text of its own, so only the help is
        // shown.
        if (!parsed)
            std::fprintf(stderr, "kinsheet-fdbsnap: %s\n", qPrintable(parser.errorText()));
        std::fputs(parser.helpText().toLocal8Bit().constData(), stderr);
        return 2;
    }
    const QString fdb = args.takeFirst();
    const QString out = args.takeFirst();
    // After the two paths are taken off, args holds just the table names; an empty list asks for
    // all user tables.
    const kinsheet::SnapshotResult result = kinsheet::WriteFdbSnapshot(fdb, out, args);
    if (!result.Ok) {
        std::fprintf(stderr, "kinsheet-fdbsnap: %s\n", qPrintable(result.Error));
        return result.NotFamilyFile ? 3 : 1;
    }
    return 0;
}
