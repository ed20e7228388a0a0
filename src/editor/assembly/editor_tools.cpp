/*
 * Turns mouse events of the view into selection, a rubber band, a pending paste or in-place text
 * editing. A press is offered to these in a fixed order: the pending paste first, then the open
 * editor, the text tool, the element under the mouse and last the band. Pastes and drops share one
 * path, from startPasting through movePasted to FinishPasting or CancelPasting, with m_pasting
 * telling whether one is pending. The undo history calls back before it replaces the live chart,
 * and pending work is then let go without a new snapshot.
 */
#include "editor_tools.h"

#include "main_form.h"

#include "document/chart_group.h"
#include "document/chart_text.h"
#include "editor/clipboard/kinsheet_edit.h"
#include "editor/clipboard/text_editing.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>

namespace kinsheet {

// The view is the editor's parent and so deletes it. The event filter sits on both the view and
// the form, so that Esc reaches a pending paste whichever of the two gets the key.
EditorTools::EditorTools(TMainForm &form, DrawingView &view, ChartClipboard &clipboard)
    : m_form(form), m_view(view), m_clipboard(clipboard), m_editor(new TKinsheetEdit(&view))
{
    m_editor->hide();
    connect(m_editor, &TKinsheetEdit::commitRequested, this, [this] { FinishEditing(false); });
    connect(m_editor, &TKinsheetEdit::cancelRequested, this, [this] { FinishEditing(true); });
    connect(m_editor, &TKinsheetEdit::commandsChanged, &form, &TMainForm::UpdateCommands);
    view.installEventFilter(this);
    form.installEventFilter(this);
    form.Document().History().AddObserver(this);
    // Another tool drops a pending paste where it is.
    connect(&form, &TMainForm::toolChanged, this, [this](int tool) {
        // Tool 0 is left out because a paste runs under it: startPasting itself switches to it.
        if (tool != 0)
            FinishPasting();
    });
}

EditorTools::~EditorTools()
{
    // The history keeps a plain pointer to this object, so it must be taken out while the document
    // still exists.
    m_form.Document().History().RemoveObserver(this);
}

void EditorTools::liveStateAboutToChange()
{
    // The elements pointed at still exist but are about to leave the live chart or be freed. A
    // pending paste is dropped where it is and an open edit is dropped unapplied: both only
    // touch their own elements and take no snapshot, which must not happen inside this change.
    if (m_pasting) {
        // Cleared before the clipboard is called, so that a nested call finds no paste to finish a
        // second time.
        m_pasting = false;
        PasteResult paste = std::move(m_paste);
        m_clipboard.FinishPasting(paste);
        endPasting();
    }
    if (m_editor->isEditing()) {
        m_editor->EndEdit();
        m_view.setFocus();
    }
    if (m_band) {
        m_band = false;
        m_view.setToolFigure(std::nullopt);
    }
}

// Searches from the end of the list, so where elements overlap the later one wins. Invisible
// elements, such as those of a pending paste, are passed over. Returns null when nothing is hit.
TChartElement *EditorTools::topElementAt(TPoint p) const
{
    const ElementList &elements = m_form.Document().Elements();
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

// For changes to the chart itself; selectionChanged alone leaves the modified mark as it is.
void EditorTools::changed()
{
    m_form.MarkModified();
    selectionChanged();
}

void EditorTools::viewMousePress(const ViewMouseEvent &e)
{
    if (e.button != Qt::LeftButton)
        return;
    if (m_pasting) {
        movePasted(e.pixel); // the release drops it
        return;
    }
    if (m_editor->isEditing()) {
        // This press only closes the editor; it neither selects anything nor starts another text.
        FinishEditing(false);
        return;
    }
    if (m_form.CurrentTool() == ToolNumber(Command::ToolText)) {
        const Options &o = m_form.CurrentOptions();
        // The option counts alignments from 1 and the editor from 0: 1 becomes 0 and 3 becomes 2.
        // Values outside are clamped, so a 0 also gives 0.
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
        movePasted(e.pixel);
        return;
    }
    if (!m_band)
        return;
    // The corners stay in logical units and are converted at each move, so the band keeps its
    // anchor in the chart if the view's transform changes.
    m_bandEnd = e.logical;
    const ViewTransform &t = m_view.transform();
    OverlayFigure band;
    band.shape = OverlayFigure::Rectangle;
    band.box = QRect(QPoint(t.ToScreenX(m_bandStart.x), t.ToScreenY(m_bandStart.y)),
                     QPoint(t.ToScreenX(m_bandEnd.x), t.ToScreenY(m_bandEnd.y)))
                       .normalized();
    m_view.setToolFigure(band);
}

void EditorTools::viewMouseRelease(const ViewMouseEvent &e)
{
    if (m_pasting && e.button == Qt::LeftButton) {
        // Moved once more first, so that the elements land where the button was released and not
        // at the last move event.
        movePasted(e.pixel);
        FinishPasting();
        return;
    }
    if (!m_band || e.button != Qt::LeftButton)
        return;
    m_band = false;
    m_view.endLeftDrag();
    m_view.setToolFigure(std::nullopt);
    // Sorted, so that the drag may go in any direction: from x 300 back to 100 gives left 100 and
    // right 300. An element that just touches the band's edge still counts as inside.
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

// Does nothing unless exactly one top-level element is selected and it is a text.
void EditorTools::EditSelectedText()
{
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

// Harmless when no edit is open, so callers need not ask first. The outcome must be taken before
// EndEdit, while the editor still holds the edit; it then decides whether the chart counts as
// modified.
void EditorTools::FinishEditing(bool cancel)
{
    if (!m_editor->isEditing())
        return;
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
    if (paste.Elements.empty())
        return;
    const TChartElement &first = *paste.Elements.front();
    // Half the extent is added to the near edge in whole numbers: edges at 100 and 301 give 200.
    const TPoint centre {first.GetLeft() + (first.GetRight() - first.GetLeft()) / 2,
                         first.GetTop() + (first.GetBottom() - first.GetTop()) / 2};
    startPasting(std::move(paste), m_view.toScreen(centre));
}

void EditorTools::BeginDroppedPasting(const std::vector<TChartElement *> &elements)
{
    if (elements.empty())
        return;
    PasteResult drop;
    drop.Ok = true;
    drop.Elements = elements;
    const TChartElement &first = *elements.front();
    startPasting(std::move(drop), m_view.toScreen({first.GetLeft(), first.GetTop()}));
}

// Needs at least one element, which both callers check. Earlier work is finished and the tool
// changed before m_pasting is set, so none of these steps can drop the new paste.
void EditorTools::startPasting(PasteResult paste, QPoint grabPixel)
{
    // A paste that is still pending is dropped first: its elements must not stay hidden.
    FinishPasting();
    FinishEditing(false);
    if (m_form.CurrentTool() != 0)
        m_form.ChooseTool(0);
    m_paste = std::move(paste);
    m_pasting = true;
    m_pasteGrab = grabPixel;
    const TChartElement &first = *m_paste.Elements.front();
    // Kept for the whole drag: each move is worked out from this start, so rounding and snapping
    // do not add up.
    m_pasteStart = {first.GetLeft(), first.GetTop()};
    // Until the drop only the outlines show; the chart itself is not drawn again while they move.
    for (TChartElement *element : m_paste.Elements) {
        element->Visible = false;
        element->Invalidate(m_form.Context());
    }
    m_view.HideHandles();
    m_view.setOutlinesShown(true);
    m_view.setCursor(Qt::ClosedHandCursor);
    m_form.MarkModified();
    m_form.UpdateCommands();
    m_view.InvalidateDrawingArea();
    // Where the platform lets a program move the pointer, it goes to the grab point; elsewhere
    // the paste jumps under the mouse at its first move.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QCursor::setPos(m_view.mapToGlobal(grabPixel));
}

void EditorTools::movePasted(QPoint mouse)
{
    if (!m_pasting || m_paste.Elements.empty())
        return;
    // As in a move drag: the first element's own position plus the mouse's offset, snapped.
    const float div = m_view.zoomDivisor();
    const QPoint offset = mouse - m_pasteGrab;
    // With a divisor of 2, a mouse 10 pixels right of the grab point puts a start of 100 at 120
    // before snapping. Only the first element is snapped; the others move by the same distance and
    // keep their places relative to it.
    const TPoint target = m_view.SnapToGrid(
        {SaturatingAdd(m_pasteStart.x, RoundHalfAway(offset.x() * double(div))),
         SaturatingAdd(m_pasteStart.y, RoundHalfAway(offset.y() * double(div)))});
    const TChartElement &first = *m_paste.Elements.front();
    const qint32 dx = target.x - first.GetLeft(), dy = target.y - first.GetTop();
    if (dx == 0 && dy == 0)
        return;
    for (TChartElement *e : m_paste.Elements)
        MoveElementBy(*e, dx, dy);
    m_view.updateOutlines();
}

// Resets the paste and the view's display only. It does not make the elements visible again, and
// callers move m_paste out beforehand if they still need it.
void EditorTools::endPasting()
{
    m_pasting = false;
    m_paste = PasteResult();
    m_view.setOutlinesShown(false);
    m_view.unsetCursor();
}

void EditorTools::FinishPasting()
{
    if (!m_pasting)
        return;
    m_pasting = false; // before the chart changes: the history may tell us about it
    PasteResult paste = std::move(m_paste);
    m_clipboard.FinishPasting(paste);
    endPasting();
    changed();
}

void EditorTools::CancelPasting()
{
    if (!m_pasting)
        return;
    m_pasting = false;
    PasteResult paste = std::move(m_paste);
    // Runs before the clipboard takes the elements back, so that no pointer to them is left in
    // m_paste by then.
    endPasting();
    // A drop is taken back as a paste is: no redo step is left.
    m_clipboard.CancelPasting(paste);
    m_form.UpdateCommands();
    selectionChanged();
}

bool EditorTools::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_pasting
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        CancelPasting();
        // The key is used up here, so Esc does nothing else while a paste is pending; otherwise it
        // passes on as usual.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kinsheet
