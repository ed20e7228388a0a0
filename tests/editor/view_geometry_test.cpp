// The drawing view's arithmetic: zoom texts and steps, the wheel, clamping and moving the
// origin, zoom centres, the grid, auto-scroll directions and pan steps.
#include "view_geometry.h"

#include "document/chart_shape.h"
#include "document/selection.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Checks the view's calculations by value, often through small tables of inputs and expected
// results. They share one relation: ZoomDivisor is the number of logical units per screen pixel,
// so the percentage is 100 / divisor and a larger divisor shows a smaller picture. Window sizes
// and mouse points are in pixels, while scroll origins, visible edges and zoom centres are
// logical. ClampScrollOrigin and CentreScrollOrigin change the transform they are given, and both
// keep its origin on the plane.
struct StepCase
{
    double from;
    const char *in;
    const char *out;
};

} // namespace

TEST(ZoomSteps, FollowTheStepTableBothWays)
{
    // Above 1 % the result is the next table entry on either side: 120 goes to 150 or 100. Below 1
    // % the zoom doubles or halves, so 0.3 gives 0.600 or 0.150. The ends hold at 400 and 0.001.
    const StepCase cases[] = {
        {120, "150", "100"},       {150, "200", "100"}, {100, "150", "80"},
        {10, "20", "1"},           {1, "10", "0.500"},  {0.3, "0.600", "0.150"},
        {0.001, "0.002", "0.001"}, {400, "400", "200"}, {399.6, "400", "200"},
        {80, "100", "50"},         {50, "80", "20"},    {20, "50", "10"},
        {200, "400", "150"},       {1.5, "10", "1"},
    };
    for (const StepCase &c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(NextZoomIn(c.from), QLatin1String(c.in));
        EXPECT_EQ(NextZoomOut(c.from), QLatin1String(c.out));
    }
}

TEST(ZoomText, AcceptsOnlyNumbersFromAThousandthToFourHundred)
{
    EXPECT_EQ(ParseZoomPercent(QStringLiteral("0.001")), 0.001);
    EXPECT_EQ(ParseZoomPercent(QStringLiteral(" 400 ")), 400.0);
    EXPECT_EQ(ParseZoomPercent(QStringLiteral("106.383")), 106.383);
    // A number parser may accept nan and inf, so the range check has to reject them. nan compares
    // false with both limits: it fails a test for lying inside them but would slip through a test
    // for lying outside.
    for (const char *bad : {"0", "401", "400.001", "0.0009", "", "abc", "12%", "nan", "inf"})
        EXPECT_FALSE(ParseZoomPercent(QLatin1String(bad))) << bad;
}

TEST(ZoomText, PanelShowsWholePercentFromOneUpAndThreeDecimalsBelow)
{
    EXPECT_EQ(ZoomPercentText(106.383), QStringLiteral("106"));
    EXPECT_EQ(ZoomPercentText(149.5), QStringLiteral("150"));
    EXPECT_EQ(ZoomPercentText(1), QStringLiteral("1"));
    EXPECT_EQ(ZoomPercentText(0.5), QStringLiteral("0.500"));
}

TEST(WheelZoom, OneNotchMovesTheDivisorBySixHundredths)
{
    // One notch is 120 wheel units: 100 / (1 - 0.06) = 106.383, and the other way 100 / (1 + 0.06)
    // = 94.340.
    EXPECT_EQ(WheelZoomText(1.0f, 120), QStringLiteral("106.383"));
    EXPECT_EQ(WheelZoomText(1.0f, -120), QStringLiteral("94.340"));
    // Never beyond 400 % in, never below 0.001 % out.
    EXPECT_EQ(WheelZoomText(0.26f, 240), QStringLiteral("400.000"));
    // 10000 notches add 600 to the divisor. 100 / 100599 is about 0.00099, which is raised to
    // 0.001 so that the parser still accepts the text.
    EXPECT_EQ(WheelZoomText(99999.0f, -1200000), QStringLiteral("0.001"));
    EXPECT_TRUE(ParseZoomPercent(WheelZoomText(99999.0f, -1200000)));
}

TEST(ZoomFit, FitsTheExtentIntoTheArea)
{
    // The tighter axis decides: the width allows 400 / 800 = 50 %, although the height alone would
    // allow 100 %.
    EXPECT_EQ(FitZoomText(800, 300, QSize(400, 300)), QStringLiteral("50.000"));
    EXPECT_EQ(FitZoomText(300, 900, QSize(400, 300)), QStringLiteral("33.333"));
    EXPECT_EQ(FitZoomText(1, 1, QSize(400, 300)), QStringLiteral("400.000"));
}

TEST(ViewTransformRounding, HalvesGoAwayFromZero)
{
    ViewTransform v;
    v.ZoomDivisor = 2; // 50 %: logical 21 lies 10.5 pixels right of the origin
    EXPECT_EQ(v.ToScreenX(21), 11);
    EXPECT_EQ(v.ToScreenX(-21), -11);
    v.ZoomDivisor = float(100.0 / 300);
    v.ScrollOrigin = {50, 70};
    // At 300 % a pixel is a third of a unit: 50 + 1/3 gives 50 and 70 + 2/3 gives 71, which
    // truncation would make 70.
    EXPECT_EQ(v.ToLogicalX(1), 50);
    EXPECT_EQ(v.ToLogicalY(2), 71);
}

TEST(ClampScrollOrigin, KeepsTheViewOnThePlane)
{
    ViewTransform v;
    v.ScrollOrigin = {-5, MaxCoord};
    VisibleArea a = ClampScrollOrigin(v, QSize(400, 300));
    EXPECT_EQ(v.ScrollOrigin.x, 0);
    EXPECT_EQ(v.ScrollOrigin.y, MaxCoord - 300);
    EXPECT_EQ(a.VisibleRight, 400);
    EXPECT_EQ(a.VisibleBottom, MaxCoord);

    v.ZoomDivisor = 4; // 25 %
    v.ScrollOrigin = {1000, MaxCoord - 10};
    // At divisor 4 the window covers 1600 x 1200 units, so the right edge is 1000 + 1600 = 2600
    // and the lowest allowed origin is MaxCoord - 1200.
    a = ClampScrollOrigin(v, QSize(400, 300));
    EXPECT_EQ(v.ScrollOrigin.x, 1000);
    EXPECT_EQ(v.ScrollOrigin.y, MaxCoord - 1200);
    EXPECT_EQ(a.VisibleRight, 2600);
}

TEST(ChangeWindowOrigin, StopsAtBothEdgesOfThePlane)
{
    qint32 c = 3;
    // The result tells whether the origin moved, even by less than was asked: 3 - 10 stops at 0
    // and still counts.
    EXPECT_TRUE(ChangeWindowOrigin(-10, c, 400, 1.0f));
    EXPECT_EQ(c, 0);
    EXPECT_FALSE(ChangeWindowOrigin(-10, c, 400, 1.0f));
    EXPECT_FALSE(ChangeWindowOrigin(0, c, 400, 1.0f));

    c = MaxCoord - 405;
    EXPECT_TRUE(ChangeWindowOrigin(10, c, 400, 1.0f));
    EXPECT_EQ(c, MaxCoord - 400);
    EXPECT_FALSE(ChangeWindowOrigin(10, c, 400, 1.0f));
    c = 100;
    EXPECT_TRUE(ChangeWindowOrigin(10, c, 400, 1.0f));
    EXPECT_EQ(c, 110);
}

TEST(ZoomCentre, FirstSelectedElementOrTheMiddleOfTheView)
{
    test::TestEnv t;
    ChartDocument doc;
    TChartShape *box = test::AddBox(doc, 1001, 2001, 101, 51);
    ViewTransform v;
    v.ScrollOrigin = {100, 200};
    // These are the logical right and bottom edges, not a size. The middle is (100 + 501) / 2 =
    // 300.5 and (200 + 501) / 2 = 350.5, cut to 300 and 350.
    const VisibleArea visible {501, 501};
    EXPECT_EQ(SelectionZoomCentre(&t.selection, v, visible), (TPoint {300, 350}));
    box->Select(t.ctx, false);
    // Halves are truncated.
    EXPECT_EQ(SelectionZoomCentre(&t.selection, v, visible), (TPoint {1051, 2026}));
}

TEST(ZoomCentre, PutsThePointInTheMiddleWithinThePlane)
{
    ViewTransform v;
    v.ZoomDivisor = 2;
    // Half the window is 200 x 150 pixels, or 400 x 300 units at divisor 2, and is subtracted from
    // the wanted centre.
    CentreScrollOrigin(v, QSize(400, 300), {5000, 6000});
    EXPECT_EQ(v.ScrollOrigin, (TPoint {4600, 5700}));
    CentreScrollOrigin(v, QSize(400, 300), {10, 10});
    EXPECT_EQ(v.ScrollOrigin, (TPoint {0, 0}));
}

TEST(Grid, SnapsToTheSpacingOnlyWhileOn)
{
    GridSettings g;
    g.SpacingX = 20;
    g.SpacingY = 25;
    EXPECT_EQ(SnapToGrid(g, {29, 37}), (TPoint {20, 25}));
    EXPECT_EQ(SnapToGrid(g, {30, 38}), (TPoint {40, 50}));
    EXPECT_EQ(SnapToGrid(g, {-30, -12}), (TPoint {-40, 0}));
    g.GridOn = false;
    EXPECT_EQ(SnapToGrid(g, {29, 37}), (TPoint {29, 37}));
}

TEST(Grid, HiddenWhenZoomedOutBelowTheThreshold)
{
    GridSettings g;
    g.GridVisible = true;
    g.HideBelowPercent = 50;
    EXPECT_TRUE(GridShownAt(g, float(100.0 / 50)));
    EXPECT_FALSE(GridShownAt(g, float(100.0 / 49)));
    EXPECT_TRUE(GridShownAt(g, 1.0f));
    // Whatever the float rounding of 100 / percent, the threshold zoom itself shows the grid.
    for (int kill = 1; kill <= 999; ++kill) {
        g.HideBelowPercent = kill;
        ASSERT_TRUE(GridShownAt(g, float(100.0 / kill))) << kill;
    }
    g.HideBelowPercent = 50;
    g.GridVisible = false;
    EXPECT_FALSE(GridShownAt(g, 1.0f));
    g.GridVisible = true;
    g.GridOn = false;
    EXPECT_FALSE(GridShownAt(g, 1.0f));
}

TEST(Grid, PositionsRunFromTheFirstPointToTheEdge)
{
    EXPECT_EQ(GridPositions(5, 10, 30), (std::vector<int> {5, 15, 25}));
    EXPECT_EQ(GridPositions(-5, 10, 30), (std::vector<int> {5, 15, 25}));
    // Each position is rounded from its exact multiple of 2.5; adding a rounded step of 3 would
    // drift to 6 and 9. The far edge itself, 10, is included.
    EXPECT_EQ(GridPositions(0, 2.5, 10), (std::vector<int> {0, 3, 5, 8, 10}));
    // Finer than a pixel: every pixel once.
    EXPECT_EQ(GridPositions(0, 0.25, 3), (std::vector<int> {0, 1, 2, 3}));
    EXPECT_TRUE(GridPositions(0, 0, 30).empty());
}

TEST(AutoScroll, DirectionFromTheEdgesWithVerticalFirst)
{
    const QSize area(400, 300);
    // The scroll zones are the outer two pixels at the left and top (0 and 1) and the last pixel
    // at the right and bottom (399 and 299), with everything beyond them. The final two points lie
    // in two zones at once and show that the vertical one wins.
    const struct
    {
        QPoint mouse;
        ScrollDirection dir;
    } cases[] = {
        {{200, 150}, ScrollNone}, {{398, 150}, ScrollNone}, {{399, 150}, ScrollRight},
        {{1, 150}, ScrollLeft},   {{2, 150}, ScrollNone},   {{200, 1}, ScrollUp},
        {{200, 299}, ScrollDown}, {{399, 1}, ScrollUp},     {{-40, 320}, ScrollDown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AutoScrollDirection(c.mouse, area), c.dir) << c.mouse.x() << "," << c.mouse.y();
}

TEST(Pan, StepsOnlyBeyondTwentyPixelsAndRoundsHalvesToEven)
{
    EXPECT_FALSE(PanDelta({100, 100}, {115, 120}, 1.0f));
    EXPECT_EQ(PanDelta({100, 100}, {125, 100}, 1.0f), (TPoint {-25, 0}));
    // Just the y distance, 21, exceeds the limit, yet both axes move once the pan starts.
    EXPECT_EQ(PanDelta({100, 100}, {90, 79}, 1.0f), (TPoint {10, 21}));
    // 21 and -23 times 0.5 are 10.5 and -11.5; with the sign turned and halves rounded to even
    // they become -10 and 12.
    EXPECT_EQ(PanDelta({100, 100}, {121, 77}, 0.5f), (TPoint {-10, 12}));
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
}

TEST(StatusCoords, ShowsBothAxes)
{
    EXPECT_EQ(StatusCoordsText({0, 0}), QStringLiteral(" X:0  Y:0"));
    EXPECT_EQ(StatusCoordsText({-12, 3400}), QStringLiteral(" X:-12  Y:3400"));
}
