// Geometry, selection and the Get/Merge family of the element classes.
#include "document/chart_arc.h"
#include "document/chart_image.h"
#include "document/element_description.h"
#include "document/joins.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

// A request of 0 draws the next number from the counter, so 5 comes back and the counter moves to
// 6. The other values tried, -1 and 42, are returned as they are and leave the counter alone.
TEST(ElementIds, CreateAndAddFollowTheIdRules)
{
    ChartDocument doc;
    doc.NextElementId = 5;
    EXPECT_EQ(doc.CreateId(0), 5);
    EXPECT_EQ(doc.NextElementId, 6);
    EXPECT_EQ(doc.CreateId(-1), -1);
    EXPECT_EQ(doc.CreateId(42), 42);
    EXPECT_EQ(doc.NextElementId, 6);

    // AddElement goes further than CreateId: an element that arrives with Id -1 is given the next
    // free number, here 6. An Id at or above the counter pushes the counter to one past it, so 20
    // leads to 21 and later issued numbers cannot collide with it.
    TChartElement *issued = doc.AddElement(std::make_unique<TChartShape>(-1));
    EXPECT_EQ(issued->Id, 6);
    EXPECT_EQ(doc.NextElementId, 7);
    doc.AddElement(std::make_unique<TChartShape>(20));
    EXPECT_EQ(doc.NextElementId, 21);
    doc.AddElement(std::make_unique<TChartShape>(3)); // below: no change
    EXPECT_EQ(doc.NextElementId, 21);
}

// The box grows by half a handle and half the pen on each side. With pen 4 at zoom 1, the left
// edge is 10 - 4 - 2 = 4 and the width is 100 + 7 + 4 = 111. At zoom 2 the half handle is 7, so
// the diagonal starts at -7 and is 100 + 14 = 114 wide.
TEST(LineBounds, WidenedByPenAndHandleAndNeverSmallerThanAHandle)
{
    struct Case
    {
        TPoint a, b;
        qint32 pen;
        float zoom;
        qint32 left, top, width, height;
    } cases[] = {
        // handle 7: h = round(3.5 * zoom), 2h' = round(7 * zoom)
        {{10, 10}, {110, 10}, 0, 1.0f, 6, 6, 107, 7},
        {{10, 10}, {110, 10}, 4, 1.0f, 4, 4, 111, 11},
        {{50, 50}, {50, 50}, 0, 1.0f, 46, 46, 7, 7}, // zero length keeps one handle size
        {{0, 0}, {100, 100}, 0, 2.0f, -7, -7, 114, 114},
    };
    for (const Case &c : cases) {
        TChartLine line(1);
        line.StartPoint = c.a;
        line.EndPoint = c.b;
        line.Pen.PenWidth = c.pen;
        ElementContext ctx;
        ctx.View.ZoomDivisor = c.zoom;
        // The stored box is derived from the end points, the pen and the zoom, so Changed has to
        // come after all of them are set.
        line.Changed(ctx);
        EXPECT_EQ(line.Left, c.left);
        EXPECT_EQ(line.Top, c.top);
        EXPECT_EQ(line.Width, c.width);
        EXPECT_EQ(line.Height, c.height);
        // The extents report the end points, not the widened box.
        EXPECT_EQ(line.GetLeft(), std::min(c.a.x, c.b.x));
        EXPECT_EQ(line.GetRight(), std::max(c.a.x, c.b.x));
    }
}

// The tolerance is fixed on the screen, so in chart units it grows with the zoom divisor. The
// point (50, 56) lies 6 / √2, about 4.2 units, from the diagonal: a miss at a tolerance of 4 and a
// hit at 8.
TEST(LineHitTest, WithinFourScreenPixelsOfTheLine)
{
    ElementContext ctx;
    TChartLine diagonal(1);
    diagonal.StartPoint = {0, 0};
    diagonal.EndPoint = {100, 100};
    diagonal.Changed(ctx);
    TChartText *hit = nullptr;
    EXPECT_TRUE(diagonal.HitTest({50, 52}, hit, ctx)); // 1.4 px away
    EXPECT_FALSE(diagonal.HitTest({50, 56}, hit, ctx)); // 4.2 px away
    ctx.View.ZoomDivisor = 2.0f;
    // The margin of the stored box depends on the zoom as well, so the box is refreshed before the
    // second test.
    diagonal.Changed(ctx);
    EXPECT_TRUE(diagonal.HitTest({50, 56}, hit, ctx)); // 4 screen pixels are 8 units now

    // A fresh context brings back the default zoom, since ctx now holds 2. The line has no length:
    // (32, 31) is about 2.2 units from its point and hits, while (34, 30), exactly 4 units away,
    // already misses.
    ElementContext one;
    TChartLine dot(2);
    dot.StartPoint = dot.EndPoint = {30, 30};
    dot.Changed(one);
    EXPECT_TRUE(dot.HitTest({32, 31}, hit, one));
    EXPECT_FALSE(dot.HitTest({34, 30}, hit, one));
}

// The second argument chooses between the cheap box test and the precise one. The nearest point of
// the corner rectangle, (80, 20), is still about 42 units from the diagonal, so only the box test
// reports it.
TEST(LineIntersectsRect, PreciseTestLooksAtTheLineNotItsBox)
{
    ElementContext ctx;
    TChartLine line(1);
    line.StartPoint = {0, 0};
    line.EndPoint = {100, 100};
    line.Changed(ctx);
    const TRect corner{80, 0, 100, 20}; // inside the box, far from the diagonal
    EXPECT_TRUE(line.IntersectsRect(corner, false));
    EXPECT_FALSE(line.IntersectsRect(corner, true));
    EXPECT_TRUE(line.IntersectsRect({40, 40, 60, 60}, true));
}

// Quadrants are numbered 1 upper right, 2 lower right, 4 lower left and 8 upper left. Neighbouring
// quadrants add the one circle edge between them. Opposite quadrants are joined counter-clockwise
// on the screen, so the order of the ends matters: 1 to 4 passes top and left, 4 to 1 passes
// bottom and right.
TEST(ArcBounds, ExtendToTheCircleEdgesTheArcPasses)
{
    ElementContext ctx;
    struct Case
    {
        TPoint start, end;
        qint32 left, top, right, bottom; // before the margin
    } cases[] = {
        // circle centre (100, 100), radius 50
        {{135, 65}, {135, 135}, 135, 65, 150, 135}, // 1 -> 2: right edge
        {{65, 135}, {65, 65}, 50, 65, 65, 135}, // 4 -> 8: left edge
        {{135, 65}, {65, 135}, 50, 50, 135, 135}, // 1 -> 4: left and top
        {{65, 135}, {135, 65}, 65, 65, 150, 150}, // 4 -> 1: right and bottom
        {{135, 135}, {65, 65}, 65, 50, 150, 135}, // 2 -> 8: top and right
        {{120, 60}, {140, 80}, 120, 60, 140, 80}, // same quadrant: the ends only
    };
    for (const Case &c : cases) {
        TChartArc arc(1);
        arc.ArcBounds = {50, 50, 150, 150};
        arc.StartPoint = c.start;
        arc.EndPoint = c.end;
        // The pen keeps its default width here, and the expected margin is 3 on each side. The
        // first case spans 135 to 150, which gives Left 132 and Width 15 + 6 = 21.
        arc.Changed(ctx);
        // out by w + 3, grown by w + 6
        EXPECT_EQ(arc.Left, c.left - 3);
        EXPECT_EQ(arc.Top, c.top - 3);
        EXPECT_EQ(arc.Width, c.right - c.left + 6);
        EXPECT_EQ(arc.Height, c.bottom - c.top + 6);
    }
}

// The arc is a quarter of a circle with centre (100, 100) and radius 100. The point (171, 29) is
// about 100.4 from the centre and so on the curve. The middle of the chord, (150, 50), is only
// 70.7 from it, which is why it counts just when Straight is set.
TEST(ArcHitTest, OnTheCircleOrOnTheChordWhenStraight)
{
    ElementContext ctx;
    TChartArc arc(1);
    arc.ArcBounds = {0, 0, 200, 200};
    arc.StartPoint = {200, 100};
    arc.EndPoint = {100, 0};
    arc.Changed(ctx);
    TChartText *hit = nullptr;
    EXPECT_TRUE(arc.HitTest({171, 29}, hit, ctx)); // on the circle
    EXPECT_FALSE(arc.HitTest({150, 50}, hit, ctx)); // on the chord
    arc.Straight = true;
    EXPECT_TRUE(arc.HitTest({150, 50}, hit, ctx));
}

// The upright box covers 0 to 100 both ways and would accept (5, 5). Once Rotation is set, the
// four corners decide instead, so hit testing and precise intersection both follow the diamond.
TEST(TextHitTest, RotatedTextIsHitInsideItsCornersOnly)
{
    ElementContext ctx;
    TChartText text(1);
    text.Left = 0;
    text.Top = 0;
    text.Width = 100;
    text.Height = 100;
    text.Rotation = 450;
    // A diamond: top-left, top-right, bottom-left, bottom-right corners.
    text.Corners[0] = {0, 50};
    // The corners are stored row by row, not around the outline: walking the edges means going 0,
    // 1, 3, 2. Taking them in index order would cross the shape.
    text.Corners[1] = {50, 0};
    text.Corners[2] = {50, 100};
    text.Corners[3] = {100, 50};
    TChartText *hit = nullptr;
    EXPECT_TRUE(text.HitTest({50, 50}, hit, ctx));
    EXPECT_EQ(hit, &text);
    // A miss also clears the hit pointer, which still held the text from the call before.
    EXPECT_FALSE(text.HitTest({5, 5}, hit, ctx));
    EXPECT_EQ(hit, nullptr);
    EXPECT_FALSE(text.IntersectsRect({0, 0, 10, 10}, true));
    EXPECT_TRUE(text.IntersectsRect({0, 0, 30, 30}, true)); // crosses an edge
    EXPECT_TRUE(text.IntersectsRect({45, 45, 55, 55}, true)); // inside
}

// The first two arguments of Scale are the point that stays in place, the next two the factors. A
// solid pen of 1 scaled by 0.5 is held at 1, while the dashed pen of 3 is not scaled at all.
TEST(Scale, SolidPenKeepsAtLeastOneAndOtherStylesKeepTheirWidth)
{
    ElementContext ctx;
    TChartShape solid(1), dashed(2);
    for (TChartShape *s : {&solid, &dashed}) {
        s->Left = 100;
        s->Top = 100;
        s->Width = 50;
        s->Height = 30;
        s->Pen.PenWidth = 1;
    }
    dashed.Pen.PenStyle = PenDash;
    dashed.Pen.PenWidth = 3;
    solid.Scale(0, 0, 0.5, 0.5, ctx);
    dashed.Scale(0, 0, 0.5, 0.5, ctx);
    EXPECT_EQ(solid.Pen.PenWidth, 1);
    EXPECT_EQ(dashed.Pen.PenWidth, 3);
    EXPECT_EQ(solid.Left, 50);
    EXPECT_EQ(solid.Width, 25);
    EXPECT_EQ(solid.Height, 15);

    // Scaling about (10, 10) leaves the start point alone and moves the end to 10 + 20 * 0.4 = 18.
    // The pen becomes 0.4, which rounds to 0 and stays there, unlike the pen of a solid shape.
    TChartLine line(3);
    line.StartPoint = {10, 10};
    line.EndPoint = {30, 10};
    line.Pen.PenWidth = 1;
    line.Scale(10, 10, 0.4, 0.4, ctx);
    EXPECT_EQ(line.Pen.PenWidth, 0); // lines have no lower limit
    EXPECT_EQ(line.EndPoint, (TPoint{18, 10}));

    // A height of -1 scaled by 0.4 rounds to 0, and that value is replaced by -1 so the font keeps
    // a usable size.
    TChartText text(4);
    text.Font.setHeight(-1);
    text.Scale(0, 0, 0.4, 0.4, ctx);
    EXPECT_EQ(text.Font.Height, -1); // 0 becomes -1
}

// The shape covers 10 to 40 by 20 to 60 and the line runs from (100, 5) to (120, 7), so the union
// is 110 wide and 55 high. Top is 5 because a group takes the end points of a line, not its
// widened box, which would start higher.
TEST(GroupBounds, NestedGroupsReportTheUnionAndEmptyGroupsHaveNoExtent)
{
    ElementContext ctx;
    auto inner = std::make_unique<TChartGroup>(1);
    auto a = std::make_unique<TChartShape>(2);
    a->Left = 10, a->Top = 20, a->Width = 30, a->Height = 40;
    auto line = std::make_unique<TChartLine>(3);
    line->StartPoint = {100, 5};
    line->EndPoint = {120, 7};
    line->Changed(ctx);
    inner->AddMember(std::move(a));
    inner->AddMember(std::move(line));
    TChartGroup outer(4);
    // The raw pointer is taken before the move, as ownership of the inner group then passes to the
    // outer one.
    TChartGroup *innerRaw = inner.get();
    outer.AddMember(std::move(inner));
    outer.RecalcBounds();
    EXPECT_EQ(outer.Left, 10);
    EXPECT_EQ(outer.Top, 5);
    EXPECT_EQ(outer.Width, 110);
    EXPECT_EQ(outer.Height, 55);
    EXPECT_EQ(innerRaw->Left, 10);

    // Moving the outer group has to reach members at every depth. The line inside the inner group
    // goes from (100, 5) to (105, 0), and the outer box shifts by the same amount.
    outer.MoveBy(5, -5);
    EXPECT_EQ(outer.Left, 15);
    EXPECT_EQ(outer.Top, 0);
    auto *movedLine = static_cast<TChartLine *>(innerRaw->Members[1].get());
    EXPECT_EQ(movedLine->StartPoint, (TPoint{105, 0}));

    // With no member to lower them, Left and Top remain at MaxCoord and the size is 0. Callers
    // must not take such a position for a real one.
    TChartGroup empty(5);
    empty.RecalcBounds();
    EXPECT_EQ(empty.Left, MaxCoord);
    EXPECT_EQ(empty.Top, MaxCoord);
    EXPECT_EQ(empty.Width, 0);
    EXPECT_EQ(empty.Height, 0);
}

// The point (20, 15) lies in both members, and the text is reported although the box comes first.
// At (90, 90) only the box is hit: the result is still true, but the text pointer is cleared.
TEST(GroupHitTest, ReportsTheFirstMemberTextUnderThePoint)
{
    ElementContext ctx;
    TChartGroup group(1);
    auto box = std::make_unique<TChartShape>(2);
    box->Left = 0, box->Top = 0, box->Width = 100, box->Height = 100;
    auto text = std::make_unique<TChartText>(3);
    text->Left = 10, text->Top = 10, text->Width = 50, text->Height = 20;
    TChartText *textRaw = text.get();
    group.AddMember(std::move(box));
    group.AddMember(std::move(text));
    group.RecalcBounds();
    TChartText *hit = nullptr;
    EXPECT_TRUE(group.HitTest({20, 15}, hit, ctx));
    EXPECT_EQ(hit, textRaw);
    EXPECT_TRUE(group.HitTest({90, 90}, hit, ctx));
    EXPECT_EQ(hit, nullptr);
}

// Each kind of value has its own mark for a mixture: an empty name, MixedColour, 2 for the style
// flags and word wrap, and 4 for alignment. Values that agree, such as the size of 8 and the
// missing strike-out, come through unchanged.
TEST(FontInfo, MergeMarksEveryValueThatDiffers)
{
    ElementContext ctx;
    TChartGroup group(1);
    auto a = std::make_unique<TChartText>(2);
    auto b = std::make_unique<TChartText>(3);
    b->Font.Name = QStringLiteral("Times New Roman");
    b->Font.Style = FontBold | FontUnderline;
    b->Font.FontColour = 0xFF;
    b->Alignment = TChartText::AlignCentre;
    b->WordWrap = true;
    group.AddMember(std::make_unique<TChartShape>(4)); // no font: skipped
    group.AddMember(std::move(a));
    group.AddMember(std::move(b));

    FontInfo info;
    ASSERT_TRUE(group.GetFontInfo(info, ctx));
    EXPECT_TRUE(info.Name.isEmpty());
    EXPECT_EQ(info.Size, 8);
    EXPECT_EQ(info.FontColour, MixedColour);
    EXPECT_EQ(info.Regular, 2);
    EXPECT_EQ(info.Underline, 2);
    EXPECT_EQ(info.StrikeOut, 0);
    // Starting at -1, which is none of the expected answers, shows that the calls really set both
    // values.
    int wrap = -1, align = -1;
    ASSERT_TRUE(group.GetWordWrap(wrap));
    EXPECT_EQ(wrap, 2);
    ASSERT_TRUE(group.GetAlignment(align));
    EXPECT_EQ(align, 4);
    TChartShape shape(5);
    EXPECT_FALSE(shape.GetFontInfo(info, ctx));
}

// One AttributeMerge gathers values over several calls. The line adds its pen but leaves the fill
// colour as the first shape set it. Only the second shape, with another fill and a dotted pen,
// turns those two fields into mixed ones; the brush style is shared and stays unmarked.
TEST(MergeAttributes, ShapesReportFillAndPenLinesThePenOnly)
{
    TChartShape a(1), b(2);
    a.FillColour = 0x00FF00;
    b.FillColour = 0x0000FF;
    b.Pen.PenStyle = PenDot;
    TChartLine line(3);
    AttributeMerge m;
    a.MergeAttributes(m);
    line.MergeAttributes(m);
    EXPECT_EQ(m.FillColour, 0x00FF00u);
    EXPECT_FALSE(m.PenStyleDiffers);
    b.MergeAttributes(m);
    EXPECT_EQ(m.FillColour, MixedColour);
    EXPECT_TRUE(m.PenStyleDiffers);
    EXPECT_FALSE(m.BrushStyleDiffers);
}

// With the flag false only the element's text is upper-cased, so the caller must pass a search
// string that is upper case already. On success the box receives Left, Top, Width and Height in
// that order, not the right and bottom edges.
TEST(FindText, MatchesExactlyOrAgainstTheUpperCasedText)
{
    TChartText text(1);
    text.Text = QStringLiteral("John Smith\r\nb. 1850");
    text.Left = 3, text.Top = 4, text.Width = 5, text.Height = 6;
    TRect box;
    EXPECT_TRUE(text.FindText(QStringLiteral("SMITH"), false, box));
    EXPECT_EQ(box, (TRect{3, 4, 5, 6}));
    EXPECT_FALSE(text.FindText(QStringLiteral("SMITH"), true, box));
    EXPECT_TRUE(text.FindText(QStringLiteral("Smith"), true, box));
}

// Joins are held on both sides: the element lists its lines and each line end points back.
// Deleting the box must clear all three lines although its list holds several entries, and
// deleting a line must remove it from the element at its other end.
TEST(Destruction, FreeingAnElementLeavesNoDanglingJoin)
{
    ChartDocument doc;
    TChartShape *box = AddBox(doc, 0, 0, 50, 50);
    TChartShape *other = AddBox(doc, 200, 0, 50, 50);
    TChartLine *l1 = AddLine(doc, {25, 50}, {25, 100}, box, nullptr);
    TChartLine *l2 = AddLine(doc, {50, 25}, {200, 25}, box, other);
    TChartLine *l3 = AddLine(doc, {0, 0}, {-50, -50}, box, nullptr);
    ASSERT_EQ(box->Joins.size(), 3u);
    doc.DeleteElement(box);
    for (TChartLine *l : {l1, l2, l3})
        EXPECT_EQ(l->StartElement, nullptr);
    EXPECT_EQ(l2->EndElement, other);
    doc.DeleteElement(l2);
    EXPECT_TRUE(other->Joins.empty());
}

// Cloning alone sets up ownership and the Group pointers but no joins, since the partner of a line
// may not have been copied yet. The cross-reference records three pairs, the group and its two
// members, and RestoreJoins uses them to connect copy with copy.
TEST(Clone, GroupCopiesGetTheirJoinsOnlyThroughTheCrossReference)
{
    ChartDocument doc;
    TChartShape *box = AddBox(doc, 0, 0, 10, 10);
    TChartLine *line = AddLine(doc, {5, 10}, {5, 50}, box, nullptr);
    auto group = std::make_unique<TChartGroup>(99);
    // Taking elements out of the document hands over ownership without breaking their join; the
    // last check relies on that.
    group->AddMember(doc.TakeElement(box));
    group->AddMember(doc.TakeElement(line));
    CloneXRefList xref;
    auto copy = group->Clone(&xref);
    auto &members = static_cast<TChartGroup &>(*copy).Members;
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->Group, copy.get());
    EXPECT_TRUE(members[0]->Joins.empty());
    EXPECT_EQ(xref.size(), 3u);
    RestoreJoins(xref);
    ASSERT_EQ(members[0]->Joins.size(), 1u);
    EXPECT_EQ(members[0]->Joins[0].Line, members[1].get());
    EXPECT_EQ(static_cast<TChartLine &>(*members[1]).StartElement, members[0].get());
    EXPECT_EQ(line->StartElement, box); // the original is untouched
}

// Selecting a box with the flag set also takes its joined line along in end-point mode. Such a
// line is selected but sits in a separate list and is not counted. It is let go only when neither
// of its boxes is selected any more.
TEST(Selection, JoinedLinesFollowTheirElementByOneEnd)
{
    ChartDocument doc;
    Selection sel;
    ElementContext ctx;
    ctx.selection = &sel;
    TChartShape *a = AddBox(doc, 0, 0, 10, 10);
    TChartShape *b = AddBox(doc, 100, 0, 10, 10);
    TChartLine *line = AddLine(doc, {10, 5}, {100, 5}, a, b);
    a->Select(ctx, true);
    EXPECT_EQ(sel.SelectedElements(), 1);
    ASSERT_EQ(sel.EndpointSelectionList().size(), 1u);
    EXPECT_TRUE(line->Outline->EndPointMode);
    b->Select(ctx, true);
    a->Deselect(ctx, true);
    EXPECT_TRUE(line->isSelected()); // still follows b
    b->Deselect(ctx, true);
    EXPECT_FALSE(line->isSelected());
    EXPECT_TRUE(sel.isEmpty());

    // A line picked as a whole counts as an element, and selecting a joined box afterwards must
    // not reduce it to an end-point selection.
    line->Select(ctx, false); // as a whole
    EXPECT_EQ(sel.SelectedElements(), 1);
    a->Select(ctx, true);
    EXPECT_FALSE(line->Outline->EndPointMode);
    EXPECT_EQ(sel.SelectedElements(), 2);
    // Deletion is given no context, yet the selection must drop the line, or it would keep a
    // pointer to a freed element.
    doc.DeleteElement(line);
    EXPECT_EQ(sel.SelectedElements(), 1);
    EXPECT_EQ(sel.SelectionList().size(), 1u);
}

// A group is counted apart from single elements. Its members are marked as selected along with it
// but do not raise the element count, and deselecting the group clears their marks again.
TEST(Selection, GroupsCountAsGroupsAndSelectTheirMembers)
{
    ChartDocument doc;
    Selection sel;
    ElementContext ctx;
    ctx.selection = &sel;
    auto group = std::make_unique<TChartGroup>(doc.CreateId(0));
    group->AddMember(std::make_unique<TChartShape>(doc.CreateId(0)));
    group->RecalcBounds();
    TChartElement *g = doc.AddElement(std::move(group));
    g->Select(ctx, true);
    EXPECT_EQ(sel.SelectedGroups(), 1);
    EXPECT_EQ(sel.SelectedElements(), 0);
    EXPECT_TRUE(static_cast<TChartGroup *>(g)->Members[0]->isSelected());
    g->Deselect(ctx, true);
    EXPECT_TRUE(sel.isEmpty());
    EXPECT_FALSE(static_cast<TChartGroup *>(g)->Members[0]->isSelected());
}

TEST(Describe, ElementsAndSelections)
{
    MessageTables tables;
    struct Case
    {
        quint8 kind;
        const char *word;
    } shapes[] = {{0, "rectangle"}, {1, "rectangle"}, {2, "rounded rectangle"}, {4, "ellipse"},
                  {5, "ellipse"}, {6, "unknown shape"}};
    for (const Case &c : shapes)
        EXPECT_EQ(DescribeElement(TChartShape(1, c.kind), tables), QLatin1String(c.word));
    // Only the first line of a text is quoted, and at most 50 characters of it: the 60 letters are
    // cut to 50, while "Anna" is short enough to remain whole.
    TChartText text(1);
    text.Text = QString(60, QLatin1Char('x')) + QStringLiteral("\r\nsecond");
    EXPECT_EQ(DescribeElement(text, tables), QLatin1Char('"') + QString(50, QLatin1Char('x')) + QLatin1Char('"'));
    text.Text = QStringLiteral("Anna\r\nb. 1900");
    EXPECT_EQ(DescribeElement(text, tables), QStringLiteral("\"Anna\""));
    EXPECT_EQ(DescribeElement(TChartArc(1), tables), QStringLiteral("curved line"));
    EXPECT_EQ(DescribeElement(TChartGroup(1), tables), QStringLiteral("group"));

    // An empty selection gives an empty string, a single element gives its own description, and
    // more than one gives just the count.
    ChartDocument doc;
    Selection sel;
    ElementContext ctx;
    ctx.selection = &sel;
    EXPECT_TRUE(DescribeSelection(sel, tables).isEmpty());
    AddBox(doc, 0, 0, 1, 1)->Select(ctx, false);
    EXPECT_EQ(DescribeSelection(sel, tables), QStringLiteral("rectangle"));
    AddText(doc, QStringLiteral("x"), 0, 0)->Select(ctx, false);
    EXPECT_EQ(DescribeSelection(sel, tables), QStringLiteral("multiple elements (2)"));
}
