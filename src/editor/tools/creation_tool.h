// What the tools that draw a new element share: the press that starts it (in-place editing
// finished, the selection dropped unless Shift is held), the element held outside the chart
// until the release, and a cancel that drops it.
#pragma once

#include "tool.h"

#include <memory>

namespace kinsheet {

class CreationTool : public Tool
{
public:
    using Tool::Tool;
    ~CreationTool() override;

    void autoScrolled(QPoint dragStartShift) override { m_dragStart += dragStartShift; }
    void cancel() override;
    bool dragging() const override { return bool(m_new); }

protected:
    // Finishes editing and drops the selection unless Shift is held; false when the press does
    // not start an element (not the left button, or one is being drawn).
    bool beginCreation(const ViewMouseEvent &e);
    // Takes the element drawn out of the tool, with the defaults for new elements, and adds it
    // to the chart as one "add" step.
    void addCreated();

    std::unique_ptr<TChartElement> m_new; // not in the chart until the release
    QPoint m_dragStart;
};

} // namespace kinsheet
