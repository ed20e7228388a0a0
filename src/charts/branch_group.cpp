/*
 * Packs a tree of branch groups closely together and moves it to its place on the chart.
 * ComputeLayoutUnits derives the distances from the fonts or the grid, CompactBranches works from
 * the leaves up, and PlaceTree then moves the whole tree clear of a given corner. Packing compares
 * contours, the sibling extents of a subtree band by band along the generation axis. Moves of
 * whole subtrees are only noted on their top node and handed down in one final pass, so until then
 * a moved node's anchor and bounds run ahead of its members' coordinates.
 */
#include "branch_group.h"

#include "base/rounding.h"
#include "document/font_mapping.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kinsheet {

namespace {

// Somewhat below the largest 32-bit value. It also serves as the contour start of a band without a
// block, so that any real start wins the minimum.
constexpr qint64 kMaxCoord = 2147470000;
// A contour never holds more bands than this; taller trees share the last one.
constexpr size_t kMaxBands = size_t(1) << 22;

qint32 SnapValue(qint64 v, bool on, qint32 spacing)
{
    return SnapCoordinate(v, on ? spacing : 0);
}

// The two axes of a layout: the generations follow one, siblings lie along the other.
struct Axes
{
    // True when the generations run along y, so that siblings lie along x.
    bool vertical;
    qint64 siblingStart(const TChartElement &e) const { return vertical ? e.Left : e.Top; }
    qint64 siblingEnd(const TChartElement &e) const { return vertical ? qint64(e.Left) + e.Width : qint64(e.Top) + e.Height; }
    qint64 generationStart(const TChartElement &e) const { return vertical ? e.Top : e.Left; }
    qint64 generationLength(const TChartElement &e) const { return vertical ? e.Height : e.Width; }
};

// The number of bands a length covers: 25 at a unit of 10 gives 3 rounded up and 2 rounded down.
size_t Bands(qint64 length, qint32 unit, bool roundUp)
{
    if (length <= 0 || unit <= 0)
        return 0;
    const qint64 bands = roundUp ? (length + unit - 1) / unit : length / unit;
    return size_t(std::min<qint64>(bands, qint64(kMaxBands)));
}

// The contour end of a band without a block. Loops test the end for this value before using either
// side of the band, since adding a negative shift to it would overflow.
constexpr qint64 kNoBlock = std::numeric_limits<qint64>::min();

// A subtree's contour from its block and its child branches' contours. Band 0 is the first
// band of the node's block (its top, or its bottom when generations grow upward); each child's
// contour goes in at the bands its block actually reaches, and one band further when it does not
// start on a band boundary, so that rounding never lets blocks of different depths overlap. The
// children's contours are not needed afterwards.
void TakeContour(TBranchGroup &b, const Axes &axes, qint32 unit)
{
    // Rounded up, so that a partly filled last band still counts as taken by the block.
    const size_t k = b.Block ? Bands(axes.generationLength(*b.Block), unit, true) : 0;
    std::vector<qint64> start(k, b.Block ? axes.siblingStart(*b.Block) : kMaxCoord);
    std::vector<qint64> end(k, b.Block ? axes.siblingEnd(*b.Block) : kNoBlock);
    const qint64 origin = b.Block ? axes.generationStart(*b.Block) : 0;
    const qint64 originEnd = b.Block ? origin + axes.generationLength(*b.Block) : 0;
    b.ForEachBranch([&](TBranchGroup &child) {
        // The child may have been moved since its contour was taken. Only its anchor followed, so
        // the difference between the two anchors is what the stored contour lacks.
        const qint64 shift = qint64(child.Anchor) - child.ContourAnchor;
        qint64 delta = qint64(k) * unit;
        if (b.Block && child.Block) {
            const qint64 childStart = axes.generationStart(*child.Block);
            // Growing downward the distance is measured from top to top, growing upward from
            // bottom to bottom.
            delta = childStart >= origin ? childStart - origin
                                         : originEnd - (childStart + axes.generationLength(*child.Block));
        }
        delta = std::max<qint64>(delta, 0);
        const size_t offset = size_t(std::min<qint64>(delta / unit, qint64(kMaxBands)));
        // With a unit of 10 and a child 34 further on, the offset is 3 and the remainder 4, so
        // each of the child's bands is entered in two: its band 0 goes into bands 3 and 4.
        const size_t spread = delta % unit != 0 ? 2 : 1;
        const size_t n = std::min(child.ContourStart.size(), kMaxBands - offset);
        if (start.size() < offset + n + spread - 1) {
            start.resize(std::min(offset + n + spread - 1, kMaxBands), kMaxCoord);
            end.resize(start.size(), kNoBlock);
        }
        for (size_t j = 0; j < n; ++j) {
            if (child.ContourEnd[j] == kNoBlock)
                continue;
            for (size_t s = 0; s < spread && offset + j + s < start.size(); ++s) {
                start[offset + j + s] = std::min(start[offset + j + s], child.ContourStart[j] + shift);
                end[offset + j + s] = std::max(end[offset + j + s], child.ContourEnd[j] + shift);
            }
        }
        child.ContourStart = {};
        child.ContourEnd = {};
    });
    b.ContourStart = std::move(start);
    b.ContourEnd = std::move(end);
    // Remembers where the anchor stood for this contour; later shifts of the node are read off
    // against it.
    b.ContourAnchor = b.Anchor;
}

void MoveAlongSiblings(TChartGroup &g, const Axes &axes, qint32 distance)
{
    if (distance == 0)
        return;
    axes.vertical ? g.ShiftBy(distance, 0) : g.ShiftBy(0, distance);
    g.RecalcOwnBounds();
}

// Moves a node's own block along the sibling axis, its new edge snapped, and the anchor with it.
void MoveBlock(TBranchGroup &b, const Axes &axes, const LayoutUnits &units, qint64 by)
{
    if (!b.Block || by == 0)
        return;
    const qint64 start = axes.siblingStart(*b.Block);
    const qint32 spacing = axes.vertical ? units.GridX : units.GridY;
    // The block's edge is what lands on the grid, not the anchor. The anchor takes the same step
    // and so keeps its offset within the block, even if it then misses the requested position
    // slightly.
    const qint64 moved = qint64(SnapValue(start + by, units.GridOn, spacing)) - start;
    const qint32 step = qint32(std::clamp<qint64>(moved, -kMaxCoord, kMaxCoord));
    MoveAlongSiblings(*b.Block, axes, step);
    b.Anchor = SaturatingAdd(b.Anchor, step);
}

} // namespace

// Without a grid, R is the taller font's row height, and U, the generation unit, is half a row in
// a vertical chart or the width of "WW" in a horizontal one. A vertical chart with rows of 15 and
// a link length of 3 gets U = 8 and L = 24. With the grid on, its spacings replace the font
// measures.
LayoutUnits ComputeLayoutUnits(const FontRecord &names, const FontRecord &details, bool vertical,
                               int linkLength, bool gridOn, qint32 gridX, qint32 gridY)
{
    const QFontMetrics namesMetrics(ToQFont(names)), detailsMetrics(ToQFont(details));
    const int rowOf = [&] {
        const int n = namesMetrics.height() + namesMetrics.leading();
        const int d = detailsMetrics.height() + detailsMetrics.leading();
        return std::clamp(std::max(n, d), 1, 999);
    }();
    const int ww = std::max(1, detailsMetrics.horizontalAdvance(QStringLiteral("WW")));
    const int wwHeight = std::max(1, detailsMetrics.height());
    LayoutUnits u;
    u.Vertical = vertical;
    // The grid counts as on only if both spacings are positive; the spacings themselves are kept
    // at 1 or more, so they can be divided by.
    u.GridOn = gridOn && gridX > 0 && gridY > 0;
    u.GridX = std::max(gridX, 1);
    u.GridY = std::max(gridY, 1);
    u.R = u.GridOn ? u.GridY : rowOf;
    if (vertical)
        u.U = u.GridOn ? u.GridY : qint32(RoundHalfAway(u.R / 2.0));
    else
        u.U = u.GridOn ? u.GridX : ww;
    u.U = std::max(u.U, 2);
    u.L = u.U * std::max(linkLength, 1);
    u.I = vertical ? (u.GridOn ? u.GridX : ww) : (u.GridOn ? u.GridY : wwHeight);
    return u;
}

TPoint SnapToGrid(const LayoutUnits &units, TPoint p)
{
    return {SnapValue(p.x, units.GridOn, units.GridX), SnapValue(p.y, units.GridOn, units.GridY)};
}

void TBranchGroup::ShiftBy(qint32 dx, qint32 dy)
{
    const qint32 sibling = Vertical ? dx : dy;
    const qint32 generation = Vertical ? dy : dx;
    Anchor = SaturatingAdd(Anchor, sibling);
    if (HasBar) {
        BarStart = SaturatingAdd(BarStart, sibling);
        BarEnd = SaturatingAdd(BarEnd, sibling);
    }
    BarPos = SaturatingAdd(BarPos, generation);
    TChartGroup::ShiftBy(dx, dy);
}

// Moves only the node's own anchor, bar and bounds and adds the distance to PendingShift, so that
// packing need not walk the whole subtree at each level. ApplyPendingShift must run before the
// members' coordinates are used.
void TBranchGroup::ShiftAlongSiblingsLater(qint32 distance)
{
    if (distance == 0)
        return;
    Anchor = SaturatingAdd(Anchor, distance);
    if (HasBar) {
        BarStart = SaturatingAdd(BarStart, distance);
        BarEnd = SaturatingAdd(BarEnd, distance);
    }
    // An empty group has no extent to move: its bounds stay the starting extremes.
    if (!Members.empty()) {
        qint32 &start = Vertical ? Left : Top;
        start = SaturatingAdd(start, distance);
        syncBoxOutline();
    }
    PendingShift = SaturatingAdd(PendingShift, distance);
}

void TBranchGroup::ApplyPendingShift(qint32 carried)
{
    // The node's own figures already contain its pending shift, but its members' do not. With 30
    // carried and 12 pending, the members move by 42 and the node itself by 30.
    const qint32 distance = SaturatingAdd(carried, PendingShift);
    PendingShift = 0;
    const qint32 dx = Vertical ? distance : 0, dy = Vertical ? 0 : distance;
    for (auto &m : Members) {
        auto *branch
            = m->ElementType == GroupType ? dynamic_cast<TBranchGroup *>(m.get()) : nullptr;
        // Branches are visited even at distance 0, because shifts may be pending further down.
        if (branch)
            branch->ApplyPendingShift(distance);
        else if (distance != 0 && m->ElementType == GroupType)
            static_cast<TChartGroup &>(*m).ShiftBy(dx, dy);
        else if (distance != 0)
            MoveElementBy(*m, dx, dy);
    }
    if (carried == 0)
        return;
    Anchor = SaturatingAdd(Anchor, carried);
    if (HasBar) {
        BarStart = SaturatingAdd(BarStart, carried);
        BarEnd = SaturatingAdd(BarEnd, carried);
    }
    Left = SaturatingAdd(Left, Vertical ? carried : 0);
    Top = SaturatingAdd(Top, Vertical ? 0 : carried);
    syncBoxOutline();
}

namespace {

// Packs the subtree below b, then sets b's block over its branches and takes its contour. Children
// come first, since placing a branch needs its finished contour.
bool compactBranch(TBranchGroup &b, const LayoutUnits &units, bool centre,
                   const std::function<bool()> &step)
{
    const Axes axes{units.Vertical};
    const qint32 unit = std::max(units.U, 2);
    // The gap is added to the right contour, so a difference of zero between two contours already
    // leaves this much room.
    const qint64 gap = units.Vertical ? 3 * qint64(units.I) : 2 * qint64(units.I);
    const qint32 spacing = units.Vertical ? units.GridX : units.GridY;
    std::vector<qint64> right; // the right contour of the siblings placed so far, by band

    std::vector<TBranchGroup *> branches;
    b.ForEachBranch([&](TBranchGroup &m) { branches.push_back(&m); });
    for (TBranchGroup *m : branches) {
        if (!compactBranch(*m, units, centre, step))
            return false;
        // The first branch stays where it is and the later ones are placed against it.
        if (m != b.FirstBranch) {
            std::vector<qint64> left(std::max(Bands(axes.generationLength(*m), unit, true) + 1, m->ContourStart.size()),
                                     kMaxCoord);
            const qint64 shift = qint64(m->Anchor) - m->ContourAnchor;
            for (size_t band = 0; band < left.size() && band < m->ContourStart.size(); ++band)
                if (m->ContourEnd[band] != kNoBlock)
                    left[band] = m->ContourStart[band] + shift;
            if (left.size() >= 2)
                left.back() = left[left.size() - 2];
            if (right.size() >= 2)
                right.back() = right[right.size() - 2];
            qint64 d = 0;
            const size_t common = std::min(left.size(), right.size());
            // The tightest band decides: right edges 110 and 90 against left edges 100 and 40 give
            // 10 and 50, so the branch moves by 50. Starting from band 0 rather than from zero
            // lets d be negative, which draws a distant branch closer.
            for (size_t j = 0; j < common; ++j)
                d = j == 0 ? right[j] - left[j] : std::max(d, right[j] - left[j]);
            const qint64 start = axes.siblingStart(*m);
            const qint64 wanted = start + std::clamp<qint64>(d, -kMaxCoord, kMaxCoord);
            qint64 snapped = SnapValue(wanted, units.GridOn, spacing);
            // Snapping must not eat into the gap: if 43 snaps to 40 on a grid of 10, the branch
            // goes to 50.
            if (units.GridOn && snapped < wanted)
                snapped += spacing;
            m->ShiftAlongSiblingsLater(
                qint32(std::clamp<qint64>(snapped - start, -kMaxCoord, kMaxCoord)));
        }
        const size_t needed = std::max(Bands(axes.generationLength(*m), unit, false) + 1, m->ContourEnd.size());
        if (right.size() < needed)
            right.resize(std::min(needed, kMaxBands), 0);
        // Worked out anew, as the shift above has just moved the anchor.
        const qint64 shift = qint64(m->Anchor) - m->ContourAnchor;
        for (size_t band = 0; band < right.size() && band < m->ContourEnd.size(); ++band)
            if (m->ContourEnd[band] != kNoBlock)
                right[band] = std::max(right[band], m->ContourEnd[band] + shift + gap);
    }

    // The node itself: over the middle of its bar, or in line with its first branch.
    if (b.HasBar && b.FirstBranch && b.LastBranch) {
        b.BarStart = b.FirstBranch->Anchor;
        b.BarEnd = b.LastBranch->Anchor;
        // Anchors at 100 and 301 give a centre of 200. Only the node's block moves; the branches
        // stay put.
        const qint64 target = centre ? qint64(b.BarStart) + (qint64(b.BarEnd) - b.BarStart) / 2 : b.FirstBranch->Anchor;
        MoveBlock(b, axes, units, target - b.Anchor);
    } else if (b.FirstBranch) {
        MoveBlock(b, axes, units, qint64(b.FirstBranch->Anchor) - b.Anchor);
    }
    // The parent reads these bounds for the branch's start and length when it places it.
    b.RecalcOwnBounds();
    TakeContour(b, axes, unit);
    // Asked once the node is complete. A refusal makes each ancestor return at once, leaving its
    // remaining branches unplaced.
    return !step || step();
}

} // namespace

bool CompactBranches(TBranchGroup &root, const LayoutUnits &units, bool centre,
                     const std::function<bool()> &step)
{
    const bool done = compactBranch(root, units, centre, step);
    // Also needed after a stop, so that members catch up with the nodes already shifted.
    root.ApplyPendingShift();
    return done;
}

// Moves the tree only right and down, and only as far as needed to bring its left and top edges to
// the given corner; a tree already beyond it stays.
void PlaceTree(TBranchGroup &root, qint32 x0, qint32 y0, const LayoutUnits &units, bool keepGridPhase)
{
    root.RecalcBounds();
    qint64 x = x0;
    if (keepGridPhase && units.GridOn && units.GridX > 0) {
        // Keeps the left edge's offset within its grid cell: with a left edge of 23, a grid of 10
        // and x0 at 50, the target is 53, so the tree moves by 30, a whole number of cells, and
        // snapped elements stay on the grid.
        const double cells = double(root.Left) / units.GridX;
        x += RoundHalfAway((cells - std::trunc(cells)) * units.GridX);
    }
    const qint64 dx = root.Left < x ? x - root.Left : 0;
    const qint64 dy = root.Top < y0 ? qint64(y0) - root.Top : 0;
    if (dx != 0 || dy != 0)
        root.MoveBy(qint32(std::min<qint64>(dx, kMaxCoord)), qint32(std::min<qint64>(dy, kMaxCoord)));
}

} // namespace kinsheet
