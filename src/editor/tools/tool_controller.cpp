/*
 * Routes the drawing view's mouse and keys to one tool at a time and keeps the in-place text
 * editor in step with them. A pending paste comes first: while it lasts, presses, moves, releases
 * and scroll steps go to the pointer tool, whichever tool is chosen. An open edit comes next, and
 * a press ends it before anything new starts. When the live chart is about to change, the paste,
 * the drags and the editor are all let go.
 */
#include "tool_controller.h"

#include "line_tool.h"
#include "select_pages_tool.h"
#include "shape_tool.h"
#include "text_tool.h"

#include "document/chart_document.h"
#include "document/chart_shape.h"
#include "document/chart_text.h"
#include "document/selection.h"
#include "editor/clipboard/kinsheet_edit.h"
#include "editor/clipboard/text_editing.h"
#include "settings/options.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>

namespace kinsheet {

// The view owns the editor as its Qt parent and m_tools owns the tools; m_pointer is a second,
// non-owning way to the pointer tool, taken before the unique_ptr is moved away.
ToolController::ToolController(ToolHost &host, DrawingView &view, ChartClipboard &clipboard,
                               UndoHistory &history)
    : m_host(host), m_view(view), m_history(history), m_editor(new TKinsheetEdit(&view))
{
    auto pointer = std::make_unique<PointerTool>(host, clipboard);
    m_pointer = pointer.get();
    m_tools[size_t(ToolId::Pointer)] = std::move(pointer);
    m_tools[size_t(ToolId::Line)] = std::make_unique<LineTool>(host, LineTool::Kind::Straight);
    m_tools[size_t(ToolId::RightAngledLine)]
        = std::make_unique<LineTool>(host, LineTool::Kind::RightAngled);
    m_tools[size_t(ToolId::CurvedLine)] = std::make_unique<LineTool>(host, LineTool::Kind::Curved);
    m_tools[size_t(ToolId::Ellipse)] = std::make_unique<ShapeTool>(host, TChartShape::Ellipse);
    m_tools[size_t(ToolId::RoundRectangle)]
        = std::make_unique<ShapeTool>(host, TChartShape::RoundRectangle);
    m_tools[size_t(ToolId::Rectangle)] = std::make_unique<ShapeTool>(host, TChartShape::Rectangle);
    m_tools[size_t(ToolId::Text)] = std::make_unique<TextTool>(host);
    m_tools[size_t(ToolId::SelectPages)] = std::make_unique<SelectPagesTool>(host);

    m_editor->hide();
    connect(m_editor, &TKinsheetEdit::commitRequested, this, [this] { FinishEditing(false); });
    connect(m_editor, &TKinsheetEdit::cancelRequested, this, [this] { FinishEditing(true); });
    view.installEventFilter(this);
    if (QWidget *window = view.window())
        window->installEventFilter(this);
    history.AddObserver(this);
}

ToolController::~ToolController()
{
    // The history was given a plain pointer to this object, so it must still exist here and must
    // forget the controller before it goes.
    m_history.RemoveObserver(this);
}

void ToolController::SetTool(int toolNumber)
{
    // Keeps the array index in range: -1 becomes 0, the pointer, and 12 becomes 8, the curved
    // line.
    const ToolId next = ToolId(std::clamp(toolNumber, 0, 8));
    if (!m_tools[size_t(next)])
        return;
    // The mouse goes to the pointer tool as long as a paste is pending, so another tool would get
    // no presses until the paste has landed.
    if (next != ToolId::Pointer)
        m_pointer->FinishPasting();
    // Must run before m_current changes, or the cancel would reach the new tool and leave the old
    // drag open.
    Current().cancel();
    m_current = next;
    m_view.setCursor(Current().cursor());
}

// --- pasting ---

void ToolController::BeginPasting(PasteResult paste)
{
    if (paste.Elements.empty())
        return;
    m_pointer->FinishPasting(); // a paste still pending must not stay hidden
    FinishEditing(false);
    if (m_current != ToolId::Pointer)
        m_host.ChoosePointer();
    const TChartElement &first = *paste.Elements.front();
    // Half the extent is added to the near edge, which avoids summing two large coordinates. Edges
    // 100 and 301 give 100 + 201 / 2 = 200, the fraction being cut off.
    const TPoint centre {first.GetLeft() + (first.GetRight() - first.GetLeft()) / 2,
                         first.GetTop() + (first.GetBottom() - first.GetTop()) / 2};
    const QPoint grab = m_view.toScreen(centre);
    m_pointer->BeginPasting(std::move(paste), grab);
    m_host.ChartModified();
    // Where the platform lets a program move the pointer, it goes to the grab point; elsewhere
    // the paste jumps under the mouse at its first move.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QCursor::setPos(m_view.mapToGlobal(grab));
}

void ToolController::BeginDroppedPasting(const std::vector<TChartElement *> &elements)
{
    if (elements.empty())
        return;
    m_pointer->FinishPasting();
    FinishEditing(false);
    if (m_current != ToolId::Pointer)
        m_host.ChoosePointer();
    // Dresses the dropped elements as a successful paste, so the pointer tool carries both kinds
    // in the same way. Here the mouse pointer is left where it is.
    PasteResult drop;
    drop.Ok = true;
    drop.Elements = elements;
    const TChartElement &first = *elements.front();
    m_pointer->BeginPasting(std::move(drop), m_view.toScreen({first.GetLeft(), first.GetTop()}));
}

// --- text editing ---

void ToolController::EditSelectedText()
{
    const std::vector<TChartElement *> selected = m_host.SelectionState().SelectedTopLevel();
    // Only a text selected alone is edited; the type check is also what makes the cast below
    // valid.
    if (selected.size() == 1 && selected.front()->ElementType == TChartElement::TextType)
        EditText(static_cast<TChartText &>(*selected.front()));
}

void ToolController::EditText(TChartText &text)
{
    m_editor->BeginTextEdit(text, m_view.transform(), m_host.CurrentOptions().Prefs.DefaultTextWidth);
    m_editor->setFocus();
    m_host.SelectionChanged();
}

void ToolController::BeginNewText(QPoint pixel)
{
    // With the text tool chosen, viewMousePress leaves an open edit alone and it ends here. That
    // press only commits; the next one opens a new text.
    if (m_editor->isEditing()) {
        FinishEditing(false);
        return;
    }
    const Options &o = m_host.CurrentOptions();
    // The options store 1 left, 2 centre, 3 right; texts number them 0 left, 1 right, 2 centre.
    const int stored = o.Graphics.Alignment;
    // Any stored value other than 2 or 3 gives left alignment.
    const quint8 alignment = stored == 2 ? TChartText::AlignCentre
        : stored == 3                    ? TChartText::AlignRight
                                         : TChartText::AlignLeft;
    m_editor->BeginNewText(pixel, o.TextFont, o.Graphics.Wrap, alignment, o.Prefs.DefaultTextWidth,
                           m_view.zoomDivisor());
    m_editor->setFocus();
    m_host.SelectionChanged();
}

// Does nothing when no edit is open, so callers need not check first. The text is taken out of the
// editor before EndEdit closes it. The chart counts as modified unless the edit was discarded or
// nothing was typed, while the selection is refreshed either way.
void ToolController::FinishEditing(bool cancel)
{
    if (!m_editor->isEditing())
        return;
    const TextEditOutcome outcome = FinishTextEdit(
        *m_editor, m_host.Document(), m_host.Context(), m_host.Tables(), cancel,
        qint16(m_host.CurrentOptions().Graphics.TextRotation));
    m_editor->EndEdit();
    m_view.setFocus();
    if (outcome.kind != TextEditOutcome::Discarded && outcome.kind != TextEditOutcome::NothingTyped)
        m_host.ChartModified();
    m_host.SelectionChanged();
}

// --- the mouse ---

void ToolController::viewMousePress(const ViewMouseEvent &e)
{
    if (m_pointer->Pasting()) {
        m_pointer->press(e);
        return;
    }
    // A drawing tool goes on to use the same press after the commit, and so does a right press
    // with the pointer. The text tool is left out because committing here would make BeginNewText
    // open another text at once.
    if (m_editor->isEditing() && m_current != ToolId::Text) {
        FinishEditing(false);
        if (e.button == Qt::LeftButton && m_current == ToolId::Pointer)
            return; // the click that ends an edit does nothing else
    }
    Current().press(e);
}

void ToolController::viewMouseMove(const ViewMouseEvent &e)
{
    if (m_pointer->Pasting()) {
        m_pointer->move(e);
        return;
    }
    Current().move(e);
}

void ToolController::viewMouseRelease(const ViewMouseEvent &e)
{
    if (m_pointer->Pasting()) {
        m_pointer->release(e);
        return;
    }
    Current().release(e);
}

void ToolController::viewDoubleClick(const ViewMouseEvent &e)
{
    // Qt reports the second press of a quick pair as a double-click. Passing it on as a press lets
    // the other tools start a new element with it.
    if (m_current == ToolId::Pointer)
        m_pointer->doubleClick(e);
    else
        Current().press(e);
}

void ToolController::viewRightClick(const ViewMouseEvent &e)
{
    if (m_pointer->Pasting())
        return;
    // With another tool chosen, a right click only goes back to the pointer; the menu takes a
    // further click.
    if (m_current != ToolId::Pointer) {
        m_host.ChoosePointer();
        return;
    }
    m_host.ShowContextMenu(e.pixel);
}

bool ToolController::viewTakesRightPress(const ViewMouseEvent &e)
{
    // The right button on a handle resizes, squares or turns; anywhere else it pans.
    return m_current == ToolId::Pointer && !m_pointer->Pasting() && e.handle != 0;
}

void ToolController::viewAutoScrolled(QPoint dragStartShift)
{
    if (m_pointer->Pasting())
        m_pointer->autoScrolled(dragStartShift);
    else
        Current().autoScrolled(dragStartShift);
}

// The pointer tool gets LetGoOfChart instead of cancel, since it may carry a paste as well as a
// drag, and the loop therefore skips it. The editor is closed with EndEdit directly: FinishEditing
// would write the typed text into a chart that is about to be replaced.
void ToolController::liveStateAboutToChange()
{
    // Pointers into the live chart are dropped while their elements still exist.
    m_pointer->LetGoOfChart();
    for (auto &tool : m_tools) {
        if (tool && tool.get() != m_pointer)
            tool->cancel();
    }
    if (m_editor->isEditing()) {
        m_editor->EndEdit();
        m_view.setFocus();
    }
}

bool ToolController::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // While a text is being edited its keys pass through untouched, Esc included; the editor
        // asks for its own commit or cancel by signal.
        if (m_editor->isEditing())
            break;
        Tool &tool = m_pointer->Pasting() ? *m_pointer : Current();
        // Esc is taken from the view or the window, but only during a drag; otherwise it goes on
        // like any other key.
        if (key.key() == Qt::Key_Escape && tool.dragging()) {
            tool.cancel();
            return true;
        }
        // The window is filtered too, and a key the view does not accept travels up to it. Without
        // this test a tool could be offered the same key twice.
        if (watched == &m_view && tool.keyPress(key))
            return true;
        break;
    }
    case QEvent::WindowDeactivate:
        // A drag whose release will never come is dropped; a paste waits for its click.
        if (!m_pointer->Pasting() && Current().dragging())
            Current().cancel();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kinsheet
