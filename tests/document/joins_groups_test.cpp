// Grouping, ungrouping and copying with joins.
#include "document/joins.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

// The elements are drawn in the order a, b, c, d, but d is selected before b. The group therefore
// holds d, b and stands at index 1, where b was. Its bounds run from 20 to 70, the right edge of
// d, hence the width of 50.
TEST(Groups, GroupingThenUngroupingKeepsTheDrawingOrder)
{
    TestEnv t;
    ChartDocument doc;
    TChartShape *a = AddBox(doc, 0, 0, 10, 10);
    TChartShape *b = AddBox(doc, 20, 0, 10, 10);
    TChartShape *c = AddBox(doc, 40, 0, 10, 10);
    TChartShape *d = AddBox(doc, 60, 0, 10, 10);
    d->Select(t.ctx, false);
    b->Select(t.ctx, false);
    TChartGroup *g = GroupSelection(doc, t.ctx, doc.CreateId(0));
    ASSERT_NE(g, nullptr);
    // The group takes the place of its lowest member; members keep selection order.
    ASSERT_EQ(doc.Elements().size(), 3u);
    EXPECT_EQ(doc.Elements()[0].get(), a);
    EXPECT_EQ(doc.Elements()[1].get(), g);
    EXPECT_EQ(doc.Elements()[2].get(), c);
    EXPECT_EQ(g->Members[0].get(), d);
    EXPECT_EQ(g->Members[1].get(), b);
    EXPECT_EQ(g->Left, 20);
    EXPECT_EQ(g->Width, 50);
    EXPECT_EQ(t.selection.SelectedGroups(), 1);
    EXPECT_EQ(t.selection.SelectedElements(), 0);

    // Ungrouping puts the members where the group stood, in member order, so the document now
    // reads a, d, b, c. The selection passes from the group to its two former members.
    Ungroup(doc, g, t.ctx);
    ASSERT_EQ(doc.Elements().size(), 4u);
    EXPECT_EQ(doc.Elements()[1].get(), d);
    EXPECT_EQ(doc.Elements()[2].get(), b);
    EXPECT_EQ(doc.Elements()[3].get(), c);
    EXPECT_EQ(d->Group, nullptr);
    EXPECT_EQ(t.selection.SelectedElements(), 2);
    EXPECT_EQ(t.selection.SelectedGroups(), 0);
}

// The box is moved directly, without telling either group. Recalculating only the outer group must
// therefore refresh the inner one first, or its old bounds would be used. The right edge becomes
// 500 + 10 = 510.
TEST(Groups, NestedGroupReportsTheUnionAfterAMemberMoves)
{
    ChartDocument doc;
    auto inner = std::make_unique<TChartGroup>(1);
    auto box = std::make_unique<TChartShape>(2);
    box->Left = 0, box->Top = 0, box->Width = 10, box->Height = 10;
    TChartElement *boxRaw = box.get();
    inner->AddMember(std::move(box));
    auto outer = std::make_unique<TChartGroup>(3);
    outer->AddMember(std::move(inner));
    outer->AddMember(std::make_unique<TChartShape>(4));
    boxRaw->Left = 500;
    outer->RecalcBounds();
    EXPECT_EQ(outer->Left, 0); // the second member sits at the origin
    EXPECT_EQ(outer->Width, 510);
}

TEST(Joins, CopyingALineWithItsBoxKeepsTheJoinAloneItIsFree)
{
    TestEnv t;
    ChartDocument doc;
    TChartShape *box = AddBox(doc, 0, 0, 10, 10);
    TChartLine *line = AddLine(doc, {5, 10}, {5, 60}, box, nullptr);
    // Copies the current selection by writing it to a stream and reading it back as new elements,
    // numbered from the document's counter so that they do not clash with the originals.
    auto copy = [&]() {
        QByteArray bytes;
        EXPECT_TRUE(WriteChartStream(bytes, doc, &t.selection, true, t.env));
        ElementList pasted;
        EXPECT_EQ(ReadChartStream(bytes, pasted, true, doc.NextElementId, t.env).Status, ReadOk);
        return pasted;
    };
    box->Select(t.ctx, false);
    line->Select(t.ctx, false);
    ElementList both = copy();
    ASSERT_EQ(both.size(), 2u);
    auto &lineCopy = static_cast<TChartLine &>(*both[1]);
    EXPECT_EQ(lineCopy.StartElement, both[0].get());
    EXPECT_NE(both[0]->Id, box->Id);

    // With only the line selected, its box is not in the stream. The copied end must be left free
    // and must not point at the original box.
    t.selection.DeselectAll();
    line->Select(t.ctx, false);
    ElementList alone = copy();
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(static_cast<TChartLine &>(*alone[0]).StartElement, nullptr);
}

// The flag true means the start of the line. A line end can have one element only, so joining it
// to b also has to take the line out of the list of a.
TEST(Joins, AddJoinKeepsOneElementPerLineEnd)
{
    ChartDocument doc;
    TChartShape *a = AddBox(doc, 0, 0, 10, 10);
    TChartShape *b = AddBox(doc, 50, 0, 10, 10);
    TChartLine *line = AddLine(doc, {0, 0}, {50, 0}, a, nullptr);
    b->AddJoin(line, true);
    EXPECT_EQ(line->StartElement, b);
    EXPECT_TRUE(a->Joins.empty());
    EXPECT_EQ(FindById(doc.Elements(), line->Id), line);
    EXPECT_EQ(FindById(doc.Elements(), 999), nullptr);
}
