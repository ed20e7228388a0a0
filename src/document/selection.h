// The editor's selection: outlines of the selected elements and of lines that follow a selected
// element by one joined end, with the counters of selected top-level elements and groups.
#pragma once

#include "chart_element.h"

#include <vector>

namespace kinsheet {

class Selection
{
public:
    Selection() = default;
    ~Selection();
    Selection(const Selection &) = delete;
    Selection &operator=(const Selection &) = delete;

    // Outlines in selection order.
    const std::vector<TOutline *> &SelectionList() const;
    const std::vector<TOutline *> &EndpointSelectionList() const;
    int SelectedElements() const { return m_elements; }
    int SelectedGroups() const { return m_groups; }
    bool isEmpty() const { return m_elements == 0 && m_groups == 0 && liveCount() == 0; }

    // The selected top-level elements (groups included), in selection order.
    std::vector<TChartElement *> SelectedTopLevel() const;

    // Deselects everything without asking for repaints element by element.
    void DeselectAll();

    // Used by the elements as they select and deselect themselves.
    TOutline *Attach(TChartElement &element, bool endpointList);
    void MoveTo(TOutline &outline, bool endpointList);
    void Detach(TOutline &outline);
    void Count(TOutline &outline, bool asGroup);

private:
    void compact(std::vector<TOutline *> &list, qsizetype &holes) const;
    qsizetype liveCount() const;

    mutable std::vector<TOutline *> m_list, m_endpoints;
    mutable qsizetype m_listHoles = 0, m_endpointHoles = 0;
    int m_elements = 0;
    int m_groups = 0;
};

} // namespace kinsheet
