// The captions and availability of Undo, Redo and Undo history, and the history dialog's runs.
#include "editor/clipboard/undo_commands.h"
#include "editor/clipboard/undo_history_dialog.h"

#include "support/test_support.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Follows the undo history from the Undo and Redo captions and enabled flags, through the texts of
// a history row, to the run of steps that a click in the history dialog selects and applies. The
// command tests build their own document; the history tests share a fixture with two steps left to
// undo and two to redo. State 0 is the start and state n is the result of step n. The message ids
// lead to the action words in the expected texts, such as 64 to move.
constexpr int kMove = 64, kDelete = 67, kPaste = 72, kFont = 70;

TEST(UndoCommandsTest, CaptionsNameTheStepThatUndoAndRedoWouldTake)
{
    MessageTables tables;
    ChartDocument doc;
    Selection selection;
    // The steps share one document and run in order, so an expectation depends on the acts before
    // it. After a move and a paste, one undo leaves the move to undo and the paste to redo; a
    // second leaves just the move to redo, and the delete snapshot then discards that.
    struct Step
    {
        const char *name;
        std::function<void()> act;
        const char *undoMenu, *undoHint, *redoMenu, *redoHint;
        bool undo, redo;
    } steps[] = {
        {"new chart", [] {}, "Und&o ", "Undo ", "&Redo ", "Redo ", false, false},
        {"after a move", [&] { doc.TakeSnapshot(tables, kMove, {}); }, "Und&o move", "Undo move",
         "&Redo ", "Redo ", true, false},
        {"after a paste", [&] { doc.TakeSnapshot(tables, kPaste, {}); }, "Und&o paste",
         "Undo paste", "&Redo ", "Redo ", true, false},
        {"one undo", [&] { doc.Undo(&selection); }, "Und&o move", "Undo move", "&Redo paste",
         "Redo paste", true, true},
        {"back to the start", [&] { doc.Undo(&selection); }, "Und&o ", "Undo ", "&Redo move",
         "Redo move", false, true},
        {"an edit drops the redo steps", [&] { doc.TakeSnapshot(tables, kDelete, {}); },
         "Und&o delete", "Undo delete", "&Redo ", "Redo ", true, false},
        {"undo turned off", [&] { doc.History().SetUndoLevels(0); }, "Und&o ", "Undo ", "&Redo ",
         "Redo ", false, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        const UndoCommandState state = UndoCommandsOf(doc.History(), tables);
        EXPECT_EQ(state.UndoMenu, QString::fromLatin1(s.undoMenu));
        EXPECT_EQ(state.UndoHint, QString::fromLatin1(s.undoHint));
        EXPECT_EQ(state.RedoMenu, QString::fromLatin1(s.redoMenu));
        EXPECT_EQ(state.RedoHint, QString::fromLatin1(s.redoHint));
        EXPECT_EQ(state.UndoEnabled, s.undo);
        EXPECT_EQ(state.RedoEnabled, s.redo);
        EXPECT_EQ(state.HistoryEnabled, s.undo || s.redo);
    }
}

TEST(UndoCommandsTest, OpenEditorUndoesItsOwnTyping)
{
    MessageTables tables;
    ChartDocument doc;
    // Gives the document a step it could undo. The results below must ignore it: with an editor
    // open the caption names no step, and UndoEnabled follows canUndo alone.
    doc.TakeSnapshot(tables, kMove, {});
    for (bool canUndo : {false, true}) {
        const UndoCommandState state = UndoCommandsOf(doc.History(), tables, true, canUndo);
        EXPECT_EQ(state.UndoMenu, QStringLiteral("Und&o "));
        EXPECT_EQ(state.UndoEnabled, canUndo);
        EXPECT_FALSE(state.RedoEnabled);
        EXPECT_FALSE(state.HistoryEnabled);
    }
}

TEST(UndoHistoryTextTest, ElapsedAndOperation)
{
    // 3600 seconds still shows as minutes and seconds, so the minutes can reach 60; one second
    // more gives the fixed text. A negative span counts as zero.
    const std::pair<qint64, const char *> elapsed[]
        = {{0, "00:00"}, {65, "01:05"}, {3600, "60:00"}, {3601, "> 1 hr"}, {-5, "00:00"}};
    for (const auto &[seconds, text] : elapsed)
        EXPECT_EQ(ElapsedText(seconds), QString::fromLatin1(text)) << seconds;

    // A text of 45 characters still fits whole. A longer one is cut to 45 with its dots: "Edit "
    // takes 5 and the dots 3, which leaves 37 for the details.
    const QString fortyFive(45, QLatin1Char('x'));
    const struct
    {
        QString action, details, expected;
    } operations[] = {
        {QStringLiteral("move"), QString(), QStringLiteral("Move")},
        {QStringLiteral("paste"), QStringLiteral("\"Anna\""), QStringLiteral("Paste \"Anna\"")},
        {fortyFive, QString(), QStringLiteral("X") + fortyFive.mid(1)},
        {QStringLiteral("edit"), fortyFive, QStringLiteral("Edit ") + fortyFive.left(37) + "..."},
    };
    for (const auto &o : operations)
        EXPECT_EQ(OperationText(o.action, o.details), o.expected) << o.action.toStdString();
}

class UndoHistoryTest : public ::testing::Test
{
protected:
    // Four steps, two of them undone: states 0..4, state 2 live.
    UndoHistoryTest()
    {
        for (int i = 0; i < 4; ++i) {
            AddBox(doc, 10 * i, 0, 5, 5);
            // i % 2 switches between 64 and 64 + 6 = 70, so states 1 to 4 read Move, Font, Move,
            // Font.
            doc.TakeSnapshot(tables, kMove + i % 2 * (kFont - kMove),
                             QStringLiteral("box %1").arg(i));
        }
        doc.Undo(&selection);
        doc.Undo(&selection);
    }
    MessageTables tables;
    ChartDocument doc;
    Selection selection;
};

TEST_F(UndoHistoryTest, RowsAreTheStatesNewestFirst)
{
    // Anchored to the recorded time of state 1, so that its row reads 01:15 however fast the test
    // runs.
    const QDateTime later = doc.History().States()[1]->Time.addSecs(75);
    const std::vector<UndoHistoryRow> rows = UndoHistoryRows(doc.History(), later);
    // State 0 gets no row because no step led to it: five states give four rows.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].State, 4);
    EXPECT_EQ(rows[3].State, 1);
    EXPECT_EQ(rows[3].Operation, QStringLiteral("Move box 0"));
    EXPECT_EQ(rows[2].Operation, QStringLiteral("Font box 1"));
    EXPECT_EQ(rows[3].Elapsed, QStringLiteral("01:15"));
}

TEST_F(UndoHistoryTest, AClickChoosesTheRunBetweenTheLiveStateAndTheRow)
{
    struct Case
    {
        int clicked;
        bool redo;
        int first, last, target;
        const char *button;
    } cases[] = {
        {4, true, 3, 4, 4, "Redo (2)"},
        {3, true, 3, 3, 3, "Redo (1)"},
        {2, false, 2, 2, 1, "Undo (1)"},
        {1, false, 1, 2, 0, "Undo (2)"},
    };
    // A redo run starts just after live state 2 and ends at the clicked state, its target. An undo
    // run covers the clicked state up to the live one and targets the state before it: clicking 1
    // undoes 2 and 1 and lands on 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicked);
        const UndoHistoryChoice choice = ChooseUndoHistoryRun(doc.History(), c.clicked);
        EXPECT_EQ(choice.Redo, c.redo);
        EXPECT_EQ(choice.FirstState, c.first);
        EXPECT_EQ(choice.LastState, c.last);
        EXPECT_EQ(choice.TargetState(), c.target);
        EXPECT_EQ(UndoHistoryButtonText(choice, tables), QString::fromLatin1(c.button));
    }
    const UndoHistoryChoice initial = InitialUndoHistoryChoice(doc.History());
    EXPECT_FALSE(initial.Redo);
    EXPECT_EQ(initial.FirstState, 2);
    EXPECT_EQ(UndoHistoryButtonText(initial, tables), QStringLiteral("Undo (1)"));
}

TEST_F(UndoHistoryTest, DialogClickAndOkMakeTheChosenStateLive)
{
    UndoHistoryDialog dialog(doc.History(), tables, QDateTime::currentDateTime());
    dialog.show();
    QTableWidget *grid = dialog.Grid();
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(dialog.ActionButton()->text(), QStringLiteral("Undo (1)"));
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);

    // The row of state 4 is the first; clicking it chooses both redo steps.
    const QRect firstRow = grid->visualItemRect(grid->item(0, 2));
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // table itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, firstRow.center());
    EXPECT_EQ(dialog.ActionButton()->text(), QStringLiteral("Redo (2)"));
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 2);

    ASSERT_TRUE(ApplyUndoHistoryChoice(doc, &selection, dialog.Choice()));
    EXPECT_EQ(doc.History().Current(), 4);
    EXPECT_EQ(doc.Elements().size(), 4u);
    EXPECT_FALSE(doc.History().RedoEnabled());

    // State 4 is live now, so choosing state 1 means undoing all four steps, with target 0.
    dialog.ChooseState(1);
    ASSERT_TRUE(ApplyUndoHistoryChoice(doc, &selection, dialog.Choice()));
    EXPECT_EQ(doc.History().Current(), 0);
    EXPECT_EQ(doc.NextElementId, 2); // as it was before the first step
}

} // namespace
