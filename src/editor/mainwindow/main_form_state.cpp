// The main window's command availability, which follows the chart, the selection, the clipboard
// and the in-place editor, and its display of long operations.
#include "main_form.h"

#include "document/chart_arc.h"
#include "document/chart_line.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace kinsheet {

namespace {

// The clipboard format of chart elements.
const QString kChartMimeType = QStringLiteral("application/x-kinsheetv2");

bool isLineElement(const TChartElement &e)
{
    return e.ElementType == TChartElement::LineType || e.ElementType == TChartElement::ArcType;
}

} // namespace

// --- command availability ---

CommandInputs TMainForm::gatherInputs()
{
    CommandInputs in;
    const InPlaceEditorState editor = m_hooks.EditorState ? m_hooks.EditorState() : InPlaceEditorState();
    in.EditorOpen = editor.Open;
    in.EditorCanUndo = editor.CanUndo;
    in.EditorHasText = editor.HasText;
    in.EditorHasSelectedText = editor.HasSelectedText;
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    in.ClipboardHasText = mime && mime->hasText();
    in.ClipboardHasPasteable = m_hooks.ClipboardHasPasteable
            ? m_hooks.ClipboardHasPasteable()
            : mime && (mime->hasText() || mime->hasImage() || mime->hasFormat(kChartMimeType));
    in.Modified = m_modified;
    in.PreviousImport = m_previousImport.Enabled;
    const UndoHistory &history = m_doc.History();
    in.UndoAvailable = history.UndoEnabled() && !history.UndoWord().isEmpty();
    in.RedoAvailable = history.RedoEnabled() && !history.RedoWord().isEmpty();
    in.LastFormat = m_lastFormat;
    in.PageBreaksShown = m_options.Prefs.PageBreaks;
    in.ChartElements = int(m_doc.Elements().size());
    const std::vector<TChartElement *> top = m_selection.SelectedTopLevel();
    in.SelectedTopLevel = int(top.size());
    int selected = 0;
    const TChartElement *onlyOne = nullptr;
    for (const TOutline *o : m_selection.SelectionList()) {
        if (!o || !o->Element || o->EndPointMode)
            continue;
        ++selected;
        onlyOne = o->Element;
        const TChartElement &e = *o->Element;
        if (e.ElementType == TChartElement::GroupType && e.isTopLevel())
            ++in.SelectedGroups;
        if (isLineElement(e))
            in.SelectionHasLine = true;
        if (e.ElementType == TChartElement::TextType)
            in.SelectionHasText = true;
        if (e.ElementType == TChartElement::ShapeType)
            in.SelectionHasShape = true;
        if (!e.Joins.empty())
            in.SelectionHasJoins = true;
        if (const auto *line = dynamic_cast<const TChart1D *>(&e)) {
            if (line->StartElement || line->EndElement)
                in.SelectionHasJoins = true;
        }
    }
    in.SingleTextSelected = selected == 1 && onlyOne && onlyOne->ElementType == TChartElement::TextType;
    return in;
}

void TMainForm::UpdateCommands()
{
    if (m_closing || m_busy)
        return;
    const CommandInputs in = gatherInputs();
    m_available = AvailableCommands(in);
    // Undo and Redo carry their words.
    const UndoCaptions captions = CaptionsOf(m_doc.History(), m_tables);
    if (!in.EditorOpen) {
        Action(Command::Undo)->setText(captions.UndoMenu);
        Action(Command::Undo)->setToolTip(captions.UndoHint);
        Action(Command::Redo)->setText(captions.RedoMenu);
        Action(Command::Redo)->setToolTip(captions.RedoHint);
    }
    Action(Command::PreviousImport)->setText(m_previousImport.Caption);
    if (!m_previousImport.Hint.isEmpty())
        Action(Command::PreviousImport)->setToolTip(m_previousImport.Hint);
    for (QAction *a : m_recentActions)
        a->setEnabled(RecentFilesAvailable(in));
    m_panels[2]->setText(m_tables.UiText(25) + QString::number(in.SelectedTopLevel));
    applyAvailability();
    Q_EMIT commandsUpdated();
}

void TMainForm::applyAvailability()
{
    if (!m_actions[0])
        return;
    for (int i = 0; i < CommandCount; ++i) {
        bool on = m_handlers[size_t(i)] && m_available.test(size_t(i));
        // Save follows Modified at once, also between two UpdateCommands.
        if (Command(i) == Command::Save)
            on = m_handlers[size_t(i)] && m_modified && (!m_hooks.EditorState || !m_hooks.EditorState().Open);
        if (m_busy && Command(i) != Command::Exit)
            on = false;
        m_actions[size_t(i)]->setEnabled(on);
    }
}

// --- long operations ---

void TMainForm::BeginBusy(int maximum, const QString &message, bool abortable)
{
    m_busyMaximum = std::max(maximum, 0);
    m_busyShown = 0;
    m_progress->setRange(0, std::max(m_busyMaximum, 1));
    m_progress->setValue(0);
    m_panels[4]->setText(message);
    m_busy = true;
    m_buttonBar->setEnabled(false);
    m_abortRequested = false;
    m_busyRefresh.invalidate();
    m_abortButton->setEnabled(abortable);
    applyAvailability();
    // Keys are looked at before any window sees them.
    qApp->installEventFilter(this);
    Q_EMIT busyChanged(true);
}

bool TMainForm::StepBusy(int position)
{
    // An abort ends the display at once (RequestAbort steps at position 0); the operation hears
    // of it at its next step and stops, even though the display has already ended.
    if (m_abortRequested) {
        EndBusy();
        return false;
    }
    if (!m_busy)
        return true;
    // The bar never runs past its end nor back from where it was.
    position = std::clamp(position, m_busyShown, m_busyMaximum);
    m_busyShown = position;
    // Stepping past the position and back makes the bar redraw at once.
    if (position < m_busyMaximum - 2) {
        m_progress->setValue(position + 1);
        m_progress->setValue(std::max(position - 1, 0));
    } else {
        m_progress->setValue(std::max(m_busyMaximum - 1, 0));
        m_progress->setValue(std::max(m_busyMaximum - 2, 0));
    }
    // Processing the pending messages costs far more than most steps: they are seen to a few
    // times a second, which keeps the window drawn and an abort prompt.
    if (m_busyRefresh.isValid() && m_busyRefresh.elapsed() < kBusyRefreshMs)
        return true;
    m_busyRefresh.start();
    QCoreApplication::processEvents();
    return true;
}

void TMainForm::EndBusy()
{
    if (!m_busy)
        return;
    qApp->removeEventFilter(this);
    m_busy = false;
    m_abortButton->setEnabled(false);
    m_progress->setValue(0);
    m_panels[4]->clear();
    m_buttonBar->setEnabled(true);
    Q_EMIT busyChanged(false);
    UpdateCommands();
}

void TMainForm::RequestAbort()
{
    if (!m_busy)
        return;
    m_abortRequested = true;
    StepBusy(0);
}

} // namespace kinsheet
