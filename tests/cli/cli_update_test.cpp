// kinsheet-cli update: the linked texts of a chart regenerated from its family files, the counts
// and failed files it prints, its exit codes, and the chart it writes only whole.
#include "document/chart_file.h"
#include "document/chart_text.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Runs the program named by KINSHEET_CLI as a child process with update as its first argument,
// then compares its exit code, its printed text and the charts on disk with fixed expectations.
// The fixture prepares the input in order: PlaceFamilyFile copies a family file into a temporary
// directory, SaveChartOf writes a chart linked to that copy, Run starts the child and TextsOf
// reads a chart back. gtest makes a new fixture object for each test, so no files pass from one
// test to the next.
struct UpdateRun
{
    int exitCode = -1;
    QString out, err;
};

class CliUpdate : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TestEnv t;
    QString path(const QString &name) const { return dir.filePath(name); }

    UpdateRun Run(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Set in the child's environment only and below this test's own directory; the test
        // process keeps its own value.
        env.insert(QStringLiteral("KINSHEET_HOME"), path(QStringLiteral("home")));
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("KINSHEET_CLI"),
                QStringList {QStringLiteral("update")} + args);
        p.waitForFinished(120000);
        // A crashed child gives -1, which no test expects, so a crash cannot pass for the exit
        // codes 1 and 2 that the failure cases look for.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // The family file the chart links to: a copy of a fixture, so a test can change it.
    QString PlaceFamilyFile(const char *fixture)
    {
        const QString file = path(QStringLiteral("family.fdb"));
        // QFile::copy does not overwrite, so an earlier copy has to go first when a test calls
        // this twice. On the first call there is nothing to remove and the result is ignored.
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(
            QDir(qEnvironmentVariable("KINSHEET_TEST_DATA")).filePath(QLatin1String(fixture)),
            file));
        return file;
    }

    // A chart with person 1's name linked to the family file (first text), the same name locked
    // (second), and a text linked to a file that is not there (third).
    QString SaveChartOf(const QString &family, bool withMissing)
    {
        ChartDocument doc;
        // The first argument of each TTreeLink below is the position of its file in DatabaseLinks,
        // so this entry must be added before the missing one: 0 is the family file, 1 the missing
        // file.
        doc.DatabaseLinks().push_back({family, 2, true});
        const QString format = QStringLiteral("<GivenName> <Surname>");
        AddText(doc, QStringLiteral("old name"), 0, 0)->Link
            = TTreeLink(0, QStringLiteral("tblIR"), 1, format, false);
        // Same person and format as the first text, so only the lock differs. If the lock were
        // ignored, the count printed would be 2 instead of 1.
        AddText(doc, QStringLiteral("kept"), 0, 40)->Link
            = TTreeLink(0, QStringLiteral("tblIR"), 1, format, true);
        if (withMissing) {
            doc.DatabaseLinks().push_back({path(QStringLiteral("moved/away.fdb")), 1, true});
            AddText(doc, QStringLiteral("far"), 0, 80)->Link
                = TTreeLink(1, QStringLiteral("tblIR"), 2, format, false);
        }
        const QString file = path(QStringLiteral("chart.ksc"));
        EXPECT_TRUE(SaveChart(file, doc, t.env));
        return file;
    }

    // The cast is unchecked, so the chart may hold nothing but texts, as those from SaveChartOf
    // do.
    QStringList TextsOf(const QString &chart)
    {
        ChartDocument doc;
        EXPECT_EQ(OpenChart(chart, doc, t.env), OpenOk);
        QStringList texts;
        for (const auto &e : doc.Elements())
            texts << static_cast<const TChartText &>(*e).Text;
        return texts;
    }
};

TEST_F(CliUpdate, RegeneratesLinkedTextsAndReportsFilesThatFailed)
{
    const QString chart = SaveChartOf(PlaceFamilyFile("family-v8.fdb"), true);
    // Read before the run, so that the bytes can be compared afterwards.
    const QByteArray before = [&] {
        QFile f(chart);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    const UpdateRun r = Run({chart, QStringLiteral("-o"), path(QStringLiteral("out.ksc"))});
    EXPECT_EQ(r.exitCode, 1) << "a family file could not be read";
    EXPECT_TRUE(r.err.contains(QStringLiteral("1 family file(s) could not be read")))
        << qPrintable(r.err);
    // Of the three linked texts one counts: the second is locked and the third has no file to
    // read.
    EXPECT_EQ(r.out,
              QStringLiteral("Texts changed: 1\nFailed: %1\n")
                  .arg(path(QStringLiteral("moved/away.fdb"))));
    EXPECT_EQ(TextsOf(path(QStringLiteral("out.ksc"))),
              (QStringList {QStringLiteral("Johann Albrecht Hoff"), QStringLiteral("kept"),
                            QStringLiteral("far")}))
        << "what could be updated is, the rest keeps its text";
    QFile in(chart);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), before) << "with -o the chart read is left as it was";
}

TEST_F(CliUpdate, FollowsTheFamilyFileAsItChanges)
{
    const QString family = PlaceFamilyFile("family-v8.fdb");
    const QString chart = SaveChartOf(family, false);
    UpdateRun r = Run({chart});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, QStringLiteral("Texts changed: 1\n"));
    EXPECT_EQ(TextsOf(chart).first(), QStringLiteral("Johann Albrecht Hoff"))
        << "written over itself";

    // Unchanged: nothing to write, and the file is not touched.
    const QDateTime written = QFileInfo(chart).lastModified();
    // The chart already holds the regenerated name, so the same family file yields a count of 0.
    r = Run({chart});
    EXPECT_EQ(r.out, QStringLiteral("Texts changed: 0\n"));
    EXPECT_EQ(QFileInfo(chart).lastModified(), written);

    // The family file edited (here: another family in its place): the text follows.
    PlaceFamilyFile("bad-order.fdb");
    // The replacement has the same file name, so the link saved in the chart still leads to it.
    r = Run({chart});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, QStringLiteral("Texts changed: 1\n"));
    EXPECT_NE(TextsOf(chart).first(), QStringLiteral("Johann Albrecht Hoff"));
}

TEST_F(CliUpdate, ADamagedFamilyFileChangesNothing)
{
    const QString chart = SaveChartOf(PlaceFamilyFile("not-legacy.fdb"), false);
    const UpdateRun r = Run({chart, QStringLiteral("-o"), path(QStringLiteral("out.ksc"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        r.out,
        QStringLiteral("Texts changed: 0\nFailed: %1\n").arg(path(QStringLiteral("family.fdb"))));
    // The output chart is written even though the only family file failed and the exit code is 1.
    EXPECT_EQ(TextsOf(path(QStringLiteral("out.ksc"))),
              (QStringList {QStringLiteral("old name"), QStringLiteral("kept")}));
}

TEST_F(CliUpdate, WrongUseAndUnwritableOutput)
{
    EXPECT_EQ(Run({}).exitCode, 2);
    EXPECT_EQ(Run({path(QStringLiteral("a.ksc")), path(QStringLiteral("b.ksc"))}).exitCode, 2);
    EXPECT_EQ(Run({path(QStringLiteral("none.ksc"))}).exitCode, 1);
    const QString chart = SaveChartOf(PlaceFamilyFile("family-v8.fdb"), false);
    // The family file is good and one text would change, so the exit code 1 comes from the output
    // path, whose directories the test never creates.
    const UpdateRun r
        = Run({chart, QStringLiteral("-o"), path(QStringLiteral("no/such/dir/out.ksc"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("no/such/dir/out.ksc"))));
}

} // namespace
