// What "Get visual styles" and "Get default styles" take from a selection: which styles it gives
// one value for, and what goes into the import visuals and the defaults for new elements.
#include "charts/selection_styles.h"

#include "document/chart_document.h"
#include "document/chart_group.h"
#include "document/chart_line.h"
#include "document/chart_shape.h"
#include "document/chart_text.h"
#include "document/joins.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Checks what a selection says about styles and where those styles are written. Text, Box and Line
// create an element in doc and add it to selected; Collect summarises that list, and the tests
// then pass the summary to ApplyVisualStyles for the import visuals or to ApplyDefaultStyles for
// the defaults. The rule throughout is that a style reaches its target only when its box is ticked
// and the selection agrees on one value.
constexpr Colour Red = 0x0000FF, Blue = 0xFF0000;

class SelectionStylesTest : public ::testing::Test
{
protected:
    ChartDocument doc;
    TestEnv env;
    // Collect looks at this list and not at the whole document, so taking an element off it is
    // enough to leave it out; the element itself is not removed from doc by that.
    std::vector<TChartElement *> selected;

    TChartText *Text(const QString &face, qint32 size, quint8 style = 0)
    {
        TChartText *t = AddText(doc, QStringLiteral("x"), 0, 0);
        t->Font.Name = face;
        t->Font.setSize(size);
        t->Font.Style = style;
        selected.push_back(t);
        return t;
    }
    TChartShape *Box(quint8 brush, Colour fill, PenRecord pen = {PenSolid, 1, 0})
    {
        TChartShape *b = AddBox(doc, 0, 0, 10, 10);
        b->Brush.Style = brush;
        b->FillColour = fill;
        b->Pen = pen;
        selected.push_back(b);
        return b;
    }
    TChartLine *Line(PenRecord pen)
    {
        TChartLine *l = AddLine(doc, {0, 0}, {10, 10});
        l->Pen = pen;
        selected.push_back(l);
        return l;
    }
    SelectionStyles Collect() { return CollectSelectionStyles(selected, env.ctx); }
};

TEST_F(SelectionStylesTest, TextsInDifferentFontsGiveNoFont)
{
    Text(QStringLiteral("Arial"), 10, FontBold | FontItalic)->Alignment = 2;
    SelectionStyles one = Collect();
    ASSERT_TRUE(one.FontUniform());
    EXPECT_TRUE(one.AlignmentKnown());
    EXPECT_TRUE(one.WrapKnown());

    Options options;
    ApplyDefaultStyles(one, {true, true, true}, options);
    EXPECT_EQ(options.TextFont.Name, QStringLiteral("Arial"));
    EXPECT_EQ(options.TextFont.Size, 10);
    EXPECT_EQ(options.TextFont.Style, FontBold | FontItalic);
    EXPECT_EQ(options.Graphics.Alignment, 2) << "centre is stored as 2";
    ImportOptions visuals;
    ApplyVisualStyles(one, {.DetailsFont = true, .Alignment = true}, visuals);
    EXPECT_EQ(visuals.DetailsFont.Style, FontBold | FontItalic);
    EXPECT_EQ(visuals.NamesFont, ImportOptions().NamesFont) << "an unticked font stays";
    EXPECT_EQ(visuals.Alignment, 2);

    for (quint8 other : {quint8(0), quint8(FontUnderline)}) {
        // Keeps only the first text, bold italic and aligned 2, so each pass compares it with
        // exactly one other. Face and size are the same, so the font style alone must break the
        // font, once with no style and once with a different one.
        selected.resize(1);
        Text(QStringLiteral("Arial"), 10, other)->Alignment = 1;
        const SelectionStyles two = Collect();
        EXPECT_FALSE(two.FontUniform()) << int(other);
        EXPECT_FALSE(two.AlignmentKnown());
    }
    selected.resize(1);
    // Now size and style match and just the face differs, which must be enough to give no font.
    Text(QStringLiteral("Times"), 10, FontBold | FontItalic);
    const SelectionStyles faces = Collect();
    EXPECT_FALSE(faces.FontUniform());
    ImportOptions untouched;
    ApplyVisualStyles(faces, {true, true, true}, untouched);
    // The whole record is compared, so a change to any field would show, not just to the three
    // that were ticked.
    EXPECT_EQ(untouched, ImportOptions())
        << "a ticked box the selection cannot fill changes nothing";
}

TEST_F(SelectionStylesTest, ARectangleGivesTheBoxStyle)
{
    Box(BrushSolid, Red, {PenDash, 2, Blue});
    const SelectionStyles s = Collect();
    ASSERT_TRUE(s.BoxStyleKnown());
    EXPECT_FALSE(s.LineStyleKnown());
    EXPECT_FALSE(s.FontUniform());
    ImportOptions visuals;
    // A value other than the expected 8 is put in first, so the check below proves that the style
    // was written.
    visuals.BoxStyle = 3;
    ApplyVisualStyles(s, {.BoxStyle = true}, visuals);
    EXPECT_EQ(visuals.BoxStyle, 8) << "solid";
    EXPECT_EQ(visuals.BoxColour, Red);
    EXPECT_EQ(visuals.BoxLine, (PenRecord {PenDash, 2, Blue}));

    // Patterns map to their codes; fills that differ give no box style.
    const std::pair<quint8, int> codes[]
        = {{BrushBDiagonal, 1}, {BrushCross, 2},      {BrushDiagCross, 3},
           {BrushFDiagonal, 4}, {BrushHorizontal, 5}, {BrushVertical, 6},
           {BrushClear, 7},     {BrushSolid, 8},      {quint8(42), 8}};
    // The last entry, 42, stands for a brush outside the named ones: it falls back to the code for
    // solid, 8.
    for (const auto &[brush, code] : codes)
        EXPECT_EQ(PatternCodeOfBrushStyle(brush), code) << int(brush);
    // This box differs from the first in fill colour alone. The pattern is still known, but the
    // box style needs pattern, colour and pen together and is lost.
    Box(BrushSolid, Blue, {PenDash, 2, Blue});
    EXPECT_FALSE(Collect().BoxStyleKnown());
    EXPECT_TRUE(Collect().FillPatternKnown());
    EXPECT_FALSE(Collect().FillColourKnown());
}

TEST_F(SelectionStylesTest, LinesGiveTheLineStylesButNoBox)
{
    Line({PenDot, 1, Red});
    // Inside a group the line still counts as a line.
    TChartLine *inner = AddLine(doc, {0, 20}, {10, 30});
    // The line is made without the Line helper, which would have put it in the list on its own; it
    // should be reached through the group only.
    inner->Pen = {PenDot, 1, Red};
    // GroupSelection works on what is selected in the document, not on the selected list of this
    // fixture, so the line has to be selected there first.
    inner->Select(env.ctx, false);
    TChartGroup *group = GroupSelection(doc, env.ctx, doc.CreateId(0));
    ASSERT_NE(group, nullptr);
    selected.push_back(group);
    const SelectionStyles s = Collect();
    EXPECT_TRUE(s.LineStyleKnown());
    EXPECT_FALSE(s.BoxStyleKnown());
    EXPECT_FALSE(s.FillPatternKnown());
    EXPECT_FALSE(s.FillColourKnown());
    ImportOptions visuals;
    ApplyVisualStyles(s, {.NormalLine = true, .ProbableLine = true}, visuals);
    EXPECT_EQ(visuals.NormalLine, (PenRecord {PenDot, 1, Red}));
    EXPECT_EQ(visuals.ProbableLine, (PenRecord {PenDot, 1, Red}));
    EXPECT_EQ(visuals.MarriageLine, ImportOptions().MarriageLine);
}

TEST_F(SelectionStylesTest, TheDefaultPenComesFromLinesAndShapesWhereTheyAgree)
{
    // The pens are chosen to differ in one respect at a time: redDot and blueDot share style and
    // width but not colour, redDot and redDash share only the colour.
    const PenRecord redDot {PenDot, 1, Red}, blueDot {PenDot, 1, Blue}, redDash {PenDash, 3, Red};
    const struct
    {
        const char *name;
        std::vector<PenRecord> lines, shapes;
        std::optional<std::pair<quint8, qint32>> style;
        std::optional<Colour> colour;
    } cases[] = {
        {"shapes only", {}, {redDash}, std::pair {quint8(PenDash), 3}, Red},
        {"shapes that differ", {}, {redDash, blueDot}, std::nullopt, std::nullopt},
        {"lines only", {redDot}, {}, std::pair {quint8(PenDot), 1}, Red},
        {"lines that differ", {redDot, redDash}, {}, std::nullopt, Red},
        {"both agreeing", {redDot}, {redDot}, std::pair {quint8(PenDot), 1}, Red},
        {"same style, other colour",
         {redDot},
         {blueDot},
         std::pair {quint8(PenDot), 1},
         std::nullopt},
        {"other style, same colour", {redDot}, {redDash}, std::nullopt, Red},
        {"shapes that differ beside a line",
         {redDot},
         {redDash, blueDot},
         std::pair {quint8(PenDot), 1},
         Red},
    };
    // Lines and shapes are first settled separately, then compared. Shapes that disagree among
    // themselves have no say beside a line, so redDot with redDash and blueDot gives the line's
    // pen; a single redDash shape does have a say and cancels the style, leaving only red.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        selected.clear();
        for (const PenRecord &p : c.lines)
            Line(p);
        for (const PenRecord &p : c.shapes)
            Box(BrushSolid, Red, p);
        const SelectionStyles s = Collect();
        const std::optional<PenRecord> style = s.DefaultLineStyle();
        // Stops the case when just one side has a value, so c.style can be dereferenced below
        // whenever style is set.
        ASSERT_EQ(style.has_value(), c.style.has_value());
        if (style) {
            EXPECT_EQ(style->PenStyle, c.style->first);
            EXPECT_EQ(style->PenWidth, c.style->second);
        }
        EXPECT_EQ(s.DefaultLineColour(), c.colour);

        Options options;
        // Kept from before the call, since a part the selection cannot settle must leave the old
        // default in place: for lines redDot and redDash the colour becomes red while the pen
        // style stays as it was.
        const PenRecord before = options.Graphics.DefaultLine;
        ApplyDefaultStyles(s, {.LineStyle = true, .LineColour = true}, options);
        EXPECT_EQ(options.Graphics.DefaultLine.PenStyle, style ? style->PenStyle : before.PenStyle);
        EXPECT_EQ(options.Graphics.DefaultLine.PenColour, c.colour.value_or(before.PenColour));
    }
}

} // namespace
