// Captions come from the user-interface table so that a language change reaches them.
#include "undo_commands.h"

#include "base/message_tables.h"
#include "document/undo_history.h"

#include <algorithm>

namespace kinsheet {

namespace {
// Turns the undo history into what the user sees of it: captions and enabled flags for Undo and
// Redo, rows for the history dialog, and the run of states that one click implies. States are
// addressed by index, 0 being the oldest. The functions keep nothing between calls, so the dialog
// holds the returned choice and passes it on for the button text and for OK.
constexpr int kUndoHintSlot = 56;
constexpr int kRedoHintSlot = 88;
constexpr int kUndoMenuSlot = 57;
constexpr int kRedoMenuSlot = 89;
constexpr qsizetype kOperationLimit = 45;
constexpr qsizetype kOperationShortened = 42;
} // namespace

UndoCommandState UndoCommandsOf(const UndoHistory &history, const MessageTables &tables,
                                bool editorOpen, bool editorCanUndo)
{
    UndoCommandState state;
    // The Redo and history flags keep their false defaults on this path.
    if (editorOpen) {
        state.UndoMenu = tables.UiText(kUndoMenuSlot);
        state.UndoHint = tables.UiText(kUndoHintSlot);
        state.RedoMenu = tables.UiText(kRedoMenuSlot);
        state.RedoHint = tables.UiText(kRedoHintSlot);
        state.UndoEnabled = editorCanUndo;
        return state;
    }
    const UndoCaptions captions = CaptionsOf(history, tables);
    state.UndoMenu = captions.UndoMenu;
    state.UndoHint = captions.UndoHint;
    state.RedoMenu = captions.RedoMenu;
    state.RedoHint = captions.RedoHint;
    state.UndoEnabled = history.UndoEnabled() && !history.UndoWord().isEmpty();
    state.RedoEnabled = history.RedoEnabled() && !history.RedoWord().isEmpty();
    state.HistoryEnabled = state.UndoEnabled || state.RedoEnabled;
    return state;
}

QString ElapsedText(qint64 seconds)
{
    // A state stamped later than now counts as zero and shows 00:00. 75 seconds give 01:15, and
    // exactly 3600 give 60:00.
    seconds = std::max<qint64>(0, seconds);
    if (seconds > 3600)
        return QStringLiteral("> 1 hr");
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString OperationText(const QString &action, const QString &details)
{
    QString text = action;
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    if (!details.isEmpty())
        text += QLatin1Char(' ') + details;
    // A text of 46 characters is cut to 42 plus three dots, so no result is longer than 45.
    if (text.size() > kOperationLimit)
        text = text.left(kOperationShortened) + QStringLiteral("...");
    return text;
}

std::vector<UndoHistoryRow> UndoHistoryRows(const UndoHistory &history, const QDateTime &now)
{
    std::vector<UndoHistoryRow> rows;
    const auto &states = history.States();
    // The cap keeps the index inside the list. State 0 gets no row because undoing row i leads to
    // state i - 1.
    const int newest = std::min(history.RedoLimit(), int(states.size()) - 1);
    for (int i = newest; i >= 1; --i) {
        const TChartState &state = *states[size_t(i)];
        rows.push_back(
            {i, ElapsedText(state.Time.secsTo(now)), OperationText(state.Action, state.Details)});
    }
    return rows;
}

UndoHistoryChoice InitialUndoHistoryChoice(const UndoHistory &history)
{
    UndoHistoryChoice choice;
    if (history.Current() > 0) {
        choice.FirstState = choice.LastState = history.Current();
    } else {
        choice.Redo = true;
        choice.FirstState = choice.LastState = 1;
    }
    return choice;
}

// With state 3 live, a click on 2 gives the undo run 2 to 3, which leads to state 1; a click on 5
// gives the redo run 4 to 5, which leads to state 5. With state 0 live the clamp to at least 1
// makes any click a redo.
UndoHistoryChoice ChooseUndoHistoryRun(const UndoHistory &history, int clickedState)
{
    UndoHistoryChoice choice;
    const int live = history.Current();
    const int newest = std::max(1, history.RedoLimit());
    clickedState = std::clamp(clickedState, 1, newest);
    if (clickedState > live) {
        choice.Redo = true;
        choice.FirstState = live + 1;
        choice.LastState = clickedState;
    } else {
        choice.FirstState = clickedState;
        choice.LastState = live;
    }
    return choice;
}

QString UndoHistoryButtonText(const UndoHistoryChoice &choice, const MessageTables &tables)
{
    return tables.UiText(choice.Redo ? kRedoHintSlot : kUndoHintSlot) + QLatin1Char('(')
        + QString::number(choice.Count()) + QLatin1Char(')');
}

} // namespace kinsheet
