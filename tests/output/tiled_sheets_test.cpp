// Tiled sheets: the overlap of a sheet into its margins towards its neighbours, and the cut
// marks at its page's corners, drawn by the page loop at 96 dots per inch so that every dot can
// be checked.
#include "output/page_devices.h"
#include "output/tiled_sheets.h"
#include "output_fixture.h"

#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

constexpr int Margin = 48; // 12.7 mm at 96 dots per inch

// A black box across the edge between the pages of a 2 by 2 selection, both across and down.
void buildChart(ChartDocument &doc)
{
    TChartShape *box = AddBox(doc, SquarePage - 100, SquarePage - 100, 200, 200);
    box->FillColour = box->Brush.BrushColour = 0;
    box->Pen = {PenSolid, 1, 0};
}

std::vector<QImage> sheets(qint32 overlap, bool marks)
{
    ChartDocument doc;
    buildChart(doc);
    ChartSettings s = SquarePageSetup();
    s.IncludePageNumbers = false;
    SetSelectedPages(s, {0, 0, 1, 1});
    PrintJob job;
    job.Kind = OutputKind::Pdf;
    job.Overlap = overlap;
    job.CutMarks = marks;
    ImagePageDevice device(OrientedPaper(s), 96);
    TestEnv t;
    const PrintResult r
        = PrintSelectedPages(doc.Elements(), s, PdfDeviceValues(), job, device, t.busy, t.tables);
    EXPECT_EQ(r.Outcome, PrintResult::Done);
    return device.pages();
}

bool dark(const QImage &page, int x, int y)
{
    return qGray(page.pixel(x, y)) < 128;
}

} // namespace

// Without an overlap a sheet ends at its page's edge. With 5 mm (19 dots) the first sheet goes
// on 19 dots into its right and bottom margins with what the neighbouring pages show, and no
// further; the last column and the last row have no neighbour to overlap.
TEST(TiledSheets, TheOverlapShowsTheNeighboursInTheMargins)
{
    const int edge = Margin + SquarePage; // the page's right and bottom edge on the sheet
    const std::vector<QImage> plain = sheets(0, false);
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_TRUE(dark(plain[0], edge - 5, edge - 5));
    EXPECT_FALSE(dark(plain[0], edge + 5, edge - 50));
    EXPECT_FALSE(dark(plain[0], edge - 50, edge + 5));

    const std::vector<QImage> tiled = sheets(50, false);
    ASSERT_EQ(tiled.size(), 4u);
    const QImage &first = tiled[0];
    for (int d = 1; d < 19; ++d) {
        EXPECT_TRUE(dark(first, edge + d, edge - 50)) << d;
        EXPECT_TRUE(dark(first, edge - 50, edge + d)) << d;
        EXPECT_TRUE(dark(first, edge + d, edge + d)) << d; // the diagonal neighbour's corner
    }
    EXPECT_FALSE(dark(first, edge + 21, edge - 50));
    EXPECT_FALSE(dark(first, edge - 50, edge + 21));
    // The second sheet (page 1, 0) has the box at its left edge, but no page to its right.
    const QImage &second = tiled[1];
    EXPECT_TRUE(dark(second, Margin + 5, edge + 5)); // over the page below
    EXPECT_FALSE(dark(second, Margin - 5, edge - 50)); // nothing of the page to its left
    // The last sheet (page 1, 1) overlaps nothing.
    EXPECT_FALSE(dark(tiled[3], Margin + 5, edge + 5));
}

// Cut marks: short lines along each edge of the page, 2 mm (8 dots) from its corners and 5 mm
// (19 dots) long, in the margins; none over the page itself.
TEST(TiledSheets, CutMarksLieAlongThePagesEdgesInTheMargins)
{
    const int edge = Margin + SquarePage; // the page's right and bottom edge
    const std::vector<QImage> marked = sheets(0, true);
    ASSERT_EQ(marked.size(), 4u);
    const QImage &last = marked[3]; // the box reaches only its top-left corner
    // Along the top edge, left of the page and right of it; along the left edge above and below.
    for (const QPoint at :
         {QPoint(Margin - 15, Margin), QPoint(edge + 15, Margin), QPoint(Margin - 15, edge),
          QPoint(edge + 15, edge), QPoint(Margin, Margin - 15), QPoint(Margin, edge + 15),
          QPoint(edge, Margin - 15), QPoint(edge, edge + 15)})
        EXPECT_TRUE(dark(last, at.x(), at.y())) << at.x() << "," << at.y();
    // The gap at the corner, the margin beyond the mark and the page stay clear.
    for (const QPoint at : {QPoint(Margin - 4, Margin), QPoint(Margin - 30, Margin),
                            QPoint(Margin - 15, Margin - 15), QPoint(Margin + 400, Margin + 400)})
        EXPECT_FALSE(dark(last, at.x(), at.y())) << at.x() << "," << at.y();
    // Off by default.
    EXPECT_FALSE(dark(sheets(0, false)[3], Margin - 15, Margin));
}
