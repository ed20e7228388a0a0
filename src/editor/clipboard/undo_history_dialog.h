// The Undo history dialog: the undo states newest first, and a run of them to undo or redo at once.
#pragma once

#include "undo_commands.h"

#include "base/help_topics.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kinsheet {

class ChartDocument;
class MessageTables;
class Selection;

class UndoHistoryDialog final : public QDialog
{
    Q_OBJECT

public:
    UndoHistoryDialog(const UndoHistory &history, const MessageTables &tables, const QDateTime &now,
                      QWidget *parent = nullptr);

    const UndoHistoryChoice &Choice() const { return m_choice; }
    QTableWidget *Grid() const { return m_grid; }
    QPushButton *ActionButton() const { return m_action; }

    // Chooses the run up to a state, as a click on its row does.
    void ChooseState(int state);
    void SetHelp(HelpHook help) { m_help = std::move(help); }

private:
    void showChoice();

    const UndoHistory &m_history;
    const MessageTables &m_tables;
    UndoHistoryChoice m_choice;
    HelpHook m_help;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_action = nullptr;
};

// OK of the dialog: everything is deselected and the chosen state becomes live.
bool ApplyUndoHistoryChoice(ChartDocument &doc, Selection *selection,
                            const UndoHistoryChoice &choice);

} // namespace kinsheet
