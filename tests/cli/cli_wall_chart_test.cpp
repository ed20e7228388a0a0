// Wall charts from kinsheet-cli: the poster page, Scale to fit onto a number of sheets, and
// pictures of any size.
#include "document/chart_file.h"
#include "output/page_grid.h"
#include "cli_child.h"
#include "support/test_support.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

using WallRun = CliText;

WallRun cli(const QStringList &args)
{
    return RunCliText(args);
}

QString tool(const QString &program, const QStringList &args)
{
    return ToolOutput(program, args);
}

// The page size pdfinfo reports, in points.
QSizeF pdfPageSize(const QString &pdf)
{
    static const QRegularExpression form(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch m = form.match(tool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

int pdfPages(const QString &pdf)
{
    static const QRegularExpression form(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = form.match(tool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool darkAt(const QImage &image, int x, int y)
{
    return image.valid(x, y) && qGray(image.pixel(x, y)) < 128;
}

// Whether any pixel of the rectangle is dark.
bool darkIn(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (darkAt(image, x, y))
                return true;
    return false;
}

// The /UserUnit of the first page in the file (pages are written uncompressed), 1 without one.
int userUnit(const QString &pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression form(QStringLiteral("/UserUnit (\\d+)"));
    const QRegularExpressionMatch m = form.match(QString::fromLatin1(file.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : 1;
}

class CliWallChart : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TestEnv t;
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // Black-filled boxes at the given places (each w by h), without footer or page numbers
    // unless asked.
    QString saveBoxes(const char *name, const std::vector<QRect> &boxes, bool footer = false)
    {
        ChartDocument doc;
        for (const QRect &b : boxes) {
            TChartShape *box = AddBox(doc, b.x(), b.y(), b.width(), b.height());
            box->FillColour = box->Brush.BrushColour = 0;
            box->Pen = {PenSolid, 1, 0};
        }
        doc.Settings.IncludeRevision = footer;
        doc.Settings.IncludePageNumbers = false;
        doc.Settings.WithDate = false;
        doc.Settings.FooterText = QStringLiteral("Footerline");
        EXPECT_TRUE(SaveChart(path(name), doc, t.env));
        return path(name);
    }
};

} // namespace

// The poster is one page of the chart's extent plus the margin on each side, at 96 units per
// inch (0.75 point a unit), drawn where the chart is; the footer line adds its height.
TEST_F(CliWallChart, PosterIsOnePageOfTheChartsExtentAndMargin)
{
    const QString chart = saveBoxes("poster.ksc", {{100, 100, 400, 300}, {600, 500, 100, 50}});
    WallRun r = cli({QStringLiteral("pdf"), chart, path("poster.pdf"), QStringLiteral("--poster"),
                     QStringLiteral("--margin"), QStringLiteral("10")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("1 page"))) << r.out.toStdString();
    EXPECT_EQ(pdfPages(path("poster.pdf")), 1);
    EXPECT_EQ(userUnit(path("poster.pdf")), 1);
    const qint64 margin = 38; // 10 mm at 96 per inch
    const QSizeF size = pdfPageSize(path("poster.pdf"));
    EXPECT_NEAR(size.width(), (600 + 2 * margin) * 0.75, 1.0);
    EXPECT_NEAR(size.height(), (450 + 2 * margin) * 0.75, 1.0);

    const QImage page = RasterisePdf(path("poster.pdf"), dir.path());
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 600 + 2 * margin, 2);
    EXPECT_TRUE(darkAt(page, margin + 200, margin + 150)); // inside the first box
    EXPECT_TRUE(darkAt(page, margin + 550, margin + 425)); // inside the second
    EXPECT_FALSE(darkAt(page, margin + 450, margin + 350)); // between them
    EXPECT_FALSE(darkIn(page, QRect(0, 0, int(margin) - 3, page.height()))); // the margin

    r = cli({QStringLiteral("pdf"), saveBoxes("footer.ksc", {{100, 100, 400, 300}}, true),
             path("footer.pdf"), QStringLiteral("--poster"), QStringLiteral("--margin"),
             QStringLiteral("0")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QSizeF withFooter = pdfPageSize(path("footer.pdf"));
    EXPECT_NEAR(withFooter.width(), 400 * 0.75, 1.0);
    EXPECT_GT(withFooter.height(), 300 * 0.75 + 5);
    EXPECT_LT(withFooter.height(), 300 * 0.75 + 40);
    EXPECT_TRUE(tool(QStringLiteral("pdftotext"), {path("footer.pdf"), QStringLiteral("-")})
                    .contains(QStringLiteral("Footerline")));

    // The PDF settings apply as to any export: here a thumbnail of the one page.
    r = cli({QStringLiteral("pdf"), chart, path("thumb.pdf"), QStringLiteral("--poster"),
             QStringLiteral("--thumbnails"), QStringLiteral("--compression"),
             QStringLiteral("none")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile thumb(path("thumb.pdf"));
    ASSERT_TRUE(thumb.open(QIODevice::ReadOnly));
    EXPECT_TRUE(thumb.readAll().contains("/Thumb"));

    for (const QStringList &wrong :
         {QStringList {QStringLiteral("--pages"), QStringLiteral("all")},
          QStringList {QStringLiteral("--fit"), QStringLiteral("2x2")},
          QStringList {QStringLiteral("--margin"), QStringLiteral("-1")},
          QStringList {QStringLiteral("--margin"), QStringLiteral("1001")}}) {
        EXPECT_EQ(cli(QStringList {QStringLiteral("pdf"), chart, path("x.pdf"),
                                   QStringLiteral("--poster")}
                      + wrong)
                      .exitCode,
                  2)
            << wrong.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("x.pdf")));
}

QImage rasterise(const QString &program, const QStringList &args, const QString &png)
{
    QProcess raster;
    raster.start(program, args);
    if (!raster.waitForFinished(120000))
        return {};
    return QImage(png);
}

// A chart 53 m wide is one page whose sides go past 14,400 points: the page carries /UserUnit
// with its boxes divided by it, so the boxes pdfinfo reports times the unit are the chart's size.
// Ghostscript draws the page at that size; poppler ignores the unit and draws all of it smaller.
TEST_F(CliWallChart, AHugePosterUsesTheUserUnitAndStillRenders)
{
    const QString chart = saveBoxes("huge.ksc", {{0, 0, 2000, 2000}, {198000, 8000, 2000, 2000}});
    const WallRun r
        = cli({QStringLiteral("pdf"), chart, path("huge.pdf"), QStringLiteral("--poster"),
               QStringLiteral("--margin"), QStringLiteral("0")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("52.917 m by 2.646 m"))) << r.out.toStdString();
    const int unit = userUnit(path("huge.pdf"));
    EXPECT_EQ(unit, 11); // 150,000 points in 14,400
    QFile file(path("huge.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(8), QByteArray("%PDF-1.6")); // the version that brought the unit
    const QSizeF size = pdfPageSize(path("huge.pdf"));
    EXPECT_LE(size.width(), 14400);
    EXPECT_NEAR(size.width() * unit, 200000 * 0.75, 20);
    EXPECT_NEAR(size.height() * unit, 10000 * 0.75, 20);

    const QImage poppler
        = rasterise(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("44"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), path("huge.pdf"), path("poppler")},
                    path("poppler.png"));
    // At 4 dots per inch the page is 8333 by 417 dots; poppler at 44 (4 times the unit) draws the
    // same.
    const QImage gs
        = rasterise(QStringLiteral("gs"),
                    {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                     QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r4"),
                     QStringLiteral("-sOutputFile=") + path("gs.png"), path("huge.pdf")},
                    path("gs.png"));
    for (const QImage *page : {&poppler, &gs}) {
        ASSERT_FALSE(page->isNull());
        EXPECT_NEAR(page->width(), 8333, 12);
        EXPECT_NEAR(page->height(), 417, 3);
        EXPECT_TRUE(darkIn(*page, QRect(10, 10, 20, 20)));
        EXPECT_TRUE(darkIn(*page, QRect(page->width() - 30, page->height() - 30, 20, 20)));
        EXPECT_FALSE(darkIn(*page, QRect(4000, 10, 20, 20)));
    }
}

// One element far from the rest (a damaged chart) would make a page of kilometres: the command
// says how large and writes it only with --force.
TEST_F(CliWallChart, AnAbsurdPosterIsRefusedUntilForced)
{
    const QString chart = saveBoxes("far.ksc", {{0, 0, 100, 100}, {40000000, 0, 10, 10}});
    WallRun r = cli({QStringLiteral("pdf"), chart, path("far.pdf"), QStringLiteral("--poster")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("10583.3")) && r.err.contains(QStringLiteral("m by")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("--force"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("far.pdf")));

    r = cli({QStringLiteral("pdf"), chart, path("far.pdf"), QStringLiteral("--poster"),
             QStringLiteral("--force")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(pdfPages(path("far.pdf")), 1);
    EXPECT_NEAR(pdfPageSize(path("far.pdf")).width() * userUnit(path("far.pdf")),
                (40000010 + 76) * 0.75, 3000);
}

// --fit 3x2 scales the chart (a copy: the file stays as it was) so that it fills exactly six
// sheets; --fit-width fills the columns with as many rows as the height needs.
TEST_F(CliWallChart, FitFillsExactlyTheSheetsAskedFor)
{
    std::vector<QRect> boxes;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column)
            boxes.emplace_back(300 + column * 100, 200 + row * 100, 60, 60);
    const QString chart = saveBoxes("grid.ksc", boxes);
    QFile file(chart);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    WallRun r = cli({QStringLiteral("pdf"), chart, path("fit.pdf"), QStringLiteral("--fit"),
                     QStringLiteral("3x2")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), path("fit.pdf") + QStringLiteral(": 6 pages"));
    EXPECT_EQ(pdfPages(path("fit.pdf")), 6);
    // The chart's first box starts at the first sheet's printable corner (a margin of 254
    // tenths, 96 dots), and the whole width is used: the last column ends on the third sheet.
    const QImage first = RasterisePdf(path("fit.pdf"), dir.path());
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(darkAt(first, 96 + 3, 96 + 3));
    EXPECT_FALSE(darkAt(first, 96 - 3, 96 + 3));

    r = cli({QStringLiteral("print"), chart, QStringLiteral("--fit"), QStringLiteral("3x2"),
             QStringLiteral("--to-pdf"), path("printed.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("6 sheets printed"));

    // 960 units wide on 2 A4 columns (602 units each): 1.254 times, 1204 tall, two rows of 930.
    r = cli({QStringLiteral("pdf"), chart, path("width.pdf"), QStringLiteral("--fit-width"),
             QStringLiteral("2")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), path("width.pdf") + QStringLiteral(": 4 pages"));

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);

    for (const QStringList &wrong :
         {QStringList {QStringLiteral("--fit"), QStringLiteral("3")},
          QStringList {QStringLiteral("--fit"), QStringLiteral("0x2")},
          QStringList {QStringLiteral("--fit"), QStringLiteral("401x1")},
          QStringList {QStringLiteral("--fit-width"), QStringLiteral("x")},
          QStringList {QStringLiteral("--fit"), QStringLiteral("2x2"), QStringLiteral("--pages"),
                       QStringLiteral("all")}}) {
        EXPECT_EQ(cli(QStringList {QStringLiteral("pdf"), chart, path("x.pdf")} + wrong).exitCode,
                  2)
            << wrong.join(QLatin1Char(' ')).toStdString();
    }
}

// Tiled sheets from the command line: --overlap shows the next page's start in the right margin
// of the first sheet, --cut-marks draws the marks at the page's corners; neither is there
// unless asked.
TEST_F(CliWallChart, TiledSheetsShowTheOverlapAndTheCutMarksWhenAsked)
{
    // A4 portrait with 25.4 mm margins: pages 602 units wide, the page at 96 dots from the
    // sheet's left edge; a box across the edge between the first two pages.
    const QString chart = saveBoxes("tiles.ksc", {{552, 100, 100, 100}});
    const int edge = 96 + 602;
    const QStringList common {QStringLiteral("pdf"), chart, QStringLiteral("--pages"),
                              QStringLiteral("C0,R0-C1,R0")};
    WallRun r = cli(common + QStringList {path("plain.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage plain = RasterisePdf(path("plain.pdf"), dir.path());
    ASSERT_FALSE(plain.isNull());
    EXPECT_TRUE(darkAt(plain, edge - 10, 96 + 150));
    EXPECT_FALSE(darkAt(plain, edge + 10, 96 + 150));
    EXPECT_FALSE(darkIn(plain, QRect(96 - 25, 94, 20, 5)));

    r = cli(common
            + QStringList {path("tiled.pdf"), QStringLiteral("--overlap"), QStringLiteral("5"),
                           QStringLiteral("--cut-marks")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(pdfPages(path("tiled.pdf")), 2);
    const QImage tiled = RasterisePdf(path("tiled.pdf"), dir.path());
    ASSERT_FALSE(tiled.isNull());
    EXPECT_TRUE(darkAt(tiled, edge + 10, 96 + 150)); // 5 mm is 19 dots
    EXPECT_FALSE(darkAt(tiled, edge + 25, 96 + 150));
    EXPECT_TRUE(darkIn(tiled, QRect(96 - 25, 94, 20, 5))); // the mark left of the top corner
    EXPECT_TRUE(darkIn(tiled, QRect(94, 96 - 25, 5, 20))); // and above it

    EXPECT_EQ(
        cli(common + QStringList {path("x.pdf"), QStringLiteral("--overlap"), QStringLiteral("21")})
            .exitCode,
        2);
}
