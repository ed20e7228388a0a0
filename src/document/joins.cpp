// Join restoration among clones, lookup by Id, grouping and ungrouping.
#include "joins.h"

#include "chart_document.h"
#include "chart_line.h"
#include "selection.h"

#include <algorithm>
#include <unordered_map>

namespace kinsheet {

// Finds elements by Id and restructures the relations between them: joins are rebuilt among
// clones, and elements move between the chart's list and a group. Ownership travels as unique_ptr
// from document to group and back, so raw pointers serve only to name elements. Outlines have to
// be detached from the selection before they are destroyed.
TChartElement *FindById(const ElementList &list, qint32 id)
{
    for (const auto &e : list) {
        if (e->Id == id)
            return e.get();
        if (e->ElementType == TChartElement::GroupType) {
            if (TChartElement *found = FindById(static_cast<TChartGroup &>(*e).Members, id))
                return found;
        }
    }
    return nullptr;
}

void RestoreJoins(CloneXRefList &xref)
{
    // Sorted by source address so that copyOf can find a line's clone by binary search.
    std::sort(xref.begin(), xref.end(),
              [](const TCopyXRef &a, const TCopyXRef &b) { return a.Source < b.Source; });
    auto copyOf = [&xref](const TChartElement *source) -> TChartElement * {
        auto it = std::lower_bound(
            xref.begin(), xref.end(), source,
            [](const TCopyXRef &pair, const TChartElement *s) { return pair.Source < s; });
        return it != xref.end() && it->Source == source ? it->Copy : nullptr;
    };
    for (const TCopyXRef &pair : xref) {
        for (const TJoin &join : pair.Source->Joins) {
            if (!join.Line)
                continue;
            // Null when the line was not cloned: the copy then goes without that join.
            auto *lineCopy = static_cast<TChartLine *>(copyOf(join.Line));
            if (lineCopy)
                pair.Copy->AddJoin(lineCopy, join.AtStart);
        }
    }
    xref.clear();
}

TChartGroup *GroupSelection(ChartDocument &doc, ElementContext &ctx, qint32 groupId)
{
    if (!ctx.selection)
        return nullptr;
    const std::vector<TChartElement *> chosen = ctx.selection->SelectedTopLevel();
    if (chosen.empty())
        return nullptr;
    auto group = std::make_unique<TChartGroup>(groupId);
    // Found before anything is taken out, since each removal shifts later indexes. Nothing below
    // the lowest is removed, so it stays valid: elements at 2 and 5 give a group at 2.
    qsizetype lowest = qsizetype(doc.Elements().size());
    for (TChartElement *e : chosen)
        lowest = std::min(lowest, doc.IndexOf(e));
    for (TChartElement *e : chosen) {
        std::unique_ptr<TChartElement> member = doc.TakeElement(e);
        if (!member)
            continue;
        if (member->Outline) {
            // Members are selected as part of the group, not counted on their own.
            ctx.selection->Detach(*member->Outline);
            member->Outline.reset();
        }
        group->AddMember(std::move(member));
    }
    // Needs the complete set of members, so it follows the loop.
    group->RecalcBounds();
    TChartGroup *raw = group.get();
    doc.InsertElement(std::max<qsizetype>(lowest, 0), std::move(group));
    raw->Select(ctx, true);
    return raw;
}

void Ungroup(ChartDocument &doc, TChartGroup *group, ElementContext &ctx)
{
    qsizetype at = doc.IndexOf(group);
    if (group->Outline && ctx.selection) {
        ctx.selection->Detach(*group->Outline);
        group->Outline.reset();
    }
    const bool topLevel = at >= 0;
    if (!topLevel)
        at = qsizetype(doc.Elements().size());
    while (!group->Members.empty()) {
        std::unique_ptr<TChartElement> member = group->TakeMember(group->Members.front().get());
        TChartElement *raw = member.get();
        // Members go in behind the group, which still holds its place: with the group at 3, two
        // members land at 4 and 5, then move to 3 and 4 once it is removed. Taking from the front
        // keeps their order.
        doc.InsertElement(++at, std::move(member));
        if (raw->Outline && ctx.selection)
            ctx.selection->Count(*raw->Outline, raw->ElementType == TChartElement::GroupType);
    }
    if (topLevel)
        doc.TakeElement(group);
}

} // namespace kinsheet
