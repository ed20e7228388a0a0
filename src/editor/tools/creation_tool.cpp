/*
 * Starts, adds or drops one element at a time: beginCreation refuses a press while m_new holds
 * one, and addCreated and cancel both empty m_new and clear the view's tool figure, which readies
 * the tool for the next press.
 */
#include "creation_tool.h"

#include "shape_tool.h"

#include "document/chart_element.h"
#include "document/selection.h"

namespace kinsheet {

CreationTool::~CreationTool() = default;

bool CreationTool::beginCreation(const ViewMouseEvent &e)
{
    if (e.button != Qt::LeftButton || m_new)
        return false;
    host().FinishEditingText(false);
    if (!(e.modifiers & Qt::ShiftModifier) && !host().SelectionState().isEmpty()) {
        host().SelectionState().DeselectAll();
        host().SelectionChanged();
    }
    return true;
}

void CreationTool::addCreated()
{
    host().View().setToolFigure(std::nullopt);
    // Needs a non-null m_new, as the element is dereferenced next. Moving it out first means
    // dragging() is already false while the element is being added.
    std::unique_ptr<TChartElement> element = std::move(m_new);
    ApplyNewElementDefaults(*element, host().CurrentOptions());
    AddDrawnElement(host(), std::move(element));
}

void CreationTool::cancel()
{
    if (!m_new)
        return;
    m_new.reset();
    host().View().setToolFigure(std::nullopt);
}

} // namespace kinsheet
