// The tools of the drawing view: it owns one of each, forwards the view's mouse and keys to the
// chosen one and lets a drag go whenever it must not go on (Esc, another tool, the window
// losing the mouse, a chart about to leave the live state). It also holds the in-place text
// editor and the pasting mode, which the pointer tool carries.
#pragma once

#include "pointer_tool.h"
#include "tool.h"

#include "document/undo_history.h"
#include "editor/clipboard/chart_clipboard.h"

#include <QObject>

#include <array>
#include <memory>

namespace kinsheet {

class TKinsheetEdit;

class ToolController final : public QObject, public ViewMouseHandler, public LiveStateObserver
{
    Q_OBJECT
public:
    ToolController(ToolHost &host, DrawingView &view, ChartClipboard &clipboard,
                   UndoHistory &history);
    ~ToolController() override;

    // The tool of a Tools menu number; a drag of the previous tool is dropped, a pending paste
    // lands where it is.
    void SetTool(int toolNumber);
    ToolId CurrentTool() const { return m_current; }
    Tool &Current() { return *m_tools[size_t(m_current)]; }
    PointerTool &Pointer() { return *m_pointer; }

    // A paste from the clipboard follows the mouse, held by the middle of its first element;
    // dropped pictures are held by the top-left corner of the first one.
    void BeginPasting(PasteResult paste);
    void BeginDroppedPasting(const std::vector<TChartElement *> &elements);
    bool Pasting() const { return m_pointer->Pasting(); }
    void FinishPasting() { m_pointer->FinishPasting(); }
    void CancelPasting() { m_pointer->CancelPasting(); }

    // The in-place editor.
    TKinsheetEdit &Editor() const { return *m_editor; }
    void EditSelectedText();
    void EditText(TChartText &text);
    void BeginNewText(QPoint pixel);
    void FinishEditing(bool cancel);

    // ViewMouseHandler
    void viewMousePress(const ViewMouseEvent &e) override;
    void viewMouseMove(const ViewMouseEvent &e) override;
    void viewMouseRelease(const ViewMouseEvent &e) override;
    void viewDoubleClick(const ViewMouseEvent &e) override;
    void viewRightClick(const ViewMouseEvent &e) override;
    bool viewTakesRightPress(const ViewMouseEvent &e) override;
    void viewAutoScrolled(QPoint dragStartShift) override;
    void finishTextEditing() override { FinishEditing(false); }
    // LiveStateObserver
    void liveStateAboutToChange() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ToolHost &m_host;
    DrawingView &m_view;
    UndoHistory &m_history;
    TKinsheetEdit *m_editor = nullptr; // a child of the view
    std::array<std::unique_ptr<Tool>, 9> m_tools;
    PointerTool *m_pointer = nullptr;
    ToolId m_current = ToolId::Pointer;
};

} // namespace kinsheet
