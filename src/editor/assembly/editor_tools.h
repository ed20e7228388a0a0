// What the mouse does in the drawing view until the full pointer and creation tools arrive:
// selecting by click (Shift adds) and by rubber band, pasted elements that follow the mouse as
// outlines until a click drops them (Esc takes them back), double-click to edit a text in place,
// and the text tool's new text.
//
// A pending paste and an open editor point into the live chart. They let go when the undo
// history is about to make another state live or to free it (Undo, Open, New, ...), so no
// pointer outlives its element.
#pragma once

#include "editor/clipboard/chart_clipboard.h"
#include "editor/view/drawing_view.h"

#include <QObject>

namespace kinsheet {

class TKinsheetEdit;
class TMainForm;

class EditorTools final : public QObject, public ViewMouseHandler, public LiveStateObserver
{
    Q_OBJECT
public:
    EditorTools(TMainForm &form, DrawingView &view, ChartClipboard &clipboard);
    ~EditorTools() override;

    // A paste from the clipboard follows the mouse, held by the middle of its first element.
    void BeginPasting(PasteResult paste);
    // Dropped pictures follow the mouse, held by the top-left corner of the first one; Esc
    // takes the drop back as it takes back a paste.
    void BeginDroppedPasting(const std::vector<TChartElement *> &elements);
    bool Pasting() const { return m_pasting; }
    // Drops a pending paste where it is, as a click would (before a command runs).
    void FinishPasting();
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
    void liveStateAboutToChange() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TChartElement *topElementAt(TPoint p) const;
    void selectionChanged();
    void changed();
    void beginEdit(TChartText &text);
    void startPasting(PasteResult paste, QPoint grabPixel);
    void movePasted(QPoint mouse);
    void endPasting();

    TMainForm &m_form;
    DrawingView &m_view;
    ChartClipboard &m_clipboard;
    TKinsheetEdit *m_editor = nullptr; // a child of the view
    bool m_pasting = false;
    PasteResult m_paste; // the pasted (or dropped) elements, invisible until dropped
    QPoint m_pasteGrab; // the pixel that holds the paste when the mouse is there
    TPoint m_pasteStart; // where the first pasted element was when the paste began
    bool m_band = false;
    TPoint m_bandStart, m_bandEnd;
};

} // namespace kinsheet
