// The grid's rows are the model's rows; a click selects the whole run it implies.
#include "undo_history_dialog.h"

#include "base/message_tables.h"
#include "document/chart_document.h"
#include "document/selection.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kinsheet {

namespace {
constexpr int kTimeElapsedSlot = 157;
constexpr int kOperationSlot = 158;
} // namespace

// The history and the tables are kept by reference because later clicks read them again, so both
// must outlive the dialog. The time is used only while the rows are built.
UndoHistoryDialog::UndoHistoryDialog(const UndoHistory &history, const MessageTables &tables,
                                     const QDateTime &now, QWidget *parent)
    : QDialog(parent)
    , m_history(history)
    , m_tables(tables)
{
    setObjectName(QStringLiteral("UndoHistoryForm"));
    setWindowTitle(QStringLiteral("Undo history"));
    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(QStringLiteral("Select the operation(s) to undo/redo"), this);
    prompt->setObjectName(QStringLiteral("PromptLabel"));
    layout->addWidget(prompt);

    // The rows are taken once, so the elapsed times shown stay as they were when the dialog was
    // built, while ChooseState asks the history itself each time.
    const std::vector<UndoHistoryRow> rows = UndoHistoryRows(history, now);
    m_grid = new QTableWidget(int(rows.size()), 3, this);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("#"), tables.UiText(kTimeElapsedSlot), tables.UiText(kOperationSlot)});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::MultiSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < int(rows.size()); ++r) {
        auto *index = new QTableWidgetItem(QString::number(rows[size_t(r)].State));
        // The state number is stored as data too, so the click handler and showChoice read an int
        // and depend neither on the displayed text nor on the row's position.
        index->setData(Qt::UserRole, rows[size_t(r)].State);
        m_grid->setItem(r, 0, index);
        m_grid->setItem(r, 1, new QTableWidgetItem(rows[size_t(r)].Elapsed));
        m_grid->setItem(r, 2, new QTableWidgetItem(rows[size_t(r)].Operation));
    }
    const QFontMetrics metrics = fontMetrics();
    m_grid->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("9999")) + 8);
    m_grid->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("Time elapsed99")) + 8);
    layout->addWidget(m_grid);
    // A click selects the run it implies rather than toggling a single row.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        ChooseState(m_grid->item(row, 0)->data(Qt::UserRole).toInt());
    });

    auto *buttons = new QDialogButtonBox(this);
    // The button starts without a caption; showChoice gives it one that fits the chosen run.
    m_action = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));
    QPushButton *help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("help"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_help, TopicUndoHistory); });
    layout->addWidget(buttons);

    // This has to follow the building of the grid and the buttons, since showChoice uses m_grid,
    // the items of its first column and m_action.
    m_choice = InitialUndoHistoryChoice(history);
    showChoice();
}

void UndoHistoryDialog::ChooseState(int state)
{
    m_choice = ChooseUndoHistoryRun(m_history, state);
    showChoice();
}

void UndoHistoryDialog::showChoice()
{
    // In MultiSelection mode selectRow builds on what is already selected, so the rows of the
    // previous run have to go first.
    m_grid->clearSelection();
    int shown = -1;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const int state = m_grid->item(r, 0)->data(Qt::UserRole).toInt();
        if (state >= m_choice.FirstState && state <= m_choice.LastState) {
            m_grid->selectRow(r);
            // The first matching row is the one to scroll to, unless the live state lies in the
            // run. With rows 5, 4, 3, a run of 3 to 5 and current state 4, shown goes from row 0
            // to row 1 and stays there.
            if (shown < 0 || state == m_history.Current())
                shown = r;
        }
    }
    if (shown >= 0)
        m_grid->scrollToItem(m_grid->item(shown, 0));
    m_action->setText(UndoHistoryButtonText(m_choice, m_tables));
}

bool ApplyUndoHistoryChoice(ChartDocument &doc, Selection *selection,
                            const UndoHistoryChoice &choice)
{
    // The selection is emptied before the switch, so it keeps no element of the state being left.
    // A null selection is skipped.
    if (selection)
        selection->DeselectAll();
    return doc.History().MakeLive(choice.TargetState(), doc.NextElementId);
}

} // namespace kinsheet
