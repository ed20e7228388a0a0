// The ruler's arithmetic: tick spacing in both units across zooms, the ticks and labels laid out
// from the origin, what a press grabs, where a drag leaves the origin, and the distances read out.
#include "editor/toolwindows/ruler_geometry.h"

#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

TEST(RulerTickScale, WidensTenfoldUntilTheTicksAreFarEnoughApart)
{
    const struct
    {
        LengthUnit unit;
        float divisor;
        double pixels, value;
    } cases[] = {
        // Inches: a tenth of an inch is 9.6 pixels at 100 %, and stays while at least 1.6.
        {LengthUnit::Inches, 1.0f, 9.6, 0.1},
        {LengthUnit::Inches, 0.25f, 38.4, 0.1},
        {LengthUnit::Inches, 6.0f, 1.6, 0.1}, // exactly the minimum
        {LengthUnit::Inches, 6.25f, 15.36, 1.0}, // 1.536 is too close: one inch
        {LengthUnit::Inches, 100.0f, 9.6, 10.0},
        {LengthUnit::Inches, 100000.0f, 9.6, 10000.0},
        // Millimetres: 1 mm is 3.78 pixels at 100 %, and stays while at least 2.
        {LengthUnit::Millimetres, 1.0f, 96 / 25.4, 1.0},
        {LengthUnit::Millimetres, 1.5f, 96 / 25.4 / 1.5, 1.0},
        {LengthUnit::Millimetres, 2.0f, 96 / 25.4 / 2 * 10, 10.0}, // 50 %: 1.89 is too close
        {LengthUnit::Millimetres, 0.25f, 96 / 25.4 * 4, 1.0},
        {LengthUnit::Millimetres, 20.0f, 96 / 25.4 / 20 * 100, 100.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.unit == LengthUnit::Inches ? "in" : "mm") << " / " << c.divisor);
        const RulerScale s = RulerTickScale(c.unit, 96, c.divisor);
        EXPECT_NEAR(s.TickPixels, c.pixels, 1e-9);
        EXPECT_NEAR(s.TickValue, c.value, 1e-12);
    }
}

TEST(RulerTicks, RunFromTheOriginBothWaysWithLongFifthAndLabelledTenthTicks)
{
    // One tick every 10 pixels, a tenth of an inch each, origin 50 on a 200-pixel strip.
    const RulerScale scale {10, 0.1};
    const std::vector<RulerTick> ticks = RulerTicks(50, 200, scale);
    ASSERT_EQ(ticks.size(), 21u); // 0, 10, ... 200
    EXPECT_EQ(ticks.front().Position, 0);
    EXPECT_EQ(ticks.back().Position, 200);
    for (const RulerTick &t : ticks) {
        const int i = (t.Position - 50) / 10;
        SCOPED_TRACE(t.Position);
        EXPECT_EQ(t.Length, i % 5 == 0 ? 6 : 3);
        EXPECT_EQ(t.Labelled, i % 10 == 0);
    }
    auto labelAt = [&](int position) {
        for (const RulerTick &t : ticks) {
            if (t.Position == position)
                return t.Label;
        }
        return QStringLiteral("none");
    };
    EXPECT_EQ(labelAt(50), "0");
    EXPECT_EQ(labelAt(150), "1"); // ten tenths of an inch right of the origin
    EXPECT_EQ(labelAt(100), "");
    // Millimetre ticks of 10 mm are labelled in hundreds; to the left the values are negative.
    const std::vector<RulerTick> wide = RulerTicks(500, 600, RulerScale {2, 10});
    EXPECT_EQ(wide.front().Position, 0);
    EXPECT_EQ(wide.front().Label, "-2500");
    EXPECT_EQ(wide.back().Position, 600);
    EXPECT_EQ(wide.back().Label, "500");
}

TEST(RulerTicks, OriginOutsideTheAreaStillPlacesTheTicksWithin)
{
    const std::vector<RulerTick> ticks = RulerTicks(-35, 40, RulerScale {10, 1});
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().Position, 5);
    EXPECT_EQ(ticks.back().Position, 35);
    EXPECT_TRUE(RulerTicks(10, 0, RulerScale {10, 1}).empty());
}

TEST(RulerGrab, EachStripMovesItsOwnCoordinateAndTheirCrossingBoth)
{
    const QPoint origin(50, 80);
    const struct
    {
        QPoint press;
        bool x, y;
    } cases[] = {
        {{34, 300}, true, false}, // in the vertical strip's columns
        {{49, 5}, true, false},    {{300, 64}, false, true}, // in the horizontal strip's rows
        {{40, 70}, true, true}, // where they cross
        {{50, 200}, false, false}, // the origin's column is the chart's
        {{33, 200}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.x() << "," << c.press.y());
        const RulerGrab g = RulerGrabAt(c.press, origin);
        EXPECT_EQ(g.MovesX, c.x);
        EXPECT_EQ(g.MovesY, c.y);
    }
}

TEST(RulerDrag, BeyondTheAreaSwitchesOffAndNearTheEdgeKeepsTheStripsInReach)
{
    const QSize area(800, 600);
    const struct
    {
        QPoint dropped, origin;
        bool off;
    } cases[] = {
        {{400, 300}, {400, 300}, false},
        {{800, 600}, {800, 600}, false}, // on the far edges: the strips still show
        {{801, 300}, {801, 300}, true},
        {{400, 601}, {400, 601}, true},
        {{-30, 300}, {16, 300}, false}, // raised so that the vertical strip stays in the area
        {{5, -2}, {16, 16}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dropped.x() << "," << c.dropped.y());
        const RulerDragEnd end = EndRulerDrag(c.dropped, area);
        EXPECT_EQ(end.SwitchOff, c.off);
        if (!c.off) {
            EXPECT_EQ(end.Origin, c.origin);
        }
    }
    EXPECT_EQ(KeepRulerOrigin({900, 50}, area), QPoint(800, 50));
    EXPECT_EQ(KeepRulerOrigin({50, 50}, area), QPoint(50, 50));
}

TEST(RulerReadout, DistancesFromTheOriginInThePageSetupsUnit)
{
    // 100 pixels right of the origin at 50 % on 96 pixels per inch: 529 tenths of a millimetre.
    EXPECT_EQ(RulerDistanceTenths(100, 2.0f, 96), 529);
    EXPECT_EQ(RulerReadout({150, 50}, {50, 50}, 2.0f, 96, LengthUnit::Millimetres), " 52.9 x 0");
    // 96 pixels at 100 % is one inch; left of and above the origin is negative.
    EXPECT_EQ(RulerReadout({146, 2}, {50, 50}, 1.0f, 96, LengthUnit::Inches), " 1.00 x -0.50");
    EXPECT_EQ(RulerDistanceTenths(-3, 1.0f, 96), -8); // -7.9375 rounds away from zero
}

TEST(RulerReadout, TheDraggedOriginAsALogicalPoint)
{
    ViewTransform view;
    view.ZoomDivisor = 2;
    view.ScrollOrigin = {1000, 20};
    EXPECT_EQ(RulerOriginText({50, 60}, view), " RX:1100  RY:140");
}

} // namespace
