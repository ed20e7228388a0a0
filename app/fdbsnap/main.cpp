// kinsheet-fdbsnap: writes the SQLite snapshot of a family file, for the program to start as a
// child process.
#include "familydata/fdb_snapshot.h"
#include "base/sqlite_setup.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Runs one copy per process: the arguments become a call of WriteFdbSnapshot, and its result
// becomes the exit status, with the error text on stderr for the caller to read.
static const char kUsage[] = "Usage: kinsheet-fdbsnap FILE.fdb OUT.sqlite [TABLE ...]\n"
                             "\n"
                             "Copies the tables of a family file (all user tables, or those "
                             "named) into a new\nSQLite file. Exit status: 0 success, 1 failure "
                             "(the reason is on stderr), 2 wrong usage.\n";

int main(int argc, char **argv)
{
    kinsheet::PrepareSqlite();
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2 || args.first() == QLatin1String("--help")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The size check above leaves at least two arguments, so both takeFirst() calls have something
    // to take. What stays in args is the table list, empty when no table was named.
    const QString fdb = args.takeFirst();
    const QString out = args.takeFirst();
    const kinsheet::SnapshotResult result = kinsheet::WriteFdbSnapshot(fdb, out, args);
    if (!result.Ok) {
        std::fprintf(stderr, "kinsheet-fdbsnap: %s\n", qPrintable(result.Error));
        return 1;
    }
    return 0;
}
