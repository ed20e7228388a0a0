// The branch tree of a build: moving branch groups, pulling sibling subtrees together band by
// band, centring parents, and placing the tree.
#include "charts/branch_group.h"
#include "document/chart_shape.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace kinsheet;

namespace {

// A node whose block is one box at (x, y), width w, height h, with its anchor at x + I.
struct Tree
{
    qint32 next = 1;
    LayoutUnits units;

    std::unique_ptr<TBranchGroup> Node(qint32 x, qint32 y, qint32 w = 60, qint32 h = 40)
    {
        auto node = std::make_unique<TBranchGroup>(next++);
        node->Vertical = units.Vertical;
        auto block = std::make_unique<TChartGroup>(next++);
        auto box = std::make_unique<TChartShape>(next++);
        box->Left = x;
        box->Top = y;
        box->Width = w;
        box->Height = h;
        block->AddMember(std::move(box));
        block->RecalcBounds();
        node->Block = block.get();
        node->AddMember(std::move(block));
        node->Anchor = (units.Vertical ? x : y) + units.I;
        node->RecalcBounds();
        return node;
    }
    // Adds child branches under parent with a bar, as the builders leave them.
    TBranchGroup *Add(TBranchGroup &parent, std::unique_ptr<TBranchGroup> child)
    {
        TBranchGroup *c = child.get();
        parent.AddMember(std::move(child));
        if (!parent.FirstBranch)
            parent.FirstBranch = c;
        parent.LastBranch = c;
        parent.HasBar = parent.FirstBranch != parent.LastBranch;
        parent.BarStart = parent.FirstBranch->Anchor;
        parent.BarEnd = c->Anchor;
        parent.RecalcBounds();
        return c;
    }
};

TEST(BranchGroup, MovingCarriesAnchorAndBar)
{
    Tree t;
    auto root = t.Node(0, 0);
    TBranchGroup *a = t.Add(*root, t.Node(0, 100));
    TBranchGroup *b = t.Add(*root, t.Node(200, 100));
    root->BarPos = 80;
    root->MoveBy(10, 5);
    EXPECT_EQ(root->Anchor, 30);
    EXPECT_EQ(root->BarStart, 30);
    EXPECT_EQ(root->BarEnd, 230);
    EXPECT_EQ(root->BarPos, 85);
    EXPECT_EQ(a->Anchor, 30) << "nested branch groups move their anchors too";
    EXPECT_EQ(b->Block->Left, 210);
    EXPECT_EQ(b->Block->Top, 105);
}

TEST(BranchGroup, SiblingsCloseUpAndParentsCentre)
{
    for (const bool centre : {true, false}) {
        Tree t;
        auto root = t.Node(0, 0);
        // Two children far apart, the second with a child of its own.
        TBranchGroup *first = t.Add(*root, t.Node(0, 100));
        auto second = t.Node(1000, 100);
        t.Add(*second, t.Node(1000, 200));
        TBranchGroup *s = t.Add(*root, std::move(second));
        CompactBranches(*root, t.units, centre);
        // The second subtree keeps 3I from the first block: right edge 60 + 60.
        EXPECT_EQ(s->Block->Left, 120) << centre;
        EXPECT_EQ(root->BarStart, first->Anchor);
        EXPECT_EQ(root->BarEnd, s->Anchor);
        const qint32 expected = centre ? first->Anchor + (s->Anchor - first->Anchor) / 2 : first->Anchor;
        EXPECT_EQ(root->Anchor, expected);
        EXPECT_EQ(root->Block->Left + t.units.I, root->Anchor);
    }
}

TEST(BranchGroup, OverlappingSubtreesArePushedApartBandByBand)
{
    Tree t;
    auto root = t.Node(0, 0);
    // The first child has a wide grandchild deep down; the second child starts on top of it.
    auto first = t.Node(0, 100);
    t.Add(*first, t.Node(0, 200, 400, 40));
    t.Add(*root, std::move(first));
    auto second = t.Node(50, 100);
    t.Add(*second, t.Node(50, 200));
    TBranchGroup *s = t.Add(*root, std::move(second));
    CompactBranches(*root, t.units, true);
    // The grandchild band decides: 400 + 60 from the left.
    EXPECT_EQ(s->FirstBranch->Block->Left, 460);
    EXPECT_GE(s->Block->Left, 60 + 60);
}

TEST(BranchGroup, GridSnapsMovesAndPlacementNeverGoesBack)
{
    Tree t;
    t.units.GridOn = true;
    t.units.GridX = t.units.GridY = 25;
    EXPECT_EQ(SnapToGrid(t.units, {37, -37}), (TPoint{25, -25}));
    EXPECT_EQ(SnapToGrid(t.units, {38, 12}), (TPoint{50, 0}));
    auto root = t.Node(0, 0);
    t.Add(*root, t.Node(0, 100));
    TBranchGroup *s = t.Add(*root, t.Node(1003, 100));
    CompactBranches(*root, t.units, true);
    EXPECT_EQ(s->Block->Left % 25, 0);
    EXPECT_GE(s->Block->Left, 120) << "snapping never eats into the gap";

    PlaceTree(*root, 100, 50, t.units, false);
    EXPECT_EQ(root->Left, 100);
    EXPECT_EQ(root->Top, 50);
    PlaceTree(*root, 0, 0, t.units, false);
    EXPECT_EQ(root->Left, 100) << "never moved left or up";
}

TEST(BranchGroup, HorizontalTreesUseTheOtherAxis)
{
    Tree t;
    t.units.Vertical = false;
    auto root = t.Node(0, 0);
    t.Add(*root, t.Node(100, 0));
    TBranchGroup *s = t.Add(*root, t.Node(100, 900));
    CompactBranches(*root, t.units, false);
    // Siblings stack downward: 40 high plus 2I.
    EXPECT_EQ(s->Block->Top, 80);
    EXPECT_EQ(root->Anchor, root->FirstBranch->Anchor);
}

} // namespace

// Subtrees moved at every level (each second child far off, three generations deep) end with
// every element, anchor and bar where its subtree went: the anchors on their blocks, the bars on
// their branches' anchors, and each group's bounds those of its members.
TEST(BranchGroup, CompactionMovesWholeSubtreesAtEveryDepth)
{
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        Tree t;
        t.units.Vertical = vertical;
        auto at = [&](qint32 sibling, qint32 generation) {
            return t.Node(vertical ? sibling : generation, vertical ? generation : sibling);
        };
        std::function<std::unique_ptr<TBranchGroup>(qint32, qint32, int)> subtree
            = [&](qint32 sibling, qint32 generation, int depth) {
                  auto node = at(sibling, generation);
                  if (depth > 0) {
                      t.Add(*node, subtree(sibling, generation + 100, depth - 1));
                      t.Add(*node, subtree(sibling + 5000, generation + 100, depth - 1));
                  }
                  return node;
              };
        auto root = subtree(0, 0, 3);
        CompactBranches(*root, t.units, true);
        std::function<void(TBranchGroup &)> check = [&](TBranchGroup &b) {
            EXPECT_EQ(b.PendingShift, 0);
            const qint32 blockStart = vertical ? b.Block->Left : b.Block->Top;
            EXPECT_EQ(b.Anchor, blockStart + t.units.I);
            if (b.HasBar) {
                EXPECT_EQ(b.BarStart, b.FirstBranch->Anchor);
                EXPECT_EQ(b.BarEnd, b.LastBranch->Anchor);
            }
            const qint32 left = b.Left, top = b.Top, width = b.Width, height = b.Height;
            b.RecalcOwnBounds();
            EXPECT_EQ(std::make_tuple(left, top, width, height),
                      std::make_tuple(b.Left, b.Top, b.Width, b.Height));
            b.ForEachBranch(check);
        };
        check(*root);
        EXPECT_LT(vertical ? root->Width : root->Height, 5000) << "the far subtrees came close";
    }
}
