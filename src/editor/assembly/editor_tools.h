// What the mouse does in the drawing view until the full pointer and creation tools arrive:
// selecting by click (Shift adds) and by rubber band, pasted elements that follow the mouse
// until a click drops them (Esc takes them back), double-click to edit a text in place, and the
// text tool's new text.
#pragma once

#include "editor/clipboard/chart_clipboard.h"
#include "editor/view/drawing_view.h"

#include <QObject>

#include <optional>

namespace kinsheet {

class TKinsheetEdit;
class TMainForm;

class EditorTools final : public QObject, public ViewMouseHandler
{
    Q_OBJECT
public:
    EditorTools(TMainForm &form, DrawingView &view, ChartClipboard &clipboard);
    ~EditorTools() override;

    // A paste from the clipboard follows the mouse.
    void BeginPasting(PasteResult paste);
    // Dropped pictures follow the mouse; Esc undoes the drop.
    void BeginDroppedPasting(const std::vector<TChartElement *> &elements);
    bool Pasting() const { return m_pasting; }
    void CancelPasting();

    // The in-place editor over the selected text (the Edit text command).
    void EditSelectedText();
    void FinishEditing(bool cancel);
    TKinsheetEdit &Editor() const { return *m_editor; }

    void viewMousePress(const ViewMouseEvent &e) override;
    void viewMouseMove(const ViewMouseEvent &e) override;
    void viewMouseRelease(const ViewMouseEvent &e) override;
    void viewDoubleClick(const ViewMouseEvent &e) override;
    void finishTextEditing() override { FinishEditing(false); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TChartElement *topElementAt(TPoint p) const;
    void selectionChanged();
    void changed();
    void beginEdit(TChartText &text);
    void movePasted(TPoint to);

    TMainForm &m_form;
    DrawingView &m_view;
    ChartClipboard &m_clipboard;
    TKinsheetEdit *m_editor = nullptr; // a child of the view
    bool m_pasting = false;
    std::optional<PasteResult> m_paste; // a clipboard paste; none for dropped pictures
    std::vector<TChartElement *> m_pasted;
    TPoint m_pasteAt; // the logical point the pasted elements follow
    bool m_band = false;
    TPoint m_bandStart, m_bandEnd;
};

} // namespace kinsheet
