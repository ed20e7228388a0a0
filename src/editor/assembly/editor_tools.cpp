/*
 * Turns mouse events in the drawing view into selecting, pasting and in-place text editing. A left
 * press is offered to the modes in a fixed order: a running paste, an open editor, the text tool,
 * then selecting an element or starting a band. m_pasting and m_band carry the mode from the press
 * to later moves and the release. An action ends in changed() when it altered the chart and in
 * selectionChanged() when it didn't, and both refresh handles, commands and drawing.
 */
#include "editor_tools.h"

#include "main_form.h"

#include "document/chart_group.h"
#include "document/chart_text.h"
#include "editor/clipboard/kinsheet_edit.h"
#include "editor/clipboard/text_editing.h"

#include <QKeyEvent>

namespace kinsheet {

EditorTools::EditorTools(TMainForm &form, DrawingView &view, ChartClipboard &clipboard)
    : m_form(form), m_view(view), m_clipboard(clipboard), m_editor(new TKinsheetEdit(&view))
{
    m_editor->hide();
    connect(m_editor, &TKinsheetEdit::commitRequested, this, [this] { FinishEditing(false); });
    connect(m_editor, &TKinsheetEdit::cancelRequested, this, [this] { FinishEditing(true); });
    connect(m_editor, &TKinsheetEdit::commandsChanged, &form, &TMainForm::UpdateCommands);
    // Filters on both the view and the form let Esc end a paste whichever of the two receives the
    // key.
    view.installEventFilter(this);
    form.installEventFilter(this);
}

EditorTools::~EditorTools() = default;

TChartElement *EditorTools::topElementAt(TPoint p) const
{
    const ElementList &elements = m_form.Document().Elements();
    // Walks backwards, so where elements overlap the one later in the list wins.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        TChartText *hitText = nullptr;
        if ((*it)->Visible && (*it)->HitTest(p, hitText, m_form.Context()))
            return it->get();
    }
    return nullptr;
}

void EditorTools::selectionChanged()
{
    m_view.PlaceHandles();
    m_form.UpdateCommands();
    m_view.InvalidateDrawingArea();
}

void EditorTools::changed()
{
    m_form.MarkModified();
    selectionChanged();
}

void EditorTools::viewMousePress(const ViewMouseEvent &e)
{
    if (e.button != Qt::LeftButton)
        return;
    // Comes first so that the click only drops the paste and neither selects nor starts a band.
    // m_paste is empty for dropped pictures, which need no finishing by the clipboard.
    if (m_pasting) {
        // The click drops what was pasted.
        if (m_paste)
            m_clipboard.FinishPasting(*m_paste);
        m_paste.reset();
        m_pasted.clear();
        m_pasting = false;
        m_view.endLeftDrag();
        changed();
        return;
    }
    // The click that ends an edit does nothing else; selecting takes another click.
    if (m_editor->isEditing()) {
        FinishEditing(false);
        return;
    }
    if (m_form.CurrentTool() == ToolNumber(Command::ToolText)) {
        const Options &o = m_form.CurrentOptions();
        // Alignment counts from 1 and the editor from 0: 1 gives 0 and 3 gives 2, while an
        // Alignment of 0 is held at 0.
        m_editor->BeginNewText(e.pixel, o.TextFont, o.Graphics.Wrap, quint8(std::clamp(o.Graphics.Alignment - 1, 0, 2)),
                               o.Prefs.DefaultTextWidth, m_view.zoomDivisor());
        m_form.UpdateCommands();
        return;
    }
    TChartElement *hit = topElementAt(e.logical);
    Selection &selection = m_form.SelectionState();
    if (hit) {
        if (!(e.modifiers & Qt::ShiftModifier))
            selection.DeselectAll();
        hit->Select(m_form.Context(), true);
        selectionChanged();
        return;
    }
    if (!(e.modifiers & Qt::ShiftModifier))
        selection.DeselectAll();
    m_band = true;
    m_bandStart = m_bandEnd = e.logical;
    m_view.beginLeftDrag();
    selectionChanged();
}

void EditorTools::viewMouseMove(const ViewMouseEvent &e)
{
    if (m_pasting) {
        movePasted(e.logical);
        return;
    }
    if (!m_band)
        return;
    m_bandEnd = e.logical;
    const ViewTransform &t = m_view.transform();
    OverlayFigure band;
    band.shape = OverlayFigure::Rectangle;
    // The band is kept in logical units and converted on each move. Dragging up or left gives a
    // negative size, which normalized() turns round.
    band.box = QRect(QPoint(t.ToScreenX(m_bandStart.x), t.ToScreenY(m_bandStart.y)),
                     QPoint(t.ToScreenX(m_bandEnd.x), t.ToScreenY(m_bandEnd.y)))
                       .normalized();
    m_view.setToolFigure(band);
}

void EditorTools::viewMouseRelease(const ViewMouseEvent &e)
{
    if (!m_band || e.button != Qt::LeftButton)
        return;
    m_band = false;
    m_view.endLeftDrag();
    m_view.setToolFigure(std::nullopt);
    // Sorted because the drag may go any way: from x 300 to x 100 gives 100 to 300, which takes an
    // element spanning 120 to 280 but not one from 90 to 280.
    const qint32 left = std::min(m_bandStart.x, e.logical.x), right = std::max(m_bandStart.x, e.logical.x);
    const qint32 top = std::min(m_bandStart.y, e.logical.y), bottom = std::max(m_bandStart.y, e.logical.y);
    // The band takes what lies wholly inside it.
    for (const auto &element : m_form.Document().Elements()) {
        if (element->Visible && element->GetLeft() >= left && element->GetRight() <= right
            && element->GetTop() >= top && element->GetBottom() <= bottom)
            element->Select(m_form.Context(), true);
    }
    selectionChanged();
}

void EditorTools::viewDoubleClick(const ViewMouseEvent &e)
{
    if (TChartElement *hit = topElementAt(e.logical); hit && hit->ElementType == TChartElement::TextType)
        beginEdit(static_cast<TChartText &>(*hit));
}

void EditorTools::EditSelectedText()
{
    // Works only with exactly one text selected; the type test has to precede the static_cast,
    // which checks nothing itself.
    const std::vector<TChartElement *> selected = m_form.SelectionState().SelectedTopLevel();
    if (selected.size() == 1 && selected.front()->ElementType == TChartElement::TextType)
        beginEdit(static_cast<TChartText &>(*selected.front()));
}

void EditorTools::beginEdit(TChartText &text)
{
    m_editor->BeginTextEdit(text, m_view.transform());
    m_editor->setFocus();
    m_form.UpdateCommands();
    m_view.InvalidateDrawingArea();
}

void EditorTools::FinishEditing(bool cancel)
{
    // The editor's signals, a click in the view and the form's hook all lead here, so a call with
    // no edit open has to do nothing.
    if (!m_editor->isEditing())
        return;
    // Reads the text out of the editor, so it has to run before EndEdit.
    const TextEditOutcome outcome = FinishTextEdit(*m_editor, m_form.Document(), m_form.Context(), m_form.Tables(),
                                                   cancel, qint16(m_form.CurrentOptions().Graphics.TextRotation));
    m_editor->EndEdit();
    m_view.setFocus();
    if (outcome.kind == TextEditOutcome::Discarded || outcome.kind == TextEditOutcome::NothingTyped)
        selectionChanged();
    else
        changed();
}

void EditorTools::BeginPasting(PasteResult paste)
{
    // Copied before the move in the next line, which may leave paste.Elements empty.
    m_pasted = paste.Elements;
    m_paste = std::move(paste);
    m_pasting = true;
    // The first element's top left corner is the anchor. If it is at (100, 50) and the mouse comes
    // to (130, 70), all pasted elements move by (30, 20), and the next move counts from there.
    m_pasteAt = m_pasted.empty() ? TPoint{} : TPoint{m_pasted.front()->GetLeft(), m_pasted.front()->GetTop()};
    m_view.beginLeftDrag();
    changed();
}

void EditorTools::BeginDroppedPasting(const std::vector<TChartElement *> &elements)
{
    m_pasted = elements;
    // An empty m_paste marks a drop, which CancelPasting takes back through the undo history
    // instead of the clipboard.
    m_paste.reset();
    m_pasting = !elements.empty();
    m_pasteAt = elements.empty() ? TPoint{} : TPoint{elements.front()->GetLeft(), elements.front()->GetTop()};
}

void EditorTools::movePasted(TPoint to)
{
    const qint32 dx = to.x - m_pasteAt.x, dy = to.y - m_pasteAt.y;
    if (dx == 0 && dy == 0)
        return;
    for (TChartElement *e : m_pasted)
        MoveElementBy(*e, dx, dy);
    m_pasteAt = to;
    m_view.InvalidateDrawingArea();
}

void EditorTools::CancelPasting()
{
    if (!m_pasting)
        return;
    m_pasting = false;
    m_view.endLeftDrag();
    if (m_paste)
        m_clipboard.CancelPasting(*m_paste);
    else
        m_form.Document().Undo(&m_form.SelectionState()); // the drop's own undo step
    m_paste.reset();
    // These are bare pointers, and the elements may have gone with the cancelled paste.
    m_pasted.clear();
    selectionChanged();
}

bool EditorTools::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_pasting
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        CancelPasting();
        // Esc is swallowed only during a paste; otherwise it goes on to its usual receiver.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kinsheet
