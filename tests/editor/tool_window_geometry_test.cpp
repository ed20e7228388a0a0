// The arithmetic of the navigator and the magnifier: the joystick's circle, the zoom box's
// texts, the rectangle the lens shows and the limits of its scale and size.
#include "editor/toolwindows/magnifier_geometry.h"
#include "editor/toolwindows/navigator_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace kinsheet;

namespace kinsheet {

// Failures name the rectangle.
inline std::ostream &operator<<(std::ostream &os, const TRect &r)
{
    // Google Test finds this operator through the namespace of TRect, so it has to live in
    // kinsheet; without it a mismatch would be printed as raw bytes.
    return os << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
}

} // namespace kinsheet

// The cases follow from the squared distance to the centre, edge included: (75,75) is 31 off on
// both axes, 961 + 961 = 1922, within 44 * 44 = 1936, while (76,76) gives 2048 and is no press.
// The last case needs care with the arithmetic, as INT_MIN - 44 does not fit an int.
TEST(Joystick, APressCountsOnlyInsideTheCircle)
{
    // The 91-pixel picture: radius 44 around (44, 44).
    const struct
    {
        QPoint at;
        std::optional<QPoint> offset;
    } cases[] = {
        {{44, 44}, QPoint(0, 0)},           {{88, 44}, QPoint(44, 0)}, {{44, 0}, QPoint(0, -44)},
        {{89, 44}, std::nullopt},           {{0, 0}, std::nullopt},    {{75, 75}, QPoint(31, 31)},
        {{76, 76}, std::nullopt},           {{90, 90}, std::nullopt},  {{-5, 44}, std::nullopt},
        {{INT_MAX, INT_MIN}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        EXPECT_EQ(JoystickPressOffset(c.at), c.offset);
    }
}

// Outside the circle the direction is kept and the length cut to 44: (1044,1044) is 1000,1000 from
// the centre, and 1000 * 44 / 1414.2 gives 31 on each axis.
TEST(Joystick, ADragOutsideTheCircleIsHeldAtItsEdge)
{
    const struct
    {
        QPoint at;
        QPoint offset;
    } cases[] = {
        {{60, 30}, {16, -14}}, // inside: as it is
        {{500, 44}, {44, 0}}, // far right: on the edge, straight right
        {{44, -3000}, {0, -44}}, // far up
        {{1044, 1044}, {31, 31}}, // the diagonal
        {{-956, 1044}, {-31, 31}}, {{INT_MAX, 44}, {44, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        const QPoint d = JoystickDragOffset(c.at);
        EXPECT_EQ(d, c.offset);
        EXPECT_LE(d.x() * d.x() + d.y() * d.y(), 44 * 44) << "never beyond the edge";
    }
}

// An accepted text comes back without its blanks and percent sign. Both limits belong to the
// range. "nan" needs its own refusal, because a NaN is neither below the minimum nor above the
// maximum.
TEST(ZoomBox, AcceptsPercentagesFromAThousandthTo400)
{
    const struct
    {
        const char *typed;
        std::optional<QString> request;
    } cases[] = {
        {"150", QStringLiteral("150")},
        {" 50 ", QStringLiteral("50")},
        {"400", QStringLiteral("400")},
        {"0.001", QStringLiteral("0.001")},
        {"75%", QStringLiteral("75")},
        {"0", std::nullopt},
        {"401", std::nullopt},
        {"0.0009", std::nullopt},
        {"-50", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"%", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e9", std::nullopt},
        {"12x", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ZoomBoxRequest(QString::fromLatin1(c.typed)), c.request);
    }
}

// From 100 up the text is a whole number, below 1 it has three decimals, so that the smallest
// zoom, 0.001, still fills exactly five characters and does not read as zero.
TEST(ZoomBox, ShowsTheZoomInItsFiveCharacters)
{
    EXPECT_EQ(ZoomBoxText(100), QStringLiteral("100"));
    EXPECT_EQ(ZoomBoxText(106.383), QStringLiteral("106"));
    EXPECT_EQ(ZoomBoxText(0.5), QStringLiteral("0.500"));
    EXPECT_EQ(ZoomBoxText(0.001), QStringLiteral("0.001"));
    EXPECT_EQ(ZoomBoxText(400), QStringLiteral("400"));
}

// The lens is centred on what lies under its middle. In the first case that is 200,150 of the
// area, logical 1200,2150; 200 pixels at scale 0.5 cover 100 units, hence 1150 to 1250 and 2100 to
// 2200.
TEST(MagnifierFrame, ShowsTheAreaUnderTheLensAtItsOwnScale)
{
    // A lens of 200 pixels at 100,50 of the area; the view's origin 1000,2000.
    const QRect lens(100, 50, 200, 200);
    const struct
    {
        const char *name;
        float viewDivisor;
        double scale;
        TRect logical;
    } cases[] = {
        {"view 100 %, lens 200 %", 1.0f, 0.5, {1150, 2100, 1250, 2200}},
        {"view 50 %, lens 100 %", 2.0f, 1.0, {1300, 2200, 1500, 2400}},
        {"view 400 %, lens 100 %: more than lies under it", 0.25f, 1.0, {950, 1937, 1150, 2138}},
        {"view 400 %, lens 400 %", 0.25f, 0.25, {1025, 2013, 1075, 2063}},
        {"a scale beyond the limits is taken at the limit", 1.0f, 3.0, {1100, 2050, 1300, 2250}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ViewTransform view;
        view.ZoomDivisor = c.viewDivisor;
        view.ScrollOrigin = {1000, 2000};
        const MagnifierFrame f = MagnifierFrameFor(view, lens, c.scale);
        EXPECT_EQ(f.Logical, c.logical);
        EXPECT_EQ(f.Lens.ScrollOrigin, (TPoint {c.logical.left, c.logical.top}));
        // The lens's middle shows the point under it (to the rounding of its edges).
        EXPECT_NEAR(f.Lens.ToLogicalX(100), view.ToLogicalX(200), 1);
        EXPECT_NEAR(f.Lens.ToLogicalY(100), view.ToLogicalY(150), 1);
        // The scale is logical units per lens pixel, whatever the zoom of the view; the view only
        // decides which point is in the middle.
        EXPECT_FLOAT_EQ(f.Lens.ZoomDivisor, float(BoundedMagnifierScale(c.scale)));
    }
}

TEST(MagnifierFrame, StaysOnThePlaneAtItsFarEdges)
{
    ViewTransform view;
    view.ZoomDivisor = 99999.0f;
    view.ScrollOrigin = {MaxCoord - 100, 0};
    // The lens's middle is at 0,0 of the area, which is MaxCoord - 100 across. Half of 290 pixels
    // at scale 1 would reach 45 units past MaxCoord, and a coordinate that wrapped there would
    // turn the rectangle inside out.
    const MagnifierFrame f = MagnifierFrameFor(view, QRect(-145, -145, 290, 290), 1.0);
    EXPECT_LE(f.Logical.left, f.Logical.right);
    EXPECT_LE(f.Logical.top, f.Logical.bottom);
}

// The scale is 100 divided by the percentage, so zooming in makes it smaller: 400 % is the lower
// limit 0.25 and 100 % the upper limit 1.0.
TEST(MagnifierScale, ZoomsByTheViewsStepsWithin100To400Percent)
{
    // 0.7 is 142.857 %: in to 150 %, out to 100 %.
    EXPECT_DOUBLE_EQ(MagnifierZoomedIn(0.7), 100.0 / 150);
    EXPECT_DOUBLE_EQ(MagnifierZoomedOut(0.7), 1.0);
    EXPECT_DOUBLE_EQ(MagnifierZoomedIn(0.5), 0.25) << "200 % in is 400 %";
    EXPECT_DOUBLE_EQ(MagnifierZoomedOut(0.8), 1.0) << "125 % out is 100 %, not beyond";
    EXPECT_TRUE(MagnifierCanZoomIn(0.26));
    EXPECT_FALSE(MagnifierCanZoomIn(0.25)) << "Zoom in is disabled at 400 %";
    EXPECT_DOUBLE_EQ(MagnifierZoomedIn(0.25), 0.25);
    EXPECT_TRUE(MagnifierCanZoomOut(0.99));
    EXPECT_FALSE(MagnifierCanZoomOut(1.0));
    EXPECT_DOUBLE_EQ(MagnifierZoomedOut(1.0), 1.0);

    // One notch is 120 and changes the scale by 0.06. Ten notches from 0.3 would give -0.3, which
    // is held at 0.25.
    EXPECT_DOUBLE_EQ(MagnifierWheelScale(0.7, 120), 0.64) << "a notch forwards zooms in";
    EXPECT_DOUBLE_EQ(MagnifierWheelScale(0.7, -120), 0.76);
    EXPECT_DOUBLE_EQ(MagnifierWheelScale(0.3, 1200), 0.25);
    EXPECT_DOUBLE_EQ(MagnifierWheelScale(0.9, -1200), 1.0);
    EXPECT_DOUBLE_EQ(MagnifierWheelScale(0.5, INT_MIN), 1.0);
    EXPECT_DOUBLE_EQ(BoundedMagnifierScale(std::nan("")), 0.7);
}

// A step is 10 pixels, cut short at a limit: 285 may still grow, but only to 290. At the limit
// itself the size stays as it is.
TEST(MagnifierSize, BiggerAndSmallerStayWithin30And290)
{
    const struct
    {
        int size;
        bool canGrow, canShrink;
        int grown, shrunk;
    } cases[] = {
        {200, true, true, 210, 190}, {280, true, true, 290, 270}, {290, false, true, 290, 280},
        {285, true, true, 290, 275}, {30, true, false, 40, 30},   {35, true, true, 45, 30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(MagnifierCanGrow(QSize(c.size, c.size)), c.canGrow);
        EXPECT_EQ(MagnifierCanShrink(QSize(c.size, c.size)), c.canShrink);
        EXPECT_EQ(MagnifierGrown(c.size), c.grown);
        EXPECT_EQ(MagnifierShrunk(c.size), c.shrunk);
    }
}

// The position is the lens's top left corner, and half the lens may hang outside. At the far end
// the centre is on the last pixel: 699 + 100 = 799 of 800. The extreme values must not overflow
// when half the size is added.
TEST(MagnifierPlace, ItsCentreStaysInTheArea)
{
    const QSize area(800, 600);
    EXPECT_EQ(KeepLensInArea({100, 100}, 200, area), QPoint(100, 100));
    EXPECT_EQ(KeepLensInArea({-500, -500}, 200, area), QPoint(-100, -100));
    EXPECT_EQ(KeepLensInArea({5000, 5000}, 200, area), QPoint(699, 499));
    EXPECT_EQ(KeepLensInArea({INT_MIN, INT_MAX}, 290, area), QPoint(-145, 599 - 145));
}
