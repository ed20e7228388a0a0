// The enlarged text's rules: the zoom threshold, its font, its size, its place by the mouse and
// the alignment of its lines.
#include "editor/toolwindows/enlarged_text_geometry.h"

#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

TEST(EnlargedText, ShownOnlyBelowTheThresholdWhileSwitchedOn)
{
    const struct
    {
        bool on;
        double percent;
        int threshold;
        bool shown;
    } cases[] = {
        {true, 79, 80, true},   {true, 80, 80, false},  {true, 79.999, 80, true},
        {true, 120, 80, false}, {false, 10, 80, false}, {true, 0.5, 1, true},
        {true, 400, 999, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.on << " " << c.percent << " " << c.threshold);
        EXPECT_EQ(EnlargedTextWanted(c.on, c.percent, c.threshold), c.shown);
    }
}

TEST(EnlargedText, FontTakesTheElementsStyleAtTheEnlargedSizeOrIsTheEnlargedFont)
{
    FontRecord element;
    element.Name = QStringLiteral("Times New Roman");
    element.Style = 3; // bold italic
    element.FontColour = 0x0000FF;
    element.setSize(6);
    FontRecord enlarge;
    enlarge.Name = QStringLiteral("Arial");
    enlarge.setSize(14);

    const FontRecord styled = EnlargedTextFont(element, enlarge, true);
    EXPECT_EQ(styled.Name, element.Name);
    EXPECT_EQ(styled.Style, element.Style);
    EXPECT_EQ(styled.FontColour, element.FontColour);
    EXPECT_EQ(styled.Size, 14);
    EXPECT_EQ(styled.Height, enlarge.Height);
    EXPECT_EQ(EnlargedTextFont(element, enlarge, false), enlarge);
}

TEST(EnlargedText, SizedToTheTextAndPlacedAboveRightOfTheMouseWithinTheArea)
{
    EXPECT_EQ(EnlargedTextSize(120, 45), QSize(128, 48));
    const QSize window(128, 48), area(800, 600);
    const struct
    {
        QPoint mouse, place;
    } cases[] = {
        {{100, 200}, {120, 160}},
        {{100, 30}, {120, 0}}, // the top at least 0
        {{750, 200}, {672, 160}}, // kept inside the right edge
        {{100, 620}, {120, 552}}, // and the bottom
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mouse.x() << "," << c.mouse.y());
        EXPECT_EQ(EnlargedTextPlace(c.mouse, window, area), c.place);
    }
    // A window larger than the area starts at its top-left corner.
    EXPECT_EQ(EnlargedTextPlace({10, 10}, QSize(900, 700), area), QPoint(0, 0));
}

TEST(EnlargedText, LinesFollowTheElementsAlignment)
{
    EXPECT_EQ(EnlargedLineLeft(0, 100, 60), 3); // left
    EXPECT_EQ(EnlargedLineLeft(1, 100, 60), 43); // right
    EXPECT_EQ(EnlargedLineLeft(2, 100, 60), 23); // centre
    EXPECT_EQ(EnlargedLineLeft(2, 100, 100), 3);
}

} // namespace
