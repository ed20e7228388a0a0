// The first chart window opens a chart and tells what it holds.
#include "chart_window.h"
#include "document/chart_file.h"
#include "document/element_rendering.h"
#include "support/test_support.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

// Checks the chart window and the printer output through files in a temporary folder. The first
// test builds a small chart, saves it, opens it in a window that is already on screen, and reads
// the status and title back. The second draws a chart through QPrinter into a PDF, turns that page
// into an image and samples single pixels.
TEST(ChartWindow, OpensAChartAndShowsItsElementCount)
{
    QTemporaryDir dir;
    TestEnv t;
    ChartDocument doc;
    TChartShape *box = AddBox(doc, 0, 0, 10, 10);
    // The line is tied to the box at one end and to nothing at the other, so the status expected
    // below counts two elements but one join.
    AddLine(doc, {5, 10}, {5, 40}, box, nullptr);
    const QString path = dir.filePath(QStringLiteral("two.ksc"));
    ASSERT_TRUE(SaveChart(path, doc, t.env));

    ChartWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.openChart(path));
    EXPECT_EQ(window.statusText(), QStringLiteral("2 elements (2 top level, 1 join)"));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("two.ksc")));
    if (!qEnvironmentVariableIsEmpty("KINSHEET_SCREENSHOT"))
        window.grab().save(qEnvironmentVariable("KINSHEET_SCREENSHOT"));
}

// A printer page comes from the same drawing code as the screen and PDF pages.
TEST(PrinterPage, EveryClassDrawsThroughQPrinter)
{
    QTemporaryDir dir;
    ChartDocument doc;
    BuildEveryClass(doc);
    const QString pdfPath = dir.filePath(QStringLiteral("printed.pdf"));
    {
        // The inner block ends the painter and then the printer, in that order, so that the PDF is
        // complete before it is rasterised.
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPageSize(QPageSize(QSizeF(400, 300), QPageSize::Point));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&printer);
        // A page of 400 x 300 points is about 533 x 400 pixels at 96 dots per inch: 400 * 96 / 72
        // = 533.3.
        DrawOnOutputPage(p, doc, OutputKind::Printer, QRect(0, 0, 533, 400));
    }
    const QImage page = RasterisePdf(pdfPath, dir.path());
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixelColor(130, 30), QColor(255, 255, 0));
    EXPECT_EQ(page.pixelColor(240, 50), QColor(0, 0, 255));
    // Pictures on a printer page may be compressed with loss.
    const QColor picture = page.pixelColor(330, 230);
    EXPECT_GT(picture.red(), 240);
    EXPECT_LT(picture.green() + picture.blue(), 30);
}
