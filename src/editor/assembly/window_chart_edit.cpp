#include "window_chart_edit.h"

namespace kinsheet {

void WindowChartEdit::Edit(int undoWord, const QString &details, const std::function<void()> &change)
{
    m_form.Document().TakeSnapshot(m_form.Tables(), undoWord, details);
    change();
    m_form.MarkModified();
    m_form.UpdateCommands();
    m_form.InvalidateDrawingArea();
}

void WindowChartEdit::SelectionChanged()
{
    m_form.UpdateCommands();
    m_form.InvalidateDrawingArea();
}

void WindowChartEdit::DefaultsChanged()
{
    // The defaults are part of the options, written when the window closes.
    m_form.UpdateCommands();
}

} // namespace kinsheet
