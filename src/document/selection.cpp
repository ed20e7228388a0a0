// Outlines are held in selection order; removal leaves a hole that is squeezed out on the next
// read, so that deselecting many elements one by one stays linear.
#include "selection.h"

#include <algorithm>

namespace kinsheet {

// Elements own their outlines and may outlive the selection, so the outlines go now rather than
// keep an Owner that points to a dead object.
Selection::~Selection()
{
    DeselectAll();
}

// Squeezes in place and keeps the order: the write position never passes the read position. {A,
// null, B} with one hole becomes {A, B}, and B's ListIndex drops from 2 to 1.
void Selection::compact(std::vector<TOutline *> &list, qsizetype &holes) const
{
    if (holes == 0)
        return;
    qsizetype out = 0;
    for (TOutline *o : list) {
        if (o) {
            o->ListIndex = out;
            list[out++] = o;
        }
    }
    list.resize(out);
    holes = 0;
}

const std::vector<TOutline *> &Selection::SelectionList() const
{
    compact(m_list, m_listHoles);
    return m_list;
}

const std::vector<TOutline *> &Selection::EndpointSelectionList() const
{
    compact(m_endpoints, m_endpointHoles);
    return m_endpoints;
}

// Subtracts holes instead of squeezing: five slots with two holes count as three.
qsizetype Selection::liveCount() const
{
    return qsizetype(m_list.size()) - m_listHoles + qsizetype(m_endpoints.size()) - m_endpointHoles;
}

std::vector<TChartElement *> Selection::SelectedTopLevel() const
{
    std::vector<TChartElement *> out;
    for (TOutline *o : SelectionList()) {
        if (o->Counted || o->CountedAsGroup)
            out.push_back(o->Element);
    }
    return out;
}

// The element owns the outline and the list only borrows it. The new outline is not in the
// counters until Count is called.
TOutline *Selection::Attach(TChartElement &element, bool endpointList)
{
    element.Outline = std::make_unique<TOutline>();
    TOutline *o = element.Outline.get();
    o->Element = &element;
    o->Owner = this;
    o->EndPointMode = endpointList;
    auto &list = endpointList ? m_endpoints : m_list;
    o->ListIndex = qsizetype(list.size());
    list.push_back(o);
    return o;
}

void Selection::MoveTo(TOutline &outline, bool endpointList)
{
    if (outline.Owner != this || outline.EndPointMode == endpointList)
        return;
    // Detach picks its list by EndPointMode, so it must run before the mode changes. It also
    // clears Owner and takes the outline out of the counters; a moved outline needs a new Count.
    Detach(outline);
    outline.Owner = this;
    outline.EndPointMode = endpointList;
    auto &list = endpointList ? m_endpoints : m_list;
    outline.ListIndex = qsizetype(list.size());
    list.push_back(&outline);
}

void Selection::Detach(TOutline &outline)
{
    if (outline.Owner != this)
        return;
    auto &list = outline.EndPointMode ? m_endpoints : m_list;
    auto &holes = outline.EndPointMode ? m_endpointHoles : m_listHoles;
    // The slot must still hold this very outline, or a stale index would blank another one's
    // entry.
    if (outline.ListIndex >= 0 && outline.ListIndex < qsizetype(list.size())
        && list[outline.ListIndex] == &outline) {
        list[outline.ListIndex] = nullptr;
        ++holes;
    }
    if (outline.Counted)
        --m_elements;
    if (outline.CountedAsGroup)
        --m_groups;
    outline.Counted = outline.CountedAsGroup = false;
    outline.Owner = nullptr;
    outline.ListIndex = -1;
}

void Selection::Count(TOutline &outline, bool asGroup)
{
    // A repeated call changes nothing, so the one decrement in Detach always balances.
    if (outline.Counted || outline.CountedAsGroup)
        return;
    if (asGroup) {
        outline.CountedAsGroup = true;
        ++m_groups;
    } else {
        outline.Counted = true;
        ++m_elements;
    }
}

void Selection::DeselectAll()
{
    for (auto *list : {&m_list, &m_endpoints}) {
        for (TOutline *o : *list) {
            if (!o)
                continue;
            // With Owner cleared first, a Detach on this outline returns at once and cannot touch
            // the list being walked.
            o->Owner = nullptr;
            o->Element->Outline.reset();
        }
        list->clear();
    }
    m_listHoles = m_endpointHoles = 0;
    m_elements = m_groups = 0;
}

} // namespace kinsheet
