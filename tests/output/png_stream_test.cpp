// The banded PNG writer: the same pixels as the picture drawn whole, however thin the bands; the
// sizes a PNG cannot hold; an abort or a failed write that leaves the previous file.
#include "base/busy_monitor.h"
#include "output/png_stream.h"
#include "output_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// A chart with what crosses band edges: a thick slanted line, a text, boxes and an ellipse.
void buildChart(ChartDocument &doc)
{
    BuildEveryClass(doc);
    AddLine(doc, {5, 5}, {390, 290})->Pen = {PenSolid, 9, 0x0000FF};
    AddText(doc, QStringLiteral("Across the bands"), 30, 140);
}

ChartPngRequest wholeChart(float zoomDivisor)
{
    ChartPngRequest r;
    r.render.area = {0, 0, 400, 300};
    r.render.zoomDivisor = zoomDivisor;
    return r;
}

} // namespace

// Bands of one row, of seven rows and of the whole picture all give the picture that
// RenderChartImage draws in one piece, at several zooms (up to a stray pixel on the edge of a
// thick line).
TEST(PngStream, BandsGiveThePixelsOfTheWholePicture)
{
    ChartDocument doc;
    buildChart(doc);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.png"));
    for (const float zoomDivisor : {1.0f, 0.5f, 3.0f}) {
        const ChartPngRequest base = wholeChart(zoomDivisor);
        const QImage whole
            = RenderChartImage(doc.Elements(), base.render).convertToFormat(QImage::Format_RGB32);
        const PictureSize size = ChartPictureSize(base.render);
        ASSERT_EQ(QSize(int(size.Width), int(size.Height)), whole.size());
        for (const qint64 rows : {qint64(1), qint64(7), size.Height}) {
            ChartPngRequest r = base;
            r.bandBytes = rows * size.Width * 4;
            EXPECT_EQ(BandRows(size.Width, size.Height, r.bandBytes), int(rows));
            NullBusyMonitor busy;
            QString error;
            ASSERT_TRUE(WriteChartPng(doc.Elements(), r, path, busy, &error))
                << error.toStdString();
            const QImage written = QImage(path).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(written.size(), whole.size());
            // The raster engine cuts a thick line at the edge of the image it draws on, so a band
            // may set a pixel or two of an aliased edge otherwise; a seam or an element missing
            // from a band would differ along a run of a row.
            int differing = 0, worstRow = 0;
            for (int y = 0; y < whole.height(); ++y) {
                int inRow = 0;
                for (int x = 0; x < whole.width(); ++x)
                    inRow += written.pixel(x, y) != whole.pixel(x, y);
                differing += inRow;
                worstRow = std::max(worstRow, inRow);
            }
            EXPECT_LE(differing, std::max<qint64>(3, size.Width * size.Height / 10000))
                << "zoom divisor " << zoomDivisor << ", bands of " << rows;
            EXPECT_LE(worstRow, 2) << "zoom divisor " << zoomDivisor << ", bands of " << rows;
        }
    }
}

// The resolution goes into the file; a side beyond 2^31 - 1 pixels, or a row that would not fit
// in memory, is refused with the reason before anything is written; an abort leaves the previous
// file.
TEST(PngStream, ResolutionLimitsAndAbort)
{
    ChartDocument doc;
    buildChart(doc);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.png"));
    ChartPngRequest r = wholeChart(0.5f);
    r.dotsPerInch = 192;
    NullBusyMonitor quiet;
    ASSERT_TRUE(WriteChartPng(doc.Elements(), r, path, quiet, nullptr));
    const QImage written(path);
    EXPECT_EQ(written.size(), QSize(800, 600));
    EXPECT_NEAR(written.dotsPerMeterX(), 192 / 0.0254, 1);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray previous = file.readAll();
    file.close();
    ChartPngRequest huge = wholeChart(1.0f / 32);
    huge.render.area = {0, 0, 70000000, 10};
    QString error;
    EXPECT_FALSE(WriteChartPng(doc.Elements(), huge, path, quiet, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("2147483647"))) << error.toStdString();
    // A damaged chart with an element far away: a PNG could hold the row, memory could not.
    huge.render.zoomDivisor = 1;
    huge.render.area = {0, 0, 300000000, 10};
    EXPECT_FALSE(WriteChartPng(doc.Elements(), huge, path, quiet, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("1.1 GB of memory"))) << error.toStdString();

    ChartPngRequest banded = wholeChart(0.25f);
    banded.bandBytes = 1600 * 4 * 10;
    RecordingBusyMonitor stop;
    stop.abortAt = 3;
    error = QStringLiteral("unset");
    EXPECT_FALSE(WriteChartPng(doc.Elements(), banded, path, stop, &error));
    EXPECT_TRUE(error.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("out.png")});
}
