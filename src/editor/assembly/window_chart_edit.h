// The main window as the editing commands see it (ChartEdit).
#pragma once

#include "main_form.h"

#include "editor/commands/chart_edit.h"

namespace kinsheet {

// Forwards to the window and keeps nothing but a reference to it, so the window must outlive this
// object. Changes belong in Edit, which takes the snapshot before running the change, so that undo
// returns to the state before it, and then marks the chart and refreshes commands and drawing.
class WindowChartEdit final : public ChartEdit
{
public:
    explicit WindowChartEdit(TMainForm &form) : m_form(form) { }

    ChartDocument &Document() override { return m_form.Document(); }
    Selection &SelectionState() override { return m_form.SelectionState(); }
    ElementContext &Context() override { return m_form.Context(); }
    const MessageTables &Tables() const override { return m_form.Tables(); }
    Options &CurrentOptions() override { return m_form.CurrentOptions(); }
    void Edit(int undoWord, const QString &details, const std::function<void()> &change) override;
    void SelectionChanged() override;
    void DefaultsChanged() override;
    int LastFormat() const override { return m_form.LastFormat(); }
    void SetLastFormat(int kind) override { m_form.SetLastFormat(kind); }

private:
    TMainForm &m_form;
};

} // namespace kinsheet
