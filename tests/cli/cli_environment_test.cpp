// kinsheet-cli where scripts run it: help and version, output that cannot be written, and a
// session without a display.
#include "document/chart_file.h"
#include "support/test_support.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// The exit code is -1 when the program crashed, which keeps a crash apart from the statuses 0, 1
// and 2 that the tests expect.
struct Outcome
{
    int exitCode = -1;
    QByteArray out, err;
};

// The other programs are looked for in the folder of the one that KINSHEET_CLI names. The path is
// returned whether or not such a file exists.
QString Program(const char *name)
{
    return QFileInfo(qEnvironmentVariable("KINSHEET_CLI")).dir().filePath(QLatin1String(name));
}

// With stdoutFile set, the child's standard output goes straight to that file and out stays empty;
// err is still captured. The redirection and the environment have to be set before start() to take
// effect.
Outcome Start(const QString &program, const QStringList &args,
              const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
              const QString &stdoutFile = QString())
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(stdoutFile);
    p.start(program, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// The test framework builds a new fixture for each test, so every test has its own folder, and the
// files of one cannot affect another.
class CliEnvironment : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TestEnv t;
    QString cli = Program("kinsheet-cli");

    // The chart has exactly two elements, a box and a text, which the headless test counts on.
    // Each call writes the same path again, and the path is returned even if saving failed.
    QString Chart()
    {
        ChartDocument doc;
        AddBox(doc, 0, 0, 40, 20);
        AddText(doc, QStringLiteral("Anna"), 0, 30);
        const QString path = dir.filePath(QStringLiteral("chart.ksc"));
        EXPECT_TRUE(SaveChart(path, doc, t.env));
        return path;
    }
    // A full device to write to: a device node of our own where we may make one, so that a
    // program that replaced it by a file would harm nothing; else the system's.
    QString FullDevice()
    {
        const QString node = dir.filePath(QStringLiteral("full"));
        // Making a device node needs privileges, so for an ordinary user this fails and the
        // system's device is used. Root without the right to make nodes gets an empty string
        // instead, because root could replace the real /dev/full, and the caller then skips.
        if (mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0)
            return node;
        return geteuid() == 0 ? QString() : QStringLiteral("/dev/full");
    }
};

TEST_F(CliEnvironment, EveryCommandAnswersHelpWithItsOwnUsage)
{
    for (const char *command : {"info", "convert", "render", "settings", "family", "persons",
                                "person", "import", "chart", "pdf", "print", "svg", "emf"}) {
        const Outcome r = Start(cli, {QLatin1String(command), QStringLiteral("--help")});
        EXPECT_EQ(r.exitCode, 0) << command;
        // The command's name is part of the expected text, so the general help of the program
        // would not pass for it.
        EXPECT_TRUE(r.out.startsWith("Usage: kinsheet-cli " + QByteArray(command) + " [options]"))
            << command << ": " << r.out.constData();
        EXPECT_TRUE(r.out.contains("--help")) << command;
        EXPECT_TRUE(r.err.isEmpty()) << command << ": " << r.err.constData();
    }
    // The options of a command are its own: what it does not know is wrong usage.
    const Outcome wrong = Start(cli, {QStringLiteral("info"), Chart(), QStringLiteral("--zoom")});
    // Status 2 is wrong usage, apart from the 1 that the tests below expect when writing fails.
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("zoom")) << wrong.err.constData();
    EXPECT_TRUE(Start(cli, {QStringLiteral("chart"), QStringLiteral("--help")})
                    .out.contains("--kind <descendant|ancestral|wheel>"));
    const Outcome top = Start(cli, {QStringLiteral("--help")});
    EXPECT_EQ(top.exitCode, 0);
    EXPECT_TRUE(top.out.contains("Commands:"));
}

TEST_F(CliEnvironment, EveryProgramAnswersVersionFromTheBuild)
{
    const QByteArray version = KINSHEET_VERSION;
    for (const char *program : {"kinsheet-cli", "kinsheet-fdbsnap", "kinsheet"}) {
        if (!QFileInfo::exists(Program(program)))
            continue; // a build without the window
        const Outcome r = Start(Program(program), {QStringLiteral("--version")});
        EXPECT_EQ(r.exitCode, 0) << program;
        // The space before the version makes the whole last word count: an output ending in 11.2
        // would not pass for 1.2. The trailing newline is trimmed first.
        EXPECT_TRUE(r.out.trimmed().endsWith(" " + version))
            << program << ": " << r.out.constData();
    }
    const Outcome help = Start(Program("kinsheet-fdbsnap"), {QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("OUT.sqlite"));
}

TEST_F(CliEnvironment, OutputThatCannotBeWrittenFails)
{
    const QString chart = Chart();
    // The program gets only an open descriptor here, not a path it could replace, so the system's
    // device will do even for root. Opening it succeeds and only writing fails, so the program has
    // to notice the error when its output is written out.
    const Outcome printed
        = Start(cli, {QStringLiteral("info"), chart, QStringLiteral("--json")},
                QProcessEnvironment::systemEnvironment(), QStringLiteral("/dev/full"));
    EXPECT_EQ(printed.exitCode, 1);
    EXPECT_TRUE(printed.err.contains("could not write the output")) << printed.err.constData();

    const QString full = FullDevice();
    // Skipping leaves the test at this point, after the check of standard output has already run.
    if (full.isEmpty())
        GTEST_SKIP() << "no full device to write to";
    const QStringList cases[] = {
        {QStringLiteral("convert"), chart, full},
        {QStringLiteral("render"), chart, QStringLiteral("--png"), full},
        {QStringLiteral("svg"), chart, full},
        {QStringLiteral("pdf"), chart, full, QStringLiteral("--pages"), QStringLiteral("all")},
        {QStringLiteral("print"), chart, QStringLiteral("--to-pdf"), full,
         QStringLiteral("--pages"), QStringLiteral("all")},
    };
    for (const QStringList &args : cases) {
        const Outcome r = Start(cli, args);
        EXPECT_EQ(r.exitCode, 1) << args.first().toStdString();
        EXPECT_TRUE(r.err.contains("No space left on device"))
            << args.first().toStdString() << ": " << r.err.constData();
        // A writer that renames a finished temporary file over its target would leave a regular
        // file here. The test stops if the path is gone; a replaced device is reported by the
        // check below.
        struct stat st;
        ASSERT_EQ(stat(QFile::encodeName(full).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << args.first().toStdString() << " replaced the device";
    }
}

TEST_F(CliEnvironment, RunsHeadlessWhateverTheDesktopExported)
{
    const QString chart = Chart();
    for (const char *platform : {"xcb", "wayland"}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With these removed there is no display to connect to, so a program that followed the
        // platform set below could not start its window system.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(platform));
        const Outcome r = Start(cli, {QStringLiteral("info"), chart}, env);
        EXPECT_EQ(r.exitCode, 0) << platform;
        EXPECT_TRUE(r.out.contains("Elements: 2")) << platform;
        // Even a warning about the platform on standard error fails the test, since scripts may
        // read that stream.
        EXPECT_TRUE(r.err.isEmpty()) << platform << ": " << r.err.constData();
    }
}

// A disk that fills while a file is written (a file size limit stands in for it): every writer
// fails with the system's reason and leaves the file that was there as it was.
TEST_F(CliEnvironment, AFullDiskLeavesThePreviousFileAndSaysWhy)
{
    const QString chart = Chart();
    const QByteArray previous("previous");
    // The name tells apart cases that run the same command, such as the two of render and the
    // three of pdf.
    struct Case
    {
        const char *name;
        QStringList args;
    };
    const QString out = dir.filePath(QStringLiteral("out.file"));
    const Case cases[] = {
        {"convert", {QStringLiteral("convert"), chart, out}},
        {"render", {QStringLiteral("render"), chart, QStringLiteral("--png"), out}},
        // Streamed band by band: the limit is met after the first rows are on the disk.
        {"render in bands", {QStringLiteral("render"), chart, QStringLiteral("--png"), out,
                             QStringLiteral("--dpi"), QStringLiteral("3000")}},
        {"poster", {QStringLiteral("pdf"), chart, out, QStringLiteral("--poster")}},
        {"fit", {QStringLiteral("pdf"), chart, out, QStringLiteral("--fit"), QStringLiteral("2x2")}},
        {"svg", {QStringLiteral("svg"), chart, out}},
        {"emf", {QStringLiteral("emf"), chart, out}},
        {"pdf", {QStringLiteral("pdf"), chart, out, QStringLiteral("--pages"), QStringLiteral("all")}},
        {"print", {QStringLiteral("print"), chart, QStringLiteral("--to-pdf"), out,
                   QStringLiteral("--pages"), QStringLiteral("all")}},
    };
    for (const Case &c : cases) {
        // All cases share one output path, so the old content is written anew each time and damage
        // done by one case cannot show up in the next. Closing the file puts the content on disk
        // before the child starts.
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(previous);
        f.close();
        QProcess p;
        // This runs in the child just before the program is loaded, so the test process keeps its
        // own limits. Both the ignored signal and the limit carry over into the program.
        p.setChildProcessModifier([] {
            // By default this signal kills a process that exceeds its file size limit. Ignored, it
            // lets the write fail with an error that the program can report.
            std::signal(SIGXFSZ, SIG_IGN);
            // The limit is 32 bytes, room for the 8 bytes of the old content but not for a chart
            // or a page. It applies to regular files and not to pipes, so the error message still
            // reaches the test.
            const rlimit limit {32, 32};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        p.start(cli, c.args);
        ASSERT_TRUE(p.waitForFinished(60000)) << c.name;
        const QByteArray err = p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), 1) << c.name << ": " << err.constData();
        // The printer keeps no reason of its own; it is caught by the PDF it left unfinished.
        EXPECT_TRUE(err.contains("File too large") || err.contains("cut short"))
            << c.name << ": " << err.constData();
        // This is Qt's text for a device with no error set, so it would mean that the system's
        // reason was lost on the way to the message.
        EXPECT_FALSE(err.contains("Unknown error")) << c.name;
        EXPECT_FALSE(err.contains("printer")) << c.name << ": " << err.constData();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A writer that opened the target itself would have emptied it or left up to 32 bytes of
        // new data, so equality shows that the target was not touched before the output was
        // complete.
        EXPECT_EQ(f.readAll(), previous) << c.name << " damaged the previous file";
        f.close();
    }
}

} // namespace
