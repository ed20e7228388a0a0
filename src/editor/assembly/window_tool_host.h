// What the editing tools see of the main window: its chart, selection and options, the view,
// the one path every change takes (snapshot, change, modified, commands, repaint), the status
// bar and the drawing area's pop-up menu.
#pragma once

#include "main_form.h"

#include "editor/tools/tool.h"

namespace kinsheet {

class ChartEdit;
class ToolController;

class WindowToolHost final : public ToolHost
{
public:
    // Changes go through edit, the path the window's other commands take too.
    WindowToolHost(TMainForm &form, DrawingView &view, ChartEdit &edit)
        : m_form(form), m_view(view), m_edit(edit)
    {
    }
    void SetController(ToolController *controller) { m_controller = controller; }

    ChartDocument &Document() override { return m_form.Document(); }
    Selection &SelectionState() override { return m_form.SelectionState(); }
    ElementContext &Context() override { return m_form.Context(); }
    const MessageTables &Tables() const override { return m_form.Tables(); }
    const Options &CurrentOptions() const override { return m_form.CurrentOptions(); }
    DrawingView &View() override { return m_view; }

    void Edit(int undoWord, const QString &details, const std::function<void()> &change) override;
    void ChartModified() override;
    void SelectionChanged() override;
    void ChoosePointer() override { m_form.ChooseTool(0); }
    void ShowStatus(const QString &text) override;
    void ShowContextMenu(QPoint viewPixel) override;
    void SetLastFormat(int kind) override { m_form.SetLastFormat(kind); }
    void RememberRotation(qint16 rotation) override;
    void FinishEditingText(bool cancel) override;
    void EditText(TChartText &text) override;
    void BeginNewText(QPoint pixel) override;

private:
    TMainForm &m_form;
    DrawingView &m_view;
    ChartEdit &m_edit;
    ToolController *m_controller = nullptr;
};

// The drawing area's pop-up menu: the window's own commands, as the menus hold them; Paste
// shows only while it can paste.
void FillDrawingAreaMenu(QMenu &menu, TMainForm &form);

} // namespace kinsheet
