// The Undo, Redo and Undo history commands: their captions and availability, and the rows and
// run selection of the Undo history dialog.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace kinsheet {

class MessageTables;
class UndoHistory;

// What the menu items, pop-up items and buttons of Undo and Redo show.
struct UndoCommandState
{
    QString UndoMenu, UndoHint, RedoMenu, RedoHint;
    bool UndoEnabled = false, RedoEnabled = false, HistoryEnabled = false;
};

// From the undo stack; while the in-place editor is open Undo undoes its typing (without a word),
// Redo and the history are off.
UndoCommandState UndoCommandsOf(const UndoHistory &history, const MessageTables &tables,
                                bool editorOpen = false, bool editorCanUndo = false);

// "mm:ss" for at most an hour, else "> 1 hr".
QString ElapsedText(qint64 seconds);
// The action with its first letter upper-cased, then the details, shortened past 45 characters.
QString OperationText(const QString &action, const QString &details);

struct UndoHistoryRow
{
    int State = 0; // the "#" column: the state's index
    QString Elapsed, Operation;
};
// One row per state but the oldest, newest first.
std::vector<UndoHistoryRow> UndoHistoryRows(const UndoHistory &history, const QDateTime &now);

// The rows chosen in the dialog: the run between the live state and the clicked one.
struct UndoHistoryChoice
{
    bool Redo = false;
    int FirstState = 0, LastState = 0; // the selected states, FirstState <= LastState
    int Count() const { return LastState - FirstState + 1; }
    int TargetState() const { return Redo ? LastState : FirstState - 1; } // made live by OK
};
// As the dialog opens: the live state's row (the oldest row when nothing can be undone).
UndoHistoryChoice InitialUndoHistoryChoice(const UndoHistory &history);
UndoHistoryChoice ChooseUndoHistoryRun(const UndoHistory &history, int clickedState);
// "Undo (n)" or "Redo (n)".
QString UndoHistoryButtonText(const UndoHistoryChoice &choice, const MessageTables &tables);

} // namespace kinsheet
