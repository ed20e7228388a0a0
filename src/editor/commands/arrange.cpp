// Arrange commands. The arithmetic works on plain spans and indices; the commands gather those
// from the top-level selection, run them inside one undo step and move the elements.
#include "arrange.h"

#include "base/undo_words.h"

#include "base/rounding.h"
#include "document/chart_arc.h"
#include "document/chart_document.h"
#include "document/chart_group.h"
#include "document/chart_line.h"
#include "document/element_description.h"
#include "document/joins.h"
#include "document/selection.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace kinsheet {

namespace {


// Narrows to 32 bits by stopping at the limits instead of wrapping: 3000000000 becomes 2147483647.
qint32 clamped(qint64 v)
{
    return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

// The commands call this as an argument of Edit, so the text is made from the selection as it
// stands before the change runs.
QString describe(ChartEdit &edit)
{
    return DescribeSelection(edit.SelectionState(), edit.Tables());
}

Span spanOf(const TChartElement &e, Axis axis)
{
    return axis == Axis::Horizontal ? Span {e.GetLeft(), e.GetRight()}
                                    : Span {e.GetTop(), e.GetBottom()};
}

TPoint offsetAlong(Axis axis, qint64 shift)
{
    return axis == Axis::Horizontal ? TPoint {clamped(shift), 0} : TPoint {0, clamped(shift)};
}

// Climbs the Group links to the outermost element. Null gives null, which lets offsetOf pass the
// end of a line that is joined to nothing.
TChartElement *topLevelOf(TChartElement *e)
{
    while (e && e->Group)
        e = e->Group;
    return e;
}

using Offsets = std::unordered_map<const TChartElement *, TPoint>;

// Saturating sums keep a point near the edge of the 32-bit range from wrapping to the opposite
// side.
void movePoint(TPoint &p, TPoint d)
{
    p.x = SaturatingAdd(p.x, d.x);
    p.y = SaturatingAdd(p.y, d.y);
}

// A line selected by one end follows the elements its ends are joined to, each end by the
// offset of the top-level element that holds it.
void followJoinedEnds(const Selection &selection, ElementContext &ctx, const Offsets &moved)
{
    // Offsets are stored under top-level elements, so an end joined to a member of a moved group
    // finds the group's offset. An unjoined end looks up null, which is never a key, and gets no
    // offset.
    auto offsetOf = [&moved](TChartElement *end) -> std::optional<TPoint> {
        const auto it = moved.find(topLevelOf(end));
        return it == moved.end() ? std::nullopt : std::optional<TPoint>(it->second);
    };
    const std::vector<TOutline *> endpoints = selection.EndpointSelectionList();
    for (TOutline *o : endpoints) {
        // Lines inside a group are passed over here; they move with the group that holds them.
        auto *line = dynamic_cast<TChart1D *>(o->Element);
        if (!line || !line->isTopLevel())
            continue;
        // Each end is looked up by itself. If only the start's element moved by (5, 0), the start
        // shifts by 5 and the end stays, so the line stretches; if neither moved, the line isn't
        // touched.
        const std::optional<TPoint> start = offsetOf(line->StartElement);
        const std::optional<TPoint> end = offsetOf(line->EndElement);
        if (!start && !end)
            continue;
        // Invalidated here with the old end points and again below with the new ones, so that both
        // places are drawn afresh.
        line->Invalidate(ctx);
        if (start)
            movePoint(line->StartPoint, *start);
        if (end)
            movePoint(line->EndPoint, *end);
        line->Changed(ctx);
        line->Invalidate(ctx);
    }
}

// One element and how far it goes. The element is only pointed to, not owned.
struct Move
{
    TChartElement *Element;
    TPoint Offset;
};

// Carries out the shifts of the align, space and centre commands; it belongs inside the change
// given to Edit, since it takes no undo step itself.
void moveElements(ChartEdit &edit, const std::vector<Move> &moves)
{
    ElementContext &ctx = edit.Context();
    Offsets moved;
    for (const Move &m : moves) {
        // An element that stays put, such as the reference of an alignment, is not entered in the
        // map, so line ends joined to it stay as well.
        if (m.Offset.x == 0 && m.Offset.y == 0)
            continue;
        TChartElement &e = *m.Element;
        moved[&e] = m.Offset;
        e.Invalidate(ctx);
        MoveElementBy(e, m.Offset.x, m.Offset.y);
        if (e.ElementType != TChartElement::GroupType)
            e.Changed(ctx);
        e.Invalidate(ctx);
    }
    // This waits until the map is complete, so a line joined to two moved elements gets both
    // offsets in a single pass.
    followJoinedEnds(edit.SelectionState(), ctx, moved);
}

// Pairs elements and shifts by index, so both lists must be in the same order.
std::vector<Move> movesAlong(Axis axis, const std::vector<TChartElement *> &elements,
                             const std::vector<qint64> &shifts)
{
    std::vector<Move> moves;
    for (size_t i = 0; i < elements.size() && i < shifts.size(); ++i)
        moves.push_back({elements[i], offsetAlong(axis, shifts[i])});
    return moves;
}

// A join is recorded on both sides: in the Joins of the element and in the StartElement or
// EndElement of the line. Either one counts.
bool holdsJoins(const TChartElement &e)
{
    if (!e.Joins.empty())
        return true;
    const auto *line = dynamic_cast<const TChart1D *>(&e);
    return line && (line->StartElement || line->EndElement);
}

bool endJoinedToSelected(const TChart1D &line)
{
    return (line.StartElement && line.StartElement->isSelected())
        || (line.EndElement && line.EndElement->isSelected());
}

// Releases the joins in both directions: first the lines attached to this element, then, if it is
// a line itself, its own ends.
void unjoin(TChartElement &e, ElementContext &ctx)
{
    // The loop runs over a copy because the element's own list is emptied first; nothing done to
    // the lines can then disturb the iteration.
    const std::vector<TJoin> joins(e.Joins.begin(), e.Joins.end());
    e.Joins.clear();
    for (const TJoin &j : joins) {
        TChartLine *line = j.Line;
        if (!line)
            continue;
        // A reference to the line's own pointer, so that setting it to null changes the line. It
        // is cleared only while it still points at this element.
        TChartElement *&back = j.AtStart ? line->StartElement : line->EndElement;
        if (back == &e)
            back = nullptr;
        // A line that followed this element alone is no longer part of the selection.
        if (line->Outline && line->Outline->EndPointMode && !endJoinedToSelected(*line))
            line->Deselect(ctx, false);
    }
    // A line can be joined to other elements while also having joins of its own, so both parts are
    // needed for it.
    if (auto *line = dynamic_cast<TChart1D *>(&e))
        line->DetachEnds();
}

} // namespace

// --- the arithmetic ---

std::vector<qint64> AlignShifts(const std::vector<Span> &spans, AlignEdge edge)
{
    std::vector<qint64> shifts;
    if (spans.empty())
        return shifts;
    // The first selected element is the reference, so the order of the selection decides where the
    // others go.
    const Span &ref = spans.front();
    // The sums are done in 64 bits because the extent of a span can exceed the 32-bit range.
    const qint64 centre = qint64(ref.Low) + (qint64(ref.High) - ref.Low) / 2;
    for (const Span &s : spans) {
        switch (edge) {
        case AlignEdge::Low:
            shifts.push_back(qint64(ref.Low) - s.Low);
            break;
        case AlignEdge::High:
            shifts.push_back(qint64(ref.High) - s.High);
            break;
        case AlignEdge::Centre:
            // With a reference of 10 to 21 the centre is 10 + 11 / 2 = 15. A span of 0 to 4 then
            // gets 15 - 2 - 0 = 13 and ends at 13 to 17. The reference gets 15 - 5 - 10 = 0.
            shifts.push_back(centre - (qint64(s.High) - s.Low) / 2 - s.Low);
            break;
        }
    }
    return shifts;
}

std::vector<qint64> SpaceShifts(const std::vector<Span> &spans)
{
    const size_t n = spans.size();
    std::vector<qint64> shifts(n, 0);
    // Returns a zero for each span, so the result still matches the input by index. It also keeps
    // the division by n - 1 below from meeting a zero.
    if (n < 3)
        return shifts;
    qint64 low = spans.front().Low, high = spans.front().High, extents = 0;
    for (const Span &s : spans) {
        low = std::min<qint64>(low, s.Low);
        high = std::max<qint64>(high, s.High);
        extents += qint64(s.High) - s.Low;
    }
    // For 0 to 10, 12 to 20 and 50 to 60 the room is 60 - 28 = 32 and the gap 16, so the middle
    // span moves by 14 to 26. When the spans need more room than there is, the gap is negative and
    // they overlap evenly.
    const qint64 gap = RoundHalfAway(double(high - low - extents) / double(n - 1));
    // Indices are sorted instead of the spans, so each shift lands at its span's original place.
    // The stable sort keeps spans with equal Low in selection order.
    std::vector<size_t> byLow(n);
    std::iota(byLow.begin(), byLow.end(), 0);
    std::stable_sort(byLow.begin(), byLow.end(),
                     [&spans](size_t a, size_t b) { return spans[a].Low < spans[b].Low; });
    qint64 previousHigh = spans[byLow.front()].High;
    // Only the inner spans are visited; the first and last by Low keep their zero. Any remainder
    // from rounding the gap therefore ends up before the last span.
    for (size_t k = 1; k + 1 < n; ++k) {
        const Span &s = spans[byLow[k]];
        const qint64 newLow = previousHigh + gap;
        shifts[byLow[k]] = newLow - s.Low;
        // Continues from the span's new position, not its old one; otherwise the gaps would not
        // come out equal.
        previousHigh = newLow + (qint64(s.High) - s.Low);
    }
    return shifts;
}

std::vector<TPoint> CentreShifts(const std::vector<TRect> &bounds)
{
    auto centreOf = [](const TRect &r) {
        return std::pair<qint64, qint64>(qint64(r.left) + (qint64(r.right) - r.left) / 2,
                                         qint64(r.top) + (qint64(r.bottom) - r.top) / 2);
    };
    std::vector<TPoint> shifts;
    if (bounds.empty())
        return shifts;
    // The first bounds are the reference, and their own shift comes out as zero. A width of 0 to
    // 10 has its centre at 5, one of 4 to 9 at 6, so the second moves by -1.
    const auto [cx, cy] = centreOf(bounds.front());
    for (const TRect &r : bounds) {
        const auto [x, y] = centreOf(r);
        shifts.push_back({clamped(cx - x), clamped(cy - y)});
    }
    return shifts;
}

std::vector<qsizetype> ZOrder(qsizetype count, const std::vector<qsizetype> &selected, ZMove move)
{
    // A negative count is treated as zero and gives an empty order.
    std::vector<char> isSelected(size_t(std::max<qsizetype>(count, 0)), 0);
    std::vector<qsizetype> chosen; // valid, each once, in selection order
    for (qsizetype i : selected) {
        // Dropping indices that are out of range or repeated makes the result a true permutation,
        // with each old index in it once. ZOrderCommand relies on this when it moves the elements
        // out of the old list.
        if (i >= 0 && i < count && !isSelected[size_t(i)]) {
            isSelected[size_t(i)] = 1;
            chosen.push_back(i);
        }
    }
    std::vector<qsizetype> order;
    order.reserve(isSelected.size());
    auto appendUnselected = [&] {
        for (qsizetype i = 0; i < count; ++i) {
            if (!isSelected[size_t(i)])
                order.push_back(i);
        }
    };
    switch (move) {
    case ZMove::ToBack:
        // With five elements and 3 then 1 selected, the order becomes 3, 1, 0, 2, 4.
        order = chosen;
        appendUnselected();
        break;
    case ZMove::ToFront:
        appendUnselected();
        // The chosen ones go on in reverse, so the first selected comes last and is drawn on top:
        // 3 then 1 out of five gives 0, 2, 4, 1, 3.
        order.insert(order.end(), chosen.rbegin(), chosen.rend());
        break;
    case ZMove::Backward:
        order.resize(isSelected.size());
        std::iota(order.begin(), order.end(), 0);
        // The upward sweep lets neighbours travel together. With 2 and 3 selected of five, 2
        // changes places with 1, which puts 1 in front of 3, and then 3 passes it too: 0, 2, 3, 1,
        // 4.
        for (size_t i = 1; i < order.size(); ++i) {
            if (isSelected[size_t(order[i])] && !isSelected[size_t(order[i - 1])])
                std::swap(order[i], order[i - 1]);
        }
        break;
    case ZMove::Forward:
        order.resize(isSelected.size());
        std::iota(order.begin(), order.end(), 0);
        // The mirror image has to sweep downwards. With 1 and 2 selected of five, 2 passes 3 first
        // and then 1 passes it: 0, 3, 1, 2, 4. The loop ends after i = 1, so i - 1 stays valid,
        // and an empty order is skipped.
        for (size_t i = order.size(); i-- > 1;) {
            if (isSelected[size_t(order[i - 1])] && !isSelected[size_t(order[i])])
                std::swap(order[i], order[i - 1]);
        }
        break;
    }
    return order;
}

// --- the commands ---

void RemoveSelectedElements(ChartDocument &doc, ElementContext &ctx)
{
    if (!ctx.selection)
        return;
    for (TChartElement *e : ctx.selection->SelectedTopLevel()) {
        // Invalidated before the deletion, while the element can still tell which area it covers.
        e->Invalidate(ctx);
        doc.DeleteElement(e);
    }
    // Comes last because the loop takes its elements from this selection.
    ctx.selection->DeselectAll();
}

void DeleteCommand(ChartEdit &edit)
{
    // Leaving before Edit keeps an empty selection from adding an undo step that changes nothing;
    // the other commands test first for the same reason.
    if (edit.SelectionState().SelectedTopLevel().empty())
        return;
    edit.Edit(UndoDelete, describe(edit),
              [&edit] { RemoveSelectedElements(edit.Document(), edit.Context()); });
}

void GroupCommand(ChartEdit &edit)
{
    if (edit.SelectionState().SelectedTopLevel().size() < 2)
        return;
    edit.Edit(UndoGroup, describe(edit), [&edit] {
        ChartDocument &doc = edit.Document();
        // GroupSelection can return null, and then there is no group to draw.
        if (TChartGroup *group = GroupSelection(doc, edit.Context(), doc.CreateId(0)))
            group->Invalidate(edit.Context());
    });
}

void UngroupCommand(ChartEdit &edit)
{
    // Only groups at the top level of the selection are collected, so groups nested inside them
    // are not ungrouped by this step. Other selected elements are left alone.
    std::vector<TChartGroup *> groups;
    for (TChartElement *e : edit.SelectionState().SelectedTopLevel()) {
        if (e->ElementType == TChartElement::GroupType)
            groups.push_back(static_cast<TChartGroup *>(e));
    }
    if (groups.empty())
        return;
    edit.Edit(UndoUngroup, describe(edit), [&edit, &groups] {
        for (TChartGroup *group : groups) {
            group->Invalidate(edit.Context());
            Ungroup(edit.Document(), group, edit.Context());
        }
    });
}

void UnjoinCommand(ChartEdit &edit)
{
    std::vector<TChartElement *> chosen;
    for (TOutline *o : edit.SelectionState().SelectionList()) {
        // An outline in EndPointMode belongs to a line that merely follows a joined element, so it
        // is not one of the elements to unjoin.
        if (!o->EndPointMode)
            chosen.push_back(o->Element);
    }
    // Also true for an empty list, so this one test covers having nothing chosen.
    if (std::none_of(chosen.begin(), chosen.end(),
                     [](const TChartElement *e) { return holdsJoins(*e); }))
        return;
    edit.Edit(UndoUnjoin, describe(edit), [&edit, &chosen] {
        for (TChartElement *e : chosen)
            unjoin(*e, edit.Context());
    });
}

void ZOrderCommand(ChartEdit &edit, ZMove move)
{
    const std::vector<TChartElement *> chosen = edit.SelectionState().SelectedTopLevel();
    if (chosen.empty())
        return;
    edit.Edit(UndoAlign, describe(edit), [&edit, &chosen, move] {
        ElementList &list = edit.Document().Elements();
        // Maps each element's address to its place in the list, since the selection holds pointers
        // and ZOrder works on indices.
        std::unordered_map<const TChartElement *, qsizetype> indexOf;
        for (size_t i = 0; i < list.size(); ++i)
            indexOf[list[i].get()] = qsizetype(i);
        std::vector<qsizetype> selected;
        // Walks the selection, not the list, because ZOrder needs the indices in selection order.
        for (TChartElement *e : chosen) {
            const auto it = indexOf.find(e);
            if (it != indexOf.end())
                selected.push_back(it->second);
        }
        // Ownership moves from the old list to the new one while the elements stay at their
        // addresses, so the pointers in chosen are still good for the Invalidate calls below.
        ElementList reordered;
        reordered.reserve(list.size());
        for (qsizetype i : ZOrder(qsizetype(list.size()), selected, move))
            reordered.push_back(std::move(list[size_t(i)]));
        list = std::move(reordered);
        for (TChartElement *e : chosen)
            e->Invalidate(edit.Context());
    });
}

void AlignCommand(ChartEdit &edit, Axis axis, AlignEdge edge)
{
    const std::vector<TChartElement *> chosen = edit.SelectionState().SelectedTopLevel();
    if (chosen.size() < 2)
        return;
    std::vector<Span> spans;
    for (const TChartElement *e : chosen)
        spans.push_back(spanOf(*e, axis));
    // The shifts are worked out before the undo step begins. The lambda refers to this local list,
    // so the change has to run before Edit returns.
    const std::vector<Move> moves = movesAlong(axis, chosen, AlignShifts(spans, edge));
    edit.Edit(UndoAlign, describe(edit), [&edit, &moves] { moveElements(edit, moves); });
}

void SpaceCommand(ChartEdit &edit, Axis axis)
{
    const std::vector<TChartElement *> chosen = edit.SelectionState().SelectedTopLevel();
    // Two spans have nothing between them to place, so spacing starts at three.
    if (chosen.size() < 3)
        return;
    std::vector<Span> spans;
    for (const TChartElement *e : chosen)
        spans.push_back(spanOf(*e, axis));
    const std::vector<Move> moves = movesAlong(axis, chosen, SpaceShifts(spans));
    edit.Edit(UndoAlign, describe(edit), [&edit, &moves] { moveElements(edit, moves); });
}

void CentreArcsCommand(ChartEdit &edit)
{
    const std::vector<TChartElement *> chosen = edit.SelectionState().SelectedTopLevel();
    if (chosen.size() < 2)
        return;
    std::vector<TChartElement *> arcs;
    std::vector<TRect> bounds;
    for (TChartElement *e : chosen) {
        if (e->ElementType == TChartElement::ArcType) {
            arcs.push_back(e);
            // Arcs are centred by their ArcBounds, not by the left, top, right and bottom that the
            // alignments use. The reference is the first arc in the selection, even if another
            // kind of element was selected before it.
            bounds.push_back(static_cast<const TChartArc *>(e)->ArcBounds);
        }
    }
    const std::vector<TPoint> shifts = CentreShifts(bounds);
    std::vector<Move> moves;
    // CentreShifts returns one entry per bounds, and bounds and arcs were filled together, so the
    // same index fits both.
    for (size_t i = 0; i < arcs.size(); ++i)
        moves.push_back({arcs[i], shifts[i]});
    edit.Edit(UndoAlign, describe(edit), [&edit, &moves] { moveElements(edit, moves); });
}

} // namespace kinsheet
