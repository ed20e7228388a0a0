// Groups forward their operations to the members and keep their box the union of the members'.
#include "chart_group.h"

#include "chart_arc.h"
#include "chart_io.h"
#include "chart_line.h"
#include "chart_stream.h"
#include "geometry.h"
#include "selection.h"

#include <algorithm>

namespace kinsheet {

// Gives a group no geometry of its own: its box is derived from Members, so changes that can alter
// a member's extent are passed down first and RecalcBounds runs afterwards. Ownership sits in the
// Members list, and each member's Group pointer leads back; AddMember and TakeMember keep the two
// in step. Attribute queries take the first member that answers and fold in those after it. Saving
// writes the base part, a count and the members, and loading reads them back in that order. Moving
// shifts the members and the stored box together through ShiftBy, while MoveBy also recomputes the
// box.
TChartGroup::TChartGroup(qint32 id) : TChart2D(GroupType, id)
{
    Brush.Style = BrushClear;
}

TChartGroup::~TChartGroup()
{
    // Members are freed before the group's own part, and must not try to leave it one by one.
    for (auto &m : Members)
        m->Group = nullptr;
    Members.clear();
}

// The element must not be null. The box is left as it was, so a caller that needs it current has
// to call RecalcBounds afterwards.
void TChartGroup::AddMember(std::unique_ptr<TChartElement> element)
{
    // Set before the move, because element is empty once the list has taken it over.
    element->Group = this;
    Members.push_back(std::move(element));
}

// Searches direct members only, so an element inside a nested group is not found. The caller
// becomes the owner, and the group's box still covers the removed member until it is recomputed.
std::unique_ptr<TChartElement> TChartGroup::TakeMember(TChartElement *member)
{
    auto it = std::find_if(Members.begin(), Members.end(),
                           [member](const auto &m) { return m.get() == member; });
    if (it == Members.end())
        return nullptr;
    // Ownership is moved out before the erase; erasing first would destroy the element along with
    // its slot.
    std::unique_ptr<TChartElement> out = std::move(*it);
    Members.erase(it);
    out->Group = nullptr;
    return out;
}

void TChartGroup::Select(ElementContext &ctx, bool withJoinedLines)
{
    if (!ctx.selection)
        return;
    // A group that already has an outline is not attached or counted a second time, yet its
    // members still receive the call below.
    if (!Outline) {
        TOutline *o = ctx.selection->Attach(*this, false);
        if (isTopLevel())
            ctx.selection->Count(*o, true);
        SyncOutline();
    }
    for (auto &m : Members)
        m->Select(ctx, withJoinedLines);
}

void TChartGroup::SyncOutline()
{
    syncBoxOutline();
    for (auto &m : Members)
        m->SyncOutline();
}

void TChartGroup::Deselect(ElementContext &ctx, bool withJoinedLines)
{
    // Only the group's own outline depends on this test; members are deselected even when the
    // group itself had none.
    if (Outline) {
        removeFromSelection();
        Outline.reset();
    }
    for (auto &m : Members)
        m->Deselect(ctx, withJoinedLines);
    Invalidate(ctx);
}

// Unlike Deselect, this neither resets Outline here nor invalidates the group.
void TChartGroup::DetachOutline()
{
    removeFromSelection();
    for (auto &m : Members)
        m->DetachOutline();
}

void TChartGroup::Changed(const ElementContext &ctx)
{
    for (auto &m : Members)
        m->Changed(ctx);
    // Has to follow the loop, since the union is built from the extents the members have just
    // updated.
    RecalcBounds();
}

void TChartGroup::Layout(ElementContext &ctx)
{
    for (auto &m : Members)
        m->Layout(ctx);
    RecalcBounds();
}

// Asks the members in order until one answers, then merges the values of the rest.
template<typename Get, typename Merge>
static bool firstThenMerge(const ElementList &members, Get get, Merge merge)
{
    // Members before the one that answers have declined and are not merged. With three members
    // where the first declines and the second answers, only the third is merged. An empty group
    // returns false.
    for (size_t i = 0; i < members.size(); ++i) {
        if (get(*members[i])) {
            for (size_t k = i + 1; k < members.size(); ++k)
                merge(*members[k]);
            return true;
        }
    }
    return false;
}

bool TChartGroup::GetFontInfo(FontInfo &info, ElementContext &ctx) const
{
    return firstThenMerge(
        Members, [&](const TChartElement &m) { return m.GetFontInfo(info, ctx); },
        [&](const TChartElement &m) { m.MergeFontInfo(info, ctx); });
}

// Expects info to hold an answer already, so every member is merged and none is asked to supply
// the starting value.
void TChartGroup::MergeFontInfo(FontInfo &info, ElementContext &ctx) const
{
    for (const auto &m : Members)
        m->MergeFontInfo(info, ctx);
}

bool TChartGroup::GetWordWrap(int &wrap) const
{
    return firstThenMerge(
        Members, [&](const TChartElement &m) { return m.GetWordWrap(wrap); },
        [&](const TChartElement &m) { m.MergeWordWrap(wrap); });
}

void TChartGroup::MergeWordWrap(int &wrap) const
{
    for (const auto &m : Members)
        m->MergeWordWrap(wrap);
}

bool TChartGroup::GetAlignment(int &alignment) const
{
    return firstThenMerge(
        Members, [&](const TChartElement &m) { return m.GetAlignment(alignment); },
        [&](const TChartElement &m) { m.MergeAlignment(alignment); });
}

void TChartGroup::MergeAlignment(int &alignment) const
{
    for (const auto &m : Members)
        m->MergeAlignment(alignment);
}

void TChartGroup::SetFont(const FontRecord &font, ElementContext &ctx)
{
    for (auto &m : Members)
        m->SetFont(font, ctx);
    // A new font can change the size of a member, so the box is taken again once all of them have
    // it.
    RecalcBounds();
}

void TChartGroup::SetAlignment(quint8 alignment, ElementContext &ctx)
{
    for (auto &m : Members)
        m->SetAlignment(alignment, ctx);
    RecalcBounds();
}

void TChartGroup::SetWordWrap(bool on, ElementContext &ctx)
{
    for (auto &m : Members)
        m->SetWordWrap(on, ctx);
    RecalcBounds();
}

// Each member receives the same rotation value; the group is not turned as one body around a
// common centre.
void TChartGroup::SetRotation(qint16 rotation, ElementContext &ctx)
{
    for (auto &m : Members)
        m->SetRotation(rotation, ctx);
    RecalcBounds();
}

void TChartGroup::SetPenStyle(quint8 style, qint32 width, ElementContext &ctx)
{
    for (auto &m : Members)
        m->SetPenStyle(style, width, ctx);
    RecalcBounds();
}

void TChartGroup::SetBrushStyle(quint8 style, ElementContext &ctx)
{
    for (auto &m : Members)
        m->SetBrushStyle(style, ctx);
    RecalcBounds();
}

// Colours do not affect extents, so no bounds are recomputed here or in SetFillColour.
void TChartGroup::SetPenColour(Colour colour, bool penOnly, ElementContext &ctx)
{
    for (auto &m : Members)
        m->SetPenColour(colour, penOnly, ctx);
}

void TChartGroup::SetFillColour(Colour colour, ElementContext &ctx)
{
    for (auto &m : Members)
        m->SetFillColour(colour, ctx);
}

void TChartGroup::MergeAttributes(AttributeMerge &merge) const
{
    for (const auto &m : Members)
        m->MergeAttributes(merge);
}

bool TChartGroup::SaveToStream(ChartWriter &out, bool selectionOnly) const
{
    saveBase(out, selectionOnly);
    // LoadFromStream reads exactly this many elements, so each member has to write one record,
    // also when selectionOnly is set.
    out.int32(qint32(Members.size()));
    for (const auto &m : Members) {
        // Stops at the first failure with the count and earlier members already written, so the
        // output is then incomplete.
        if (!m->SaveToStream(out, selectionOnly))
            return false;
    }
    return true;
}

bool TChartGroup::LoadFromStream(ChartReader &in)
{
    if (!loadBase(in))
        return false;
    const qint32 count = in.int32();
    // The smallest member record is a shape before version 300: 37 bytes.
    if (!in.plausibleCount(count, 37) || in.Depth >= MaxGroupNesting)
        return false;
    // Counts the groups currently being read, which lets the check above stop a deep nest before
    // the recursion goes further.
    ++in.Depth;
    // No room is reserved for the count: each nested group could claim the rest of the file,
    // and the reservations of a deep nest would add up to many times what the file holds. The
    // list grows with the members actually read.
    bool ok = true;
    for (qint32 i = 0; i < count && ok; ++i)
        ok = ReadElement(in, Members, this);
    // Lowered before the result is examined, so a failed member does not leave the depth raised.
    --in.Depth;
    if (!ok)
        return false;
    // The members have just run their own Changed; only the union is left to compute.
    RecalcBounds();
    return true;
}

// Returns true anywhere inside the box, including gaps between members; hitText tells whether a
// text was hit. The box must be current, because a point outside it never reaches the members.
bool TChartGroup::HitTest(TPoint p, TChartText *&hitText, const ElementContext &ctx)
{
    hitText = nullptr;
    if (!PointInBox(p, Left, Top, Width, Height))
        return false;
    for (auto &m : Members) {
        // A fresh pointer for each member keeps one that is hit without a text from ending the
        // search. Where texts overlap, the earliest member in the list wins.
        TChartText *text = nullptr;
        if (m->HitTest(p, text, ctx) && text) {
            hitText = text;
            break;
        }
    }
    return true;
}

bool TChartGroup::FindText(const QString &text, bool matchCase, TRect &box) const
{
    for (const auto &m : Members) {
        if (m->FindText(text, matchCase, box))
            return true;
    }
    return false;
}

void TChartGroup::UpdateLinkedText(LinkedTextUpdater &updater, ElementContext &ctx)
{
    for (auto &m : Members)
        m->UpdateLinkedText(updater, ctx);
    RecalcBounds();
}

void TChartGroup::Scale(double ox, double oy, double fx, double fy, ElementContext &ctx)
{
    // All members share one origin and one pair of factors; the group's box is then derived from
    // the results instead of being scaled itself.
    for (auto &m : Members)
        m->Scale(ox, oy, fx, fy, ctx);
    RecalcBounds();
}

void TChartGroup::cloneMembersInto(TChartGroup &copy, CloneXRefList *xref) const
{
    copy.Members.reserve(Members.size());
    // AddMember points each clone at the new group, and appending in list order preserves the
    // drawing order. The same xref is handed to every level of nesting.
    for (const auto &m : Members)
        copy.AddMember(m->Clone(xref));
}

std::unique_ptr<TChartElement> TChartGroup::Clone(CloneXRefList *xref) const
{
    // The copy keeps this group's Id.
    auto copy = std::make_unique<TChartGroup>(Id);
    copyBaseTo(*copy, xref);
    cloneMembersInto(*copy, xref);
    return copy;
}

void TChartGroup::RecalcBounds()
{
    // Nested groups are refreshed first, each descending into its own, because their boxes feed
    // the union taken below.
    for (auto &m : Members)
        if (m->ElementType == GroupType)
            static_cast<TChartGroup &>(*m).RecalcBounds();
    RecalcOwnBounds();
}

void TChartGroup::RecalcOwnBounds()
{
    // Held in 64 bits because a difference of two coordinates can exceed 32: from -2000000000 to
    // 2000000000 is 4000000000, which ClampCoord then brings back into range.
    qint64 minX = MaxCoord, minY = MaxCoord;
    qint64 maxX = -2147483647, maxY = -2147483647;
    for (auto &m : Members) {
        minX = std::min<qint64>(minX, m->GetLeft());
        minY = std::min<qint64>(minY, m->GetTop());
        maxX = std::max<qint64>(maxX, m->GetRight());
        maxY = std::max<qint64>(maxY, m->GetBottom());
    }
    // Members spanning 10 to 50 and 30 to 90 give Left 10 and Width 80.
    Left = qint32(minX);
    Top = qint32(minY);
    // An empty group keeps the starting extremes and has no extent.
    Width = Members.empty() ? 0 : ClampCoord(std::max<qint64>(maxX - minX, 0));
    Height = Members.empty() ? 0 : ClampCoord(std::max<qint64>(maxY - minY, 0));
    syncBoxOutline();
}

// Saturating addition stops at the limit instead of wrapping round. A point that was stopped there
// does not return to its old place when the opposite offset is applied.
static void movePoint(TPoint &p, qint32 dx, qint32 dy)
{
    p.x = SaturatingAdd(p.x, dx);
    p.y = SaturatingAdd(p.y, dy);
}

// Shifts everything that stores a position. The casts rely on ElementType matching the real class,
// and a new kind that keeps extra points needs its own case here, or those points stay behind.
static void moveElement(TChartElement &m, qint32 dx, qint32 dy)
{
    if (m.ElementType == TChartElement::GroupType) {
        // A nested group moves its own members and bounds, and whatever else its kind keeps.
        static_cast<TChartGroup &>(m).ShiftBy(dx, dy);
        return;
    }
    m.Left = SaturatingAdd(m.Left, dx);
    m.Top = SaturatingAdd(m.Top, dy);
    switch (m.ElementType) {
    case TChartElement::LineType: {
        auto &line = static_cast<TChartLine &>(m);
        movePoint(line.StartPoint, dx, dy);
        movePoint(line.EndPoint, dx, dy);
        break;
    }
    case TChartElement::ArcType: {
        auto &arc = static_cast<TChartArc &>(m);
        movePoint(arc.StartPoint, dx, dy);
        movePoint(arc.EndPoint, dx, dy);
        // ArcBounds is stored apart from the element's box and the end points, so all three have
        // to move by the same offset.
        arc.ArcBounds.left = SaturatingAdd(arc.ArcBounds.left, dx);
        arc.ArcBounds.right = SaturatingAdd(arc.ArcBounds.right, dx);
        arc.ArcBounds.top = SaturatingAdd(arc.ArcBounds.top, dy);
        arc.ArcBounds.bottom = SaturatingAdd(arc.ArcBounds.bottom, dy);
        break;
    }
    default:
        break;
    }
    m.SyncOutline();
}

void TChartGroup::ShiftBy(qint32 dx, qint32 dy)
{
    for (auto &m : Members)
        moveElement(*m, dx, dy);
    // Width and Height stay, as a plain shift does not change them. If a member was stopped at the
    // coordinate limit, the box may no longer match the union until it is recomputed.
    Left = SaturatingAdd(Left, dx);
    Top = SaturatingAdd(Top, dy);
    syncBoxOutline();
}

void TChartGroup::MoveBy(qint32 dx, qint32 dy)
{
    ShiftBy(dx, dy);
    RecalcBounds();
}

// Does not touch the box of a group that contains the element; a caller moving a single member has
// to recompute that group's bounds.
void MoveElementBy(TChartElement &element, qint32 dx, qint32 dy)
{
    if (element.ElementType == TChartElement::GroupType)
        static_cast<TChartGroup &>(element).MoveBy(dx, dy);
    else
        moveElement(element, dx, dy);
}

} // namespace kinsheet
