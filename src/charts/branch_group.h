// The tree of a chart while it is built: branch groups that record a node (its block of
// elements, its sibling bar and anchor) and its child branches, the layout units, and the passes
// that pull sibling branches together and put the finished tree in place.
#pragma once

#include "document/chart_group.h"
#include "document/chart_types.h"

#include <functional>
#include <vector>

namespace kinsheet {

// The layout units of one build, in chart units, and the axis generations follow.
struct LayoutUnits
{
    bool Vertical = true; // generations extend downward; otherwise to the right
    qint32 R = 15; // height of one text row
    qint32 U = 8; // step along the generation axis
    qint32 L = 8; // link length
    qint32 I = 20; // indent along the sibling axis
    bool GridOn = false;
    qint32 GridX = 10, GridY = 10; // horizontal and vertical grid spacing
};

// The units of a build from the names and details fonts and the grid: R the taller text row
// (character height and external leading, 1-999; the vertical spacing with the grid on), U the
// generation step, L = U times the link length, I the indent ("WW" in the details font).
LayoutUnits ComputeLayoutUnits(const FontRecord &names, const FontRecord &details, bool vertical,
                               int linkLength, bool gridOn, qint32 gridX, qint32 gridY);

// A point snapped to the grid: each coordinate rounded half away from zero to its spacing; the
// point unchanged with the grid off.
TPoint SnapToGrid(const LayoutUnits &units, TPoint p);

class TBranchGroup final : public TChartGroup
{
public:
    explicit TBranchGroup(qint32 id) : TChartGroup(id) { }

    qint32 BarPos = 0; // generation-axis coordinate of the sibling bar
    qint32 BarStart = 0, BarEnd = 0; // sibling-axis ends of the bar
    bool HasBar = false;
    bool MarriageBar = false; // the bar joins one person's marriages
    TBranchGroup *FirstBranch = nullptr; // not owned
    TBranchGroup *LastBranch = nullptr; // not owned
    TChartGroup *Block = nullptr; // the node's own elements; not owned
    qint32 Anchor = 0; // sibling-axis coordinate of the node's connecting lines
    bool Vertical = true; // which axis is the sibling axis

    // The sibling-axis extent of the subtree band by band (smallest start, largest end), as
    // compaction left it, with the anchor it was taken at; the parent's compaction reads it.
    std::vector<qint64> ContourStart, ContourEnd;
    qint32 ContourAnchor = 0;
    qint32 PendingShift = 0; // sibling-axis distance the members still have to move

    // Moves the anchor and bar with the group.
    void ShiftBy(qint32 dx, qint32 dy) override;

    // Moves the group along the sibling axis as far as its anchor, bar and bounds go; the members
    // follow only at ApplyPendingShift, so that compaction, which moves a subtree once for each
    // node above it, walks each subtree once.
    void ShiftAlongSiblingsLater(qint32 distance);
    // Moves the members by what ShiftAlongSiblingsLater left them, nested branches by theirs as
    // well, and the whole group by carried, which its enclosing branches left it.
    void ApplyPendingShift(qint32 carried = 0);

    // The child branches, in member order.
    template<typename Visit>
    void ForEachBranch(Visit &&visit) const
    {
        for (const auto &m : Members)
            if (m->ElementType == GroupType)
                if (auto *b = dynamic_cast<TBranchGroup *>(m.get()))
                    visit(*b);
    }
};

// Slides every subtree after the first of each node along the sibling axis until, band by band
// of height U, it keeps 3I (2I in horizontal charts) from the blocks of its earlier siblings,
// then centres each parent over its children (centre) or aligns it with the first. Bottom-up;
// recursion follows the depth of the tree. step, when given, is asked after each node; once it
// says no the pass stops where it is and the result is false.
bool CompactBranches(TBranchGroup &root, const LayoutUnits &units, bool centre,
                     const std::function<bool()> &step = {});

// Moves the tree right and down so that it starts no further left than x0 and no higher than
// y0; never left or up. keepGridPhase (a text alignment other than left, with the grid on)
// keeps the tree's phase on the horizontal grid.
void PlaceTree(TBranchGroup &root, qint32 x0, qint32 y0, const LayoutUnits &units, bool keepGridPhase);

} // namespace kinsheet
