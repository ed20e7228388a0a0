// kinsheet-cli pdf and print as a user runs them.
#include "document/chart_file.h"
#include "output/page_grid.h"
#include "cli_child.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

using CliResult = CliText;

CliResult cli(const QStringList &args)
{
    return RunCliText(args);
}

QString tool(const QString &program, const QStringList &args)
{
    return ToolOutput(program, args);
}

// Each test saves a chart, runs the program on it and inspects the PDF with the external tools
// pdftotext and pdfinfo, which must be installed. The library writes the chart through t.env,
// while the program runs as a separate process, so the two meet only in the files under dir.
class CliOutput : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TestEnv t;
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // Three A4 pages across with a text on each; the middle one selected.
    QString saveChart()
    {
        ChartDocument doc;
        // The texts stand at x = 50, 652 and 1254, one page width of 602 apart, and their numbers
        // 0 to 2 match the page columns.
        for (int c = 0; c < 3; ++c)
            AddText(doc, QStringLiteral("Page%1text").arg(c), c * 602 + 50, 50);
        // The selection is part of the chart's settings, so it has to be set before SaveChart for
        // the program to find it in the file.
        SetSelectedPages(doc.Settings, {1, 0, 1, 0});
        EXPECT_TRUE(SaveChart(path("three.ksc"), doc, t.env));
        return path("three.ksc");
    }
    void writeFile(const char *name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

} // namespace

TEST_F(CliOutput, PdfOfTheSelectedOrChosenPages)
{
    const QString chart = saveChart();
    // Without --pages the selection stored in the chart decides, so the middle page's text is in
    // the PDF and the first page's is not.
    CliResult r = cli({QStringLiteral("pdf"), chart, path("sel.pdf"), QStringLiteral("--title"),
                       QStringLiteral("Three pages")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString selected
        = tool(QStringLiteral("pdftotext"), {path("sel.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(selected.contains(QStringLiteral("Page1text")));
    EXPECT_FALSE(selected.contains(QStringLiteral("Page0text")));
    EXPECT_TRUE(
        tool(QStringLiteral("pdfinfo"), {path("sel.pdf")}).contains(QStringLiteral("Three pages")));

    r = cli({QStringLiteral("pdf"), chart, path("all.pdf"), QStringLiteral("--pages"),
             QStringLiteral("all"), QStringLiteral("--landscape")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(),
              path("all.pdf") + QStringLiteral(": 2 pages")); // landscape pages are wider
    // A range on the command line goes before the stored selection: columns 0 to 2 of row 0 give
    // three pages although the chart has one selected.
    r = cli({QStringLiteral("pdf"), chart, path("range.pdf"), QStringLiteral("--pages"),
             QStringLiteral("C0,R0-C2,R0")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), path("range.pdf") + QStringLiteral(": 3 pages"));

    // "left" is no page range and counts as a wrong command line, exit 2. "B7" below is accepted
    // as an argument but matches no paper, which is a failure of the run, exit 1.
    r = cli({QStringLiteral("pdf"), chart, path("x.pdf"), QStringLiteral("--pages"),
             QStringLiteral("left")});
    EXPECT_EQ(r.exitCode, 2);
    r = cli({QStringLiteral("pdf"), chart, path("x.pdf"), QStringLiteral("--paper"),
             QStringLiteral("B7")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("no paper is named")));
}

TEST_F(CliOutput, PasswordsComeFromFilesOnly)
{
    const QString chart = saveChart();
    CliResult r = cli({QStringLiteral("pdf"), chart, path("e.pdf"), QStringLiteral("--encrypt"),
                       QStringLiteral("--user-password"), QStringLiteral("secret")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("passwords are read from files only")));
    // Must come before the next run, which writes this same e.pdf.
    EXPECT_FALSE(QFile::exists(path("e.pdf")));

    // The file ends in a newline, yet "secret" alone opens the PDF below, so the line end is not
    // part of the password.
    writeFile("user.txt", "secret\n");
    writeFile("owner.txt", "boss\n");
    r = cli({QStringLiteral("pdf"), chart, path("e.pdf"), QStringLiteral("--encrypt"),
             QStringLiteral("--128"), QStringLiteral("--allow-print"),
             QStringLiteral("--user-password-file"), path("user.txt"),
             QStringLiteral("--owner-password-file"), path("owner.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Empty output alone could also mean that pdftotext did not work. The next check runs it on
    // the same file with the user password and gets the text.
    EXPECT_TRUE(tool(QStringLiteral("pdftotext"), {path("e.pdf"), QStringLiteral("-")}).isEmpty());
    EXPECT_TRUE(
        tool(QStringLiteral("pdftotext"),
             {QStringLiteral("-upw"), QStringLiteral("secret"), path("e.pdf"), QStringLiteral("-")})
            .contains(QStringLiteral("Page1text")));
}

TEST_F(CliOutput, PrintThroughThePrintersPdfOutputWithCopies)
{
    const QString chart = saveChart();
    const CliResult r = cli({QStringLiteral("print"), chart, QStringLiteral("--copies"),
                             QStringLiteral("2"), QStringLiteral("--to-pdf"), path("printed.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // One selected page times two copies gives two sheets, and the PDF holds both. The spaces in
    // the "Pages:" text below follow pdfinfo's column layout and must match exactly.
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("2 sheets printed"));
    EXPECT_TRUE(tool(QStringLiteral("pdfinfo"), {path("printed.pdf")})
                    .contains(QStringLiteral("Pages:           2")));

    // This chart has a text but no selected pages, so the refusal is about the selection and not
    // about an empty chart.
    ChartDocument unselected;
    AddText(unselected, QStringLiteral("x"), 0, 0);
    ASSERT_TRUE(SaveChart(path("none.ksc"), unselected, t.env));
    const CliResult none = cli(
        {QStringLiteral("print"), path("none.ksc"), QStringLiteral("--to-pdf"), path("n.pdf")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(
        none.err.contains(QStringLiteral("You must first select the pages you want to print.")));
}
