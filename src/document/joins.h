// Joins and groups as relations between elements: lookup by Id, rebuilding joins among clones,
// grouping and ungrouping in the chart's drawing order.
#pragma once

#include "chart_group.h"
#include "undo_history.h"

namespace kinsheet {

class ChartDocument;

// Depth first through the list and nested groups; the first element with that Id, else none.
TChartElement *FindById(const ElementList &list, qint32 id);

// Calls visit for every element of the list, a group before its members.
template<typename Visit>
void ForEachElement(const ElementList &list, Visit &&visit)
{
    for (const auto &e : list) {
        visit(*e);
        if (e->ElementType == TChartElement::GroupType)
            ForEachElement(static_cast<const TChartGroup &>(*e).Members, visit);
    }
}

// Rebuilds, on each clone, the joins its source had to lines that were cloned too; empties the
// list afterwards.
void RestoreJoins(CloneXRefList &xref);

// Groups the selected top-level elements in selection order, at the place of the lowest of them
// in drawing order, and selects the new group. None when nothing is selected.
TChartGroup *GroupSelection(ChartDocument &doc, ElementContext &ctx, qint32 groupId);

// Releases the members of a top-level group into the chart at the group's place, selected, and
// frees the emptied group.
void Ungroup(ChartDocument &doc, TChartGroup *group, ElementContext &ctx);

} // namespace kinsheet
