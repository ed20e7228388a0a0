// kinsheet-cli given inputs that are not files: a named pipe with no writer and /dev/zero, as a
// chart, a family file, a GEDCOM file, a profile, an options file and a password file. Each
// command must refuse at once; a hang is cut by the time limit and fails the test.
#include "cli_child.h"
#include "document/chart_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Starts the command-line program with a FIFO or a device node where a file belongs, and checks
// that it exits with an error instead of blocking. The fixture makes the FIFOs and one real chart
// in a temporary folder, and each test passes these to RunCliChild under a time limit. The first
// two tests judge the exit code and stderr; the third looks at what is left on disk. A FIFO blocks
// its reader while nobody has it open for writing, and /dev/zero has no end, so reading either one
// plainly would not return.
class CliHostileInput : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TestEnv t;
    QString path(const QString &name) const { return dir.filePath(name); }

    QString fifo(const QString &name) const
    {
        const QString p = path(name);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do
        // not compile in a function that returns one. Mode 0600 lets the owner read and write, so
        // a refusal cannot come from missing permission.
        EXPECT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
        return p;
    }

    QString sampleChart()
    {
        ChartDocument doc;
        AddBox(doc, 0, 0, 40, 20);
        EXPECT_TRUE(SaveChart(path(QStringLiteral("sample.ksc")), doc, t.env));
        return path(QStringLiteral("sample.ksc"));
    }
};

} // namespace

TEST_F(CliHostileInput, PipesAndDevicesAreRefusedAtOnceByEveryReadingCommand)
{
    // The password case needs a chart that opens, so that the password file is the one bad input
    // in its command line.
    const QString chart = sampleChart();
    const QString zero = QStringLiteral("/dev/zero");
    const QString out = path(QStringLiteral("out"));
    struct Case
    {
        QStringList args;
        const char *message; // what stderr must say, or null for any refusal
    };
    // Nine commands for each of two inputs make 18 runs. The FIFO is made once, when the list is
    // built, and the nine commands share it.
    for (const QString &input : {fifo(QStringLiteral("pipe.ksc")), zero}) {
        const Case cases[] = {
            {{QStringLiteral("info"), input}, "is not a regular file"},
            {{QStringLiteral("convert"), input, out + QStringLiteral(".ksc")},
             "is not a regular file"},
            {{QStringLiteral("render"), input, QStringLiteral("--png"),
              out + QStringLiteral(".png")},
             "is not a regular file"},
            {{QStringLiteral("pdf"), input, out + QStringLiteral(".pdf")}, "is not a regular file"},
            {{QStringLiteral("svg"), input, out + QStringLiteral(".svg")}, "is not a regular file"},
            {{QStringLiteral("family"), input}, nullptr},
            {{QStringLiteral("persons"), input}, nullptr},
            {{QStringLiteral("pdf"), chart, out + QStringLiteral(".pdf"),
              QStringLiteral("--encrypt"), QStringLiteral("--user-password-file"), input,
              QStringLiteral("--owner-password-file"), input},
             "is not a regular file"},
            {{QStringLiteral("chart"), QStringLiteral("--kind"), QStringLiteral("descendant"),
              QStringLiteral("--root"), QStringLiteral("1"), QStringLiteral("--profile"), input,
              FamilyFilePath("family-v8.fdb"), QStringLiteral("-o"), out + QStringLiteral(".ksc")},
             "profile"},
        };
        for (const Case &c : cases) {
            const ChildRun r = RunCliChild(c.args, TimeLimit(20000));
            const std::string what = c.args.join(' ').toStdString();
            EXPECT_FALSE(r.timedOut) << what;
            EXPECT_EQ(r.exitCode, 1) << what << "\n" << r.err.toStdString();
            if (c.message) {
                EXPECT_TRUE(r.err.contains(c.message)) << what << "\n" << r.err.toStdString();
            }
        }
    }
    // Four of the runs name this same out.pdf, two for each input, so one check after the loops
    // covers them together.
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral(".pdf")));
}

TEST_F(CliHostileInput, GedcomPipesAndDevicesAreRefusedWithTheirKind)
{
    const struct
    {
        QString input;
        // Both inputs share the "is not a regular file" text, and this word tells them apart.
        // Neither path contains its own word: "pipe.ged" lacks "named pipe" and "/dev/zero" lacks
        // "device", so a message that merely repeats the path does not pass.
        const char *kind;
        QStringList commands;
    } cases[] = {
        {fifo(QStringLiteral("pipe.ged")),
         "named pipe",
         {QStringLiteral("import"), QStringLiteral("persons")}},
        // Only a name ending in .ged is read as GEDCOM by the family commands.
        {QStringLiteral("/dev/zero"), "device", {QStringLiteral("import")}},
    };
    for (const auto &c : cases) {
        for (const QString &command : c.commands) {
            const ChildRun r = RunCliChild({command, c.input}, TimeLimit(20000));
            EXPECT_FALSE(r.timedOut) << command.toStdString();
            EXPECT_EQ(r.exitCode, 1) << command.toStdString() << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("is not a regular file")) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(c.kind)) << r.err.toStdString();
        }
    }
}

TEST_F(CliHostileInput, AnOptionsFileThatIsAPipeIsNeitherReadNorReplaced)
{
    const QString home = path(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/config")));
    const QString options = home + QStringLiteral("/config/Kinsheet.ini");
    // mkfifo makes no parent folders, so config must exist by now.
    ASSERT_EQ(::mkfifo(QFile::encodeName(options).constData(), 0600), 0);
    const ChildRun r = RunCliChild({QStringLiteral("settings"), QStringLiteral("--write")},
                                   TimeLimit(20000, home));
    EXPECT_FALSE(r.timedOut);
    struct stat info;
    // stat reads the file's type without opening it, so the test itself does not block on the
    // pipe. A regular file put in its place would fail the S_ISFIFO check.
    ASSERT_EQ(::stat(QFile::encodeName(options).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
