// The palette widget: a swatch click waits out the double-click time, a double-click gives a
// custom swatch a colour instead of clicking, the panels fill the custom swatches, and its
// clicks colour a chart through the colour commands.
#include "test_chart_edit.h"

#include "editor/commands/colours.h"
#include "editor/commands/ui/colour_palette.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Drives a real palette widget with simulated mouse clicks and reads the result from signal spies,
// the swatch colours and a count of dialogs asked for. A choice is only announced after a delay,
// so the tests wait past it both before expecting a signal and before concluding that none came.
// The second fixture connects the same signals to the colour commands and checks the chart, its
// undo history or the default options instead. Colours hold red in the lowest byte and blue in the
// highest.
constexpr Colour Red = 0x0000FF, Navy = 0x800000, Teal = 0x808000;
// Swatches 4 and 13 must keep the standard colours Red and Navy, while 16 and 17 must start
// without a colour, or the tests below fail.
constexpr int RedSwatch = 4, NavySwatch = 13, FirstCustom = 16, SecondCustom = 17;

class Palette : public testing::Test
{
protected:
    ColourPalette palette;
    // The spies connect to the palette while they are constructed, so they must be declared after
    // it.
    QSignalSpy lines {&palette, &ColourPalette::lineColourChosen};
    QSignalSpy fills {&palette, &ColourPalette::fillColourChosen};
    int dialogs = 0;
    // What the replaced dialog answers; an empty value stands for a cancelled dialog.
    std::optional<Colour> dialogAnswer = Teal;

    void SetUp() override
    {
        palette.SetColourChooser([this](std::optional<Colour>, QWidget *) {
            ++dialogs;
            return dialogAnswer;
        });
        palette.show();
    }
    void click(int swatch, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&palette, button, {}, palette.SwatchRect(swatch).center());
    }
    void click(QRect panel, Qt::MouseButton button)
    {
        QTest::mouseClick(&palette, button, {}, panel.center());
    }
    // Waits with the event loop running, so the palette's delayed choice can arrive; the extra 100
    // ms leave room for a late timer.
    void waitPastDelay() { QTest::qWait(ColourPalette::ClickDelayMs + 100); }
    // There must be a signal number i, which is why the callers assert the count first.
    static Colour colourOf(const QSignalSpy &spy, int i) { return spy.at(i).at(0).value<Colour>(); }
};

TEST_F(Palette, AClickChoosesAfterTheDelayLeftForLineRightForFill)
{
    click(RedSwatch);
    EXPECT_EQ(lines.count(), 0) << "not before the double-click time has passed";
    waitPastDelay();
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(colourOf(lines, 0), Red);

    click(NavySwatch, Qt::RightButton);
    waitPastDelay();
    ASSERT_EQ(fills.count(), 1);
    EXPECT_EQ(colourOf(fills, 0), Navy);
    EXPECT_EQ(lines.count(), 1);
}

TEST_F(Palette, ADoubleClickOnACustomSwatchAsksForItsColourInsteadOfClicking)
{
    click(FirstCustom);
    waitPastDelay();
    EXPECT_EQ(lines.count(), 0) << "a custom swatch without a colour applies nothing";

    QTest::mouseDClick(&palette, Qt::LeftButton, {}, palette.SwatchRect(FirstCustom).center());
    waitPastDelay();
    // Checked after the wait, since a click still pending would also leave the line count at 0.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(palette.SwatchColour(FirstCustom), Teal);
    EXPECT_EQ(lines.count(), 0) << "the double-click took the click back";

    dialogAnswer.reset(); // cancelled: the colour stays
    QTest::mouseDClick(&palette, Qt::LeftButton, {}, palette.SwatchRect(FirstCustom).center());
    EXPECT_EQ(palette.SwatchColour(FirstCustom), Teal);

    click(FirstCustom, Qt::RightButton);
    waitPastDelay();
    ASSERT_EQ(fills.count(), 1);
    EXPECT_EQ(colourOf(fills, 0), Teal);

    QTest::mouseDClick(&palette, Qt::LeftButton, {}, palette.SwatchRect(RedSwatch).center());
    waitPastDelay();
    // The two dialogs are those of the custom swatch, the answered and the cancelled one.
    EXPECT_EQ(dialogs, 2) << "a standard swatch asks nothing";
    EXPECT_EQ(lines.count(), 0);
}

TEST_F(Palette, APanelClickCopiesItsColourIntoACustomSwatch)
{
    palette.ShowColours(Red, std::nullopt);
    click(palette.LinePanelRect(), Qt::LeftButton);
    EXPECT_EQ(palette.SwatchColour(FirstCustom), Red);
    click(palette.FillPanelRect(), Qt::RightButton);
    // The click on the hidden panel also uses up no swatch: the next copy still lands in the
    // second one.
    EXPECT_EQ(palette.SwatchColour(SecondCustom), std::nullopt) << "a hidden panel gives nothing";

    palette.ShowColours(Red, Navy);
    click(palette.FillPanelRect(), Qt::RightButton);
    EXPECT_EQ(palette.SwatchColour(SecondCustom), Navy);
    // A choice would only show up after the delay, so the count of 0 means something only now.
    waitPastDelay();
    EXPECT_EQ(lines.count() + fills.count(), 0) << "a panel click chooses nothing";
}

// The cases pin the limit at 300, with red counted once and green 1.3 times. Red 201 and green 76
// give 201 + 99 = 300 and a dark caption, red 200 gives 299 and a light one. Without the rounding
// up, the first would be 299.8 and fall on the wrong side.
TEST(PaletteCaptions, DarkOnLightColoursLightOnDark)
{
    const struct
    {
        Colour colour;
        bool dark;
    } cases[] = {
        {0xFFFFFF, true},  {0x000000, false}, {0x00E600, false}, // green 230: 299
        {0x00E700, true}, // green 231: 300.3
        {0x004CC9, true}, // red 201, green 76: 201 + 98.8 rounded up to 99
        {0x004CC8, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(ColourPalette::DarkCaptionOn(c.colour), c.dark);
    }
}

// The palette's clicks as the window connects them, over a chart without a window.
class PaletteOnChart : public testing::Test
{
protected:
    // Declared first because the box and line below are created in its document, and so that it
    // outlives the palette whose connections use it.
    test::TestChartEdit edit;
    ColourPalette palette;
    TChartShape *box = test::AddBox(edit.doc, 10, 10, 100, 50);
    TChartLine *line = test::AddLine(edit.doc, {10, 200}, {100, 200});

    void SetUp() override
    {
        QObject::connect(&palette, &ColourPalette::lineColourChosen, &palette,
                         [this](Colour c) { SetLineColour(edit, c); });
        QObject::connect(&palette, &ColourPalette::fillColourChosen, &palette,
                         [this](Colour c) { SetFillColour(edit, c); });
        palette.show();
    }
    void clickAndWait(int swatch, Qt::MouseButton button)
    {
        QTest::mouseClick(&palette, button, {}, palette.SwatchRect(swatch).center());
        QTest::qWait(ColourPalette::ClickDelayMs + 100);
    }
};

TEST_F(PaletteOnChart, RedWithTwoSelectedMakesBothLinesRedInOneColourStep)
{
    edit.select(*box);
    edit.select(*line);
    const QByteArray before = edit.bytes();
    const int states = edit.undoStates();

    clickAndWait(RedSwatch, Qt::LeftButton);

    EXPECT_EQ(box->Pen.PenColour, Red);
    EXPECT_EQ(line->Pen.PenColour, Red);
    EXPECT_EQ(edit.undoStates(), states + 1);
    EXPECT_EQ(edit.doc.History().UndoWord(), QStringLiteral("colour"));
    ASSERT_TRUE(edit.doc.Undo(&edit.t.selection));
    // Comparing the written chart catches any stored difference, not just the two pen colours.
    EXPECT_EQ(edit.bytes(), before);
}

TEST_F(PaletteOnChart, WithoutASelectionTheClicksSetTheDefaults)
{
    const QByteArray before = edit.bytes();
    clickAndWait(NavySwatch, Qt::LeftButton);
    clickAndWait(RedSwatch, Qt::RightButton);
    EXPECT_EQ(edit.options.Graphics.DefaultLine.PenColour, Navy);
    EXPECT_EQ(edit.options.Graphics.BrushColour, Red);
    // The clicks changed the options only, so the written chart must be identical.
    EXPECT_EQ(edit.bytes(), before);
}

} // namespace
