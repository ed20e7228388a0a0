// The arrange commands: their positions and orders as plain arithmetic, then each command on a
// real chart and selection through a stand-in for the window, one undo step each that Undo takes
// back byte for byte.
#include "editor/commands/arrange.h"

#include "document/chart_arc.h"
#include "document/joins.h"
#include "settings/options.h"
#include "support/test_support.h"

#include "editor/test_chart_edit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kinsheet;

namespace {

// --- the arithmetic ---

TEST(ArrangeArithmetic, AlignShiftsMeetTheFirstSpansEdge)
{
    // The result has one shift for each span, in the order given. The first span is the reference,
    // so its own shift is 0 and the others are measured against it.
    struct Case
    {
        AlignEdge edge;
        std::vector<Span> spans;
        std::vector<qint64> shifts;
    };
    // For the low edge the shift is the first Low minus the span's own: 100 - 300 = -200 and 100 +
    // 40 = 140. For the high edge it is 150 - 320 = -170 and 150 - 0 = 150. For the centre each
    // span's half extent comes off as well: 125 - 10 - 300 = -185. No spans give no shifts.
    const Case cases[] = {
        {AlignEdge::Low, {{100, 150}, {300, 320}, {-40, 0}}, {0, -200, 140}},
        {AlignEdge::High, {{100, 150}, {300, 320}, {-40, 0}}, {0, -170, 150}},
        // centre 125; halves of 20 and 41 are 10 and 20 (truncated)
        {AlignEdge::Centre, {{100, 150}, {300, 320}, {0, 41}}, {0, -185, 105}},
        // an odd reference extent truncates towards zero, below zero too: -11 + (-6 / 2 ...)
        {AlignEdge::Centre, {{-11, -4}, {0, 2}}, {0, -9}},
        {AlignEdge::Low, {}, {}},
    };
    // The edge is a scoped enum, which a stream does not print by itself, hence the cast.
    for (const Case &c : cases)
        EXPECT_EQ(AlignShifts(c.spans, c.edge), c.shifts) << int(c.edge);
}

// The gap is the distance from the lowest Low to the High of the last span, less all the extents,
// divided by the number of spans minus one. Spans are then laid out in order of their Low, but the
// shifts come back in the order of the input.
TEST(ArrangeArithmetic, SpaceShiftsKeepTheOutermostAndSpreadTheRest)
{
    struct Case
    {
        std::vector<Span> spans;
        std::vector<qint64> shifts;
    };
    // The last span is held in place rather than laid out from the running position. With the gap
    // of 13 the middle span goes to 10 + 13 = 23, a shift of 18, and the third would land on 23 +
    // 10 + 13 = 46, yet it keeps its 45. With a negative gap spans overlap evenly: (80 - 100) / 2
    // = -10 puts the middle one at 40 - 10 = 30.
    const Case cases[] = {
        // lefts 0, 50, 300, widths 20: gap (320 - 60) / 2 = 130, the middle one to 150
        {{{0, 20}, {50, 70}, {300, 320}}, {0, 100, 0}},
        // the order of the selection does not matter, the order of the lefts does
        {{{300, 320}, {0, 20}, {50, 70}}, {0, 0, 100}},
        // four: gap (100 - 40) / 3 = 20; 10 -> 30, 60 -> 60
        {{{0, 10}, {60, 70}, {10, 20}, {90, 100}}, {0, 0, 20, 0}},
        // a gap of 12.5 rounds away from zero to 13; overlaps give no gap or a negative one
        {{{0, 10}, {5, 15}, {45, 55}}, {0, 18, 0}},
        {{{0, 40}, {10, 50}, {20, 60}}, {0, 0, 0}},
        {{{0, 40}, {20, 60}, {60, 80}}, {0, 10, 0}},
        // two stay where they are
        {{{0, 10}, {50, 60}}, {0, 0}},
    };
    // The message reads the first span, so a case added here needs at least one.
    for (const Case &c : cases)
        EXPECT_EQ(SpaceShifts(c.spans), c.shifts) << c.spans.size() << " " << c.spans[0].Low;
}

TEST(ArrangeArithmetic, CentreShiftsBringEachCentreToTheFirst)
{
    // The first centre is (101 / 2, 51 / 2), truncated to (50, 25). The second is (250, 150) and
    // so moves by (-200, -125). The third is an empty rectangle lying exactly on that point, and
    // it counts as a centre like the others.
    const std::vector<TRect> bounds = {{0, 0, 101, 51}, {200, 100, 300, 200}, {50, 25, 50, 25}};
    const std::vector<TPoint> expected = {{0, 0}, {-200, -125}, {0, 0}};
    EXPECT_EQ(CentreShifts(bounds), expected);
}

TEST(ArrangeArithmetic, ZOrderMoves)
{
    // Elements 0..4; the comments name them A (0), B (1), ... in drawing order.
    struct Case
    {
        ZMove move;
        // In selection order. That order matters for ToFront and ToBack, where the element
        // selected first goes furthest; the one-step moves give the same result either way. A
        // repeated index counts once, as in {1, 1}.
        std::vector<qsizetype> selected;
        // The place in this list is the new drawing position, lowest first, and the value is the
        // element's old index.
        std::vector<qsizetype> order;
    };
    const Case cases[] = {
        // B then D to the front: B on top, D directly below it
        {ZMove::ToFront, {1, 3}, {0, 2, 4, 3, 1}},
        {ZMove::ToFront, {3, 1}, {0, 2, 4, 1, 3}},
        // D then B to the back: D lowest, B above it
        {ZMove::ToBack, {3, 1}, {3, 1, 0, 2, 4}},
        {ZMove::ToBack, {1, 1}, {1, 0, 2, 3, 4}},
        {ZMove::Backward, {0}, {0, 1, 2, 3, 4}},
        {ZMove::Backward, {3}, {0, 1, 3, 2, 4}},
        // neighbours move together whatever order they were selected in
        {ZMove::Backward, {2, 3}, {0, 2, 3, 1, 4}},
        {ZMove::Backward, {3, 2}, {0, 2, 3, 1, 4}},
        // held back by a selected element that is already lowest
        {ZMove::Backward, {0, 1, 3}, {0, 1, 3, 2, 4}},
        {ZMove::Forward, {4}, {0, 1, 2, 3, 4}},
        {ZMove::Forward, {1, 2}, {0, 3, 1, 2, 4}},
        {ZMove::Forward, {3, 4, 1}, {0, 2, 1, 3, 4}},
        // indices outside the list are ignored
        {ZMove::ToFront, {7, -1}, {0, 1, 2, 3, 4}},
    };
    // The message reads selected[0], so every case needs a selection that is not empty. In the
    // case {3, 4, 1}, element 4 is already on top and holds 3 back, while 1 passes 2: 0, 2, 1, 3,
    // 4.
    for (const Case &c : cases)
        EXPECT_EQ(ZOrder(5, c.selected, c.move), c.order)
            << int(c.move) << " first selected " << c.selected[0];
}

// --- the commands ---


TChartGroup *addGroup(ChartDocument &doc, std::vector<TChartElement *> members)
{
    auto group = std::make_unique<TChartGroup>(doc.CreateId(0));
    // TakeElement hands ownership from the document to the group. The elements themselves are not
    // copied, so the tests can go on using their pointers to the members.
    for (TChartElement *m : members)
        group->AddMember(doc.TakeElement(m));
    // The bounds come from the members, so they are worked out once all of them are in.
    group->RecalcBounds();
    // The group is added at the end of the drawing order, not where its members were. A test that
    // needs it elsewhere has to move it.
    return static_cast<TChartGroup *>(doc.AddElement(std::move(group)));
}

TChartArc *addArc(ChartDocument &doc, const TRect &circle, const ElementContext &ctx)
{
    // The arc starts at the middle of the right side of its circle and ends at the middle of the
    // top. For {100, 100, 200, 200} that is (200, 150) and (150, 100). Bounds and both points are
    // set before Changed is called.
    auto arc = std::make_unique<TChartArc>(doc.CreateId(0));
    arc->ArcBounds = circle;
    arc->StartPoint = {circle.right, (circle.top + circle.bottom) / 2};
    arc->EndPoint = {(circle.left + circle.right) / 2, circle.top};
    arc->Changed(ctx);
    return static_cast<TChartArc *>(doc.AddElement(std::move(arc)));
}

class ArrangeCommands : public testing::Test
{
protected:
    // Must stay declared before t and doc, which are references into it and are initialised in
    // order of declaration.
    test::TestChartEdit edit;
    test::TestEnv &t = edit.t;
    ChartDocument &doc = edit.doc;

    // The order of the arguments is the order of selection, which several commands depend on: the
    // first element is the reference for aligning, and grouping orders its members by it.
    void select(std::initializer_list<TChartElement *> elements)
    {
        for (TChartElement *e : elements)
            e->Select(t.ctx, true);
    }
    // Drawing order, lowest first, as pointers, so a comparison checks that the very same objects
    // were moved and not replaced by equal ones.
    std::vector<TChartElement *> order() const
    {
        std::vector<TChartElement *> out;
        for (const auto &e : doc.Elements())
            out.push_back(e.get());
        return out;
    }
    QByteArray bytes() { return test::WriteChart(doc, t); }
};

TEST_F(ArrangeCommands, AlignLeftMovesAGroupAsAWholeAndTheJoinedEndsThatFollow)
{
    TChartShape *first = test::AddBox(doc, 100, 10, 50, 20);
    TChartShape *inner = test::AddBox(doc, 300, 100, 40, 40);
    TChartText *caption = test::AddText(doc, QStringLiteral("Hoff"), 350, 150);
    TChartGroup *group = addGroup(doc, {inner, caption});
    TChartShape *free = test::AddBox(doc, 500, 200, 10, 10);
    // joined to the group's box at its start, free at its end: only the start follows
    TChartLine *line = test::AddLine(doc, {320, 140}, {320, 400}, inner, nullptr, t.ctx);
    // The line is left out of the selection, so any movement of it comes from its join alone.
    select({first, group, free});
    // Selecting the group has already given the line an outline in end point mode, although it is
    // joined only to a member of the group. The later check that one end stays behind rests on
    // this.
    ASSERT_TRUE(line->Outline && line->Outline->EndPointMode);

    AlignCommand(edit, Axis::Horizontal, AlignEdge::Low);

    EXPECT_EQ(first->Left, 100);
    // The group starts at 300, the left of its leftmost member, so it moves by -200. The caption
    // keeps its distance from the inner box, going from 350 to 150, and the line's start goes from
    // 320 to 120.
    EXPECT_EQ(group->Left, 100);
    EXPECT_EQ(inner->Left, 100) << "a member moves with its group";
    EXPECT_EQ(caption->Left, 150);
    EXPECT_EQ(free->Left, 100);
    EXPECT_EQ(line->StartPoint, (TPoint {120, 140}));
    EXPECT_EQ(line->EndPoint, (TPoint {320, 400}));
    EXPECT_EQ(line->StartElement, inner);
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("align"));
    // The group counts as one element and the line that followed is not counted.
    EXPECT_EQ(doc.History().Live().Details, QStringLiteral("multiple elements (3)"));
}

TEST_F(ArrangeCommands, AlignAndSpaceOverMixedElements)
{
    // A text, a shape, a straight line and a group holding a line: every kind moves by its box.
    TChartText *text = test::AddText(doc, QStringLiteral("Anna"), 0, 40); // 100 x 20
    TChartShape *box = test::AddBox(doc, 50, 0, 20, 30);
    TChartLine *line = test::AddLine(doc, {200, 80}, {260, 90}, nullptr, nullptr, t.ctx);
    TChartLine *member = test::AddLine(doc, {400, 5}, {400, 25}, nullptr, nullptr, t.ctx);
    TChartGroup *group = addGroup(doc, {member});
    select({text, box, line, group});

    // The text is selected first and its bottom is 40 + 20 = 60. The box moves down by 30, the
    // line up by 30 and the group down by 35.
    AlignCommand(edit, Axis::Vertical, AlignEdge::High);
    EXPECT_EQ(box->GetBottom(), 60);
    EXPECT_EQ(line->GetBottom(), 60);
    EXPECT_EQ(line->StartPoint, (TPoint {200, 50})) << "a line moves both its ends";
    EXPECT_EQ(member->EndPoint.y, 60) << "a group's member line moves with it";
    EXPECT_EQ(group->GetBottom(), 60);

    SpaceCommand(edit, Axis::Horizontal);
    // lefts 0 (text, 100 wide), 50 (box, 20), 200 (line, 60), 400 (group, 0): gap 220 / 3 = 73
    EXPECT_EQ(text->Left, 0);
    // 0 + 100 + 73 = 173, and the line follows at 173 + 20 + 73 = 266.
    EXPECT_EQ(box->Left, 173);
    EXPECT_EQ(line->GetLeft(), 266);
    // Laid out with the rounded gap the group would come to 266 + 60 + 73 = 399. As the outermost
    // element it stays at 400.
    EXPECT_EQ(group->GetLeft(), 400);
    EXPECT_EQ(edit.edits, 2);
}

TEST_F(ArrangeCommands, SpaceHorizontalPlacesTheMiddleElementInTheGap)
{
    TChartShape *a = test::AddBox(doc, 0, 0, 20, 20);
    TChartShape *b = test::AddBox(doc, 50, 40, 20, 20);
    TChartShape *c = test::AddBox(doc, 300, 80, 20, 20);
    // Selected from right to left, to show that the positions decide which element is the middle
    // one. The gap is (320 - 60) / 2 = 130, so b goes to 20 + 130 = 150, and its top is left
    // alone.
    select({c, b, a});
    SpaceCommand(edit, Axis::Horizontal);
    EXPECT_EQ(a->Left, 0);
    EXPECT_EQ(b->Left, 150);
    EXPECT_EQ(c->Left, 300);
    EXPECT_EQ(b->Top, 40);
}

TEST_F(ArrangeCommands, ZOrderMovesTheSelectedTopLevelElements)
{
    TChartShape *a = test::AddBox(doc, 0, 0, 10, 10);
    TChartShape *x = test::AddBox(doc, 0, 0, 10, 10);
    TChartShape *b = test::AddBox(doc, 0, 0, 10, 10);
    TChartShape *y = test::AddBox(doc, 0, 0, 10, 10);
    select({a, b});
    // The boxes lie on top of each other, so only their order in the document can tell them apart.
    // It starts as a, x, b, y.
    ZOrderCommand(edit, ZMove::ToFront);
    EXPECT_EQ(order(), (std::vector<TChartElement *> {x, y, b, a})) << "B directly below A";
    ZOrderCommand(edit, ZMove::ToBack);
    EXPECT_EQ(order(), (std::vector<TChartElement *> {a, b, x, y}));

    // Already lowest: nothing moves, but the command is still one undo step.
    const QByteArray before = bytes();
    const int states = doc.History().Current();
    ZOrderCommand(edit, ZMove::Backward);
    EXPECT_EQ(order(), (std::vector<TChartElement *> {a, b, x, y}));
    EXPECT_EQ(doc.History().Current(), states + 1);
    // Changes of drawing order share their undo word with the align commands.
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("align"));
    EXPECT_EQ(bytes(), before);
}

TEST_F(ArrangeCommands, UngroupingTheThirdElementPutsItsMembersInItsPlace)
{
    TChartShape *p = test::AddBox(doc, 0, 0, 10, 10);
    TChartShape *q = test::AddBox(doc, 20, 0, 10, 10);
    TChartShape *m1 = test::AddBox(doc, 40, 0, 10, 10);
    TChartShape *m2 = test::AddBox(doc, 60, 0, 10, 10);
    TChartShape *r = test::AddBox(doc, 80, 0, 10, 10);
    TChartGroup *group = addGroup(doc, {m1, m2});
    ZOrderCommand(edit, ZMove::ToBack); // nothing selected: no step
    EXPECT_EQ(edit.edits, 0);
    // addGroup left the group behind r. It is taken out before the insertion runs, so index 2
    // refers to the list p, q, r and puts the group between q and r.
    doc.InsertElement(2, doc.TakeElement(group));
    ASSERT_EQ(order(), (std::vector<TChartElement *> {p, q, group, r}));
    select({p, group});

    UngroupCommand(edit);

    EXPECT_EQ(order(), (std::vector<TChartElement *> {p, q, m1, m2, r}));
    EXPECT_TRUE(m1->isTopLevel() && m2->isTopLevel());
    // The members take the group's place in the selection too, and p, which is not a group, stays
    // selected.
    EXPECT_EQ(t.selection.SelectedTopLevel(), (std::vector<TChartElement *> {p, m1, m2}));
    EXPECT_EQ(t.selection.SelectedGroups(), 0);
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("ungroup"));
}

TEST_F(ArrangeCommands, GroupTakesThePlaceOfItsLowestMemberInSelectionOrder)
{
    TChartShape *p = test::AddBox(doc, 0, 0, 10, 10);
    TChartShape *a = test::AddBox(doc, 20, 0, 10, 10);
    TChartShape *q = test::AddBox(doc, 40, 0, 10, 10);
    TChartShape *b = test::AddBox(doc, 60, 0, 10, 10);
    // The upper box is selected first, so drawing order and selection order differ. The group goes
    // to index 1, where a was, while its members are stored as b, a.
    select({b, a});
    GroupCommand(edit);
    ASSERT_EQ(doc.Elements().size(), 3u);
    auto *group = dynamic_cast<TChartGroup *>(doc.Elements()[1].get());
    ASSERT_TRUE(group);
    EXPECT_EQ(order()[0], p);
    EXPECT_EQ(order()[2], q);
    EXPECT_EQ(group->Members[0].get(), b);
    EXPECT_EQ(group->Members[1].get(), a);
    EXPECT_EQ(t.selection.SelectedTopLevel(), (std::vector<TChartElement *> {group}));
    // The bounds span both members: from the left of a at 20 to the right of b at 60 + 10.
    EXPECT_EQ(group->Left, 20);
    EXPECT_EQ(group->GetRight(), 70);
}

TEST_F(ArrangeCommands, DeletingAJoinedBoxFreesTheLinesEnds)
{
    TChartShape *box = test::AddBox(doc, 100, 100, 50, 50);
    std::vector<TChartLine *> lines;
    for (int i = 0; i < 3; ++i)
        lines.push_back(
            test::AddLine(doc, {110 + 10 * i, 150}, {110 + 10 * i, 300}, box, nullptr, t.ctx));
    // The three lines above are joined at their start and this one at its end, so both kinds of
    // join have to be released.
    lines.push_back(test::AddLine(doc, {0, 0}, {100, 100}, nullptr, box, t.ctx));
    select({box});
    DeleteCommand(edit);
    EXPECT_EQ(doc.Elements().size(), 4u);
    // The lines outlive the box and hold plain pointers to it. One left set would point at an
    // element no longer in the chart.
    for (TChartLine *line : lines) {
        EXPECT_EQ(line->StartElement, nullptr);
        EXPECT_EQ(line->EndElement, nullptr);
    }
    EXPECT_TRUE(t.selection.isEmpty());
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("delete"));
    // A single selected element is described by its kind, not by a count.
    EXPECT_EQ(doc.History().Live().Details, QStringLiteral("rectangle"));
}

TEST_F(ArrangeCommands, UnjoinReleasesTheSelectedElementsJoinsAndTheLinesThatFollowedThem)
{
    TChartShape *box = test::AddBox(doc, 100, 100, 50, 50);
    TChartShape *other = test::AddBox(doc, 300, 100, 50, 50);
    TChartShape *far = test::AddBox(doc, 600, 100, 50, 50);
    TChartLine *toOther = test::AddLine(doc, {150, 120}, {300, 120}, box, other, t.ctx);
    TChartLine *toFar = test::AddLine(doc, {350, 120}, {600, 120}, other, far, t.ctx);
    TChartLine *loose = test::AddLine(doc, {0, 0}, {100, 100}, nullptr, box, t.ctx);
    // This covers three situations: toOther runs between two selected boxes, loose ends at a
    // selected box without being selected itself, and toFar is a selected line that ends at a box
    // outside the selection.
    select({box, other, toFar});
    ASSERT_TRUE(toOther->Outline->EndPointMode);

    UnjoinCommand(edit);

    EXPECT_TRUE(box->Joins.empty());
    EXPECT_TRUE(other->Joins.empty());
    EXPECT_TRUE(far->Joins.empty()) << "a selected line leaves the element at its end";
    for (TChartLine *line : {toOther, toFar, loose}) {
        EXPECT_EQ(line->StartElement, nullptr);
        EXPECT_EQ(line->EndElement, nullptr);
    }
    EXPECT_FALSE(toOther->isSelected()) << "followed only the unjoined boxes";
    EXPECT_FALSE(loose->isSelected());
    EXPECT_TRUE(toFar->isSelected());
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("unjoin"));

    // Unjoining checks first whether there is anything to release. The drawing order commands
    // differ here: they take a step even when nothing moves.
    const int states = doc.History().Current();
    UnjoinCommand(edit);
    EXPECT_EQ(doc.History().Current(), states) << "nothing joined: no step";
}

TEST_F(ArrangeCommands, CentreArcsMovesOnlyTheOtherCurvedLines)
{
    TChartArc *first = addArc(doc, {100, 100, 200, 200}, t.ctx);
    TChartShape *box = test::AddBox(doc, 0, 0, 20, 20);
    TChartLine *line = test::AddLine(doc, {0, 300}, {50, 300}, nullptr, nullptr, t.ctx);
    TChartArc *second = addArc(doc, {400, 0, 460, 60}, t.ctx);
    // Copied now, because the command moves the point.
    const TPoint secondStart = second->StartPoint;
    // The box is selected first, yet the reference is the first arc in the selection. Its centre
    // is (150, 150) and that of the second arc (430, 30), which gives the shift of (-280, 120).
    select({box, first, line, second});

    CentreArcsCommand(edit);

    EXPECT_EQ(second->ArcBounds, (TRect {120, 120, 180, 180}));
    EXPECT_EQ(second->StartPoint, (TPoint {secondStart.x - 280, secondStart.y + 120}));
    EXPECT_EQ(first->ArcBounds, (TRect {100, 100, 200, 200}));
    EXPECT_EQ(box->Left, 0);
    EXPECT_EQ(line->StartPoint, (TPoint {0, 300}));
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("align"));
}

// Every command on one chart: a box with joined lines, a group, a text and an arc.
TEST_F(ArrangeCommands, EachCommandIsOneUndoStepThatUndoRestoresExactly)
{
    struct Case
    {
        const char *name;
        // Takes the commands that need only the edit as they are, and those with further arguments
        // wrapped in a lambda.
        std::function<void(ChartEdit &)> run;
        const char *word;
    };
    const Case cases[] = {
        {"delete", DeleteCommand, "delete"},
        {"group", GroupCommand, "group"},
        {"ungroup", UngroupCommand, "ungroup"},
        {"unjoin", UnjoinCommand, "unjoin"},
        {"to back", [](ChartEdit &e) { ZOrderCommand(e, ZMove::ToBack); }, "align"},
        {"forward", [](ChartEdit &e) { ZOrderCommand(e, ZMove::Forward); }, "align"},
        {"centre", [](ChartEdit &e) { AlignCommand(e, Axis::Horizontal, AlignEdge::Centre); },
         "align"},
        {"middle", [](ChartEdit &e) { AlignCommand(e, Axis::Vertical, AlignEdge::Centre); },
         "align"},
        {"space v", [](ChartEdit &e) { SpaceCommand(e, Axis::Vertical); }, "align"},
        {"arcs", CentreArcsCommand, "align"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own chart and history, not the fixture's. The checks below expect the
        // command to be the first step on an untouched chart.
        test::TestChartEdit fake;
        ChartDocument &chart = fake.doc;
        test::TestEnv &env = fake.t;
        TChartShape *box = test::AddBox(chart, 100, 100, 50, 50);
        TChartText *text = test::AddText(chart, QStringLiteral("Hoff"), 300, 20);
        TChartShape *inner = test::AddBox(chart, 400, 300, 30, 30);
        TChartGroup *group = addGroup(chart, {inner, test::AddBox(chart, 450, 340, 30, 30)});
        // Joined to a member of the group, so moving or dissolving the group also touches a join
        // that Undo has to restore.
        test::AddLine(chart, {120, 150}, {415, 300}, box, inner, env.ctx);
        test::AddLine(chart, {0, 0}, {100, 100}, nullptr, box, env.ctx);
        TChartArc *arc = addArc(chart, {600, 600, 700, 700}, env.ctx);
        TChartArc *small = addArc(chart, {0, 600, 40, 640}, env.ctx);
        // The mix gives each command something to do: a group to dissolve, joins to release, two
        // arcs to centre and enough elements to space. The text comes first and is therefore the
        // reference for aligning.
        for (TChartElement *e :
             std::initializer_list<TChartElement *> {text, box, group, arc, small})
            e->Select(env.ctx, true);
        QByteArray before;
        WriteChartStream(before, chart, nullptr, false, env.env);
        const qint32 nextId = chart.NextElementId;

        c.run(fake);

        EXPECT_EQ(fake.edits, 1);
        EXPECT_EQ(chart.History().Current(), 1);
        EXPECT_EQ(chart.History().UndoWord(), QString::fromLatin1(c.word));
        QByteArray changed;
        WriteChartStream(changed, chart, nullptr, false, env.env);
        // Without this a command that did nothing would pass, since undoing it would trivially
        // give the same bytes.
        EXPECT_NE(changed, before);
        ASSERT_TRUE(chart.Undo(&env.selection));
        QByteArray after;
        WriteChartStream(after, chart, nullptr, false, env.env);
        EXPECT_EQ(after, before);
        // The id counter has to come back as well, so that an id drawn during the undone command
        // does not stay used up.
        EXPECT_EQ(chart.NextElementId, nextId);
    }
}

} // namespace
