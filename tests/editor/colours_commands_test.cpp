// The colour commands: the selection's lines and fills in one undo step, or the defaults for new
// elements with nothing selected, and the colours the palette shows for either.
#include "test_chart_edit.h"

#include "document/chart_group.h"
#include "document/chart_line.h"
#include "editor/commands/colours.h"

#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Calls the colour commands directly on a chart with a box, a text and a line, without the
// palette. Each test selects elements or leaves the selection empty, which decides whether a
// command changes the chart in an undo step or the default options. Written bytes taken beforehand
// show that undo restores the chart, or that it was never touched. The last tests cover the way
// back, from selection or defaults to the colours and caption shown.
constexpr Colour Red = 0x0000FF, Blue = 0xFF0000, Yellow = 0x00FFFF;

class ColourCommands : public testing::Test
{
protected:
    // Must come before the element pointers, whose initialisers add to its document.
    test::TestChartEdit edit;
    TChartShape *box = test::AddBox(edit.doc, 10, 10, 100, 50);
    TChartText *text = test::AddText(edit.doc, QStringLiteral("Anna"), 200, 10);
    TChartLine *line = test::AddLine(edit.doc, {10, 200}, {100, 200});
};

TEST_F(ColourCommands, LineColourColoursEverySelectedElementAndTextInOneUndoStep)
{
    edit.select(*box);
    edit.select(*text);
    // The comparison state is taken after selecting and before the command, so the undo below has
    // to reverse the command alone.
    const QByteArray before = edit.bytes();
    const int states = edit.undoStates();

    SetLineColour(edit, Red);

    EXPECT_EQ(box->Pen.PenColour, Red);
    // A text takes the line colour twice, in its pen and in its font.
    EXPECT_EQ(text->Pen.PenColour, Red);
    EXPECT_EQ(text->Font.FontColour, Red) << "text takes it as its font colour";
    EXPECT_EQ(line->Pen.PenColour, 0u) << "not selected";
    EXPECT_EQ(edit.undoStates(), states + 1);
    EXPECT_EQ(edit.doc.History().UndoWord(), QStringLiteral("colour"));
    EXPECT_EQ(edit.lastFormat, 7);
    EXPECT_EQ(edit.Remembered().LineColour, Red);
    // With a selection the command must not report changed defaults; the test without one expects
    // a report for each call.
    EXPECT_EQ(edit.defaultsChanged, 0);
    EXPECT_EQ(edit.options.Graphics.DefaultLine.PenColour, 0u) << "the defaults stay";

    ASSERT_TRUE(edit.doc.Undo(&edit.t.selection));
    EXPECT_EQ(edit.bytes(), before);
}

TEST_F(ColourCommands, FillColourColoursBrushAndFillInOneUndoStep)
{
    edit.select(*box);
    const QByteArray before = edit.bytes();

    SetFillColour(edit, Yellow);

    EXPECT_EQ(box->FillColour, Yellow);
    // The fill colour is kept in two places that must agree, and the pen must stay as it was.
    EXPECT_EQ(box->Brush.BrushColour, Yellow);
    EXPECT_EQ(box->Pen.PenColour, 0u);
    EXPECT_EQ(edit.doc.History().UndoWord(), QStringLiteral("colour"));
    EXPECT_EQ(edit.lastFormat, 8);
    EXPECT_EQ(edit.Remembered().FillColour, Yellow);

    ASSERT_TRUE(edit.doc.Undo(&edit.t.selection));
    EXPECT_EQ(edit.bytes(), before);
}

TEST_F(ColourCommands, ASelectedGroupColoursItsMembers)
{
    auto group = std::make_unique<TChartGroup>(edit.doc.CreateId(0));
    auto member = std::make_unique<TChartShape>(edit.doc.CreateId(0));
    member->Width = member->Height = 20;
    // The plain pointer is taken before the member moves into the group. Ownership passes on,
    // first to the group and then to the document, but the object stays where it is, so the
    // pointer remains usable.
    TChartShape *inside = member.get();
    group->AddMember(std::move(member));
    // The bounds depend on the members, so they are worked out after the member has its size and
    // is in the group.
    group->RecalcBounds();
    TChartElement *added = edit.doc.AddElement(std::move(group));
    edit.select(*added);

    // Only the group is selected, so the colours can reach the member only through it.
    SetLineColour(edit, Blue);
    SetFillColour(edit, Red);

    EXPECT_EQ(inside->Pen.PenColour, Blue);
    EXPECT_EQ(inside->FillColour, Red);
}

TEST_F(ColourCommands, WithNothingSelectedTheDefaultsChangeAndTheChartStays)
{
    const QByteArray before = edit.bytes();
    const int states = edit.undoStates();

    SetLineColour(edit, Red);
    EXPECT_EQ(edit.options.Graphics.DefaultLine.PenColour, Red);
    EXPECT_EQ(edit.lastFormat, 7);
    SetFillColour(edit, Blue);
    EXPECT_EQ(edit.options.Graphics.BrushColour, Blue);
    EXPECT_EQ(edit.lastFormat, 8);

    EXPECT_EQ(edit.defaultsChanged, 2) << "kept with the import options";
    EXPECT_EQ(edit.undoStates(), states) << "no undo step";
    EXPECT_EQ(edit.bytes(), before);
    EXPECT_EQ(edit.Remembered().LineColour, Red);
    EXPECT_EQ(edit.Remembered().FillColour, Blue);
}

TEST_F(ColourCommands, ShownColoursAreTheSelectionsCommonOnesOrTheDefaults)
{
    // Selection and defaults get different colours, so a value taken from the wrong source shows
    // up.
    box->Pen.PenColour = Red;
    box->FillColour = Yellow;
    line->Pen.PenColour = Red;
    text->Font.FontColour = Blue;
    edit.options.Graphics.DefaultLine.PenColour = Blue;
    edit.options.Graphics.BrushColour = Red;
    const std::optional<Colour> none;

    // Nothing is selected yet, so this must give the defaults.
    const ShownColours defaults = SelectionColours(edit.t.selection, edit.options.Graphics);
    EXPECT_FALSE(defaults.ForSelection);
    EXPECT_EQ(defaults.Line, Blue);
    EXPECT_EQ(defaults.Fill, Red);

    // An empty colour means that the selected elements disagree or that none has such a colour.
    // Box and text give Red and Blue, so no line colour, yet the fill stays Yellow because an
    // element without a fill is passed over.
    struct Case
    {
        const char *name;
        std::vector<TChartElement *> selected;
        std::optional<Colour> line, fill;
    } cases[] = {
        {"a box", {box}, Red, Yellow},
        {"a line has no fill", {line}, Red, none},
        {"a box and a line agree on the line", {box, line}, Red, Yellow},
        {"text gives its font colour, which differs", {box, text}, none, Yellow},
        {"text alone", {text}, Blue, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty selection, or the elements of the previous one would
        // still count.
        edit.t.selection.DeselectAll();
        for (TChartElement *e : c.selected)
            edit.select(*e);
        const ShownColours shown = SelectionColours(edit.t.selection, edit.options.Graphics);
        EXPECT_TRUE(shown.ForSelection);
        EXPECT_EQ(shown.Line, c.line);
        EXPECT_EQ(shown.Fill, c.fill);
    }
}

TEST(ColourCaption, SelectionOrDefaultColours)
{
    const MessageTables tables;
    EXPECT_EQ(tables.UiText(CaptionWord(true)), QStringLiteral("Selection colours"));
    EXPECT_EQ(tables.UiText(CaptionWord(false)), QStringLiteral("Default colours"));
}

} // namespace
