// The arrange commands in the assembled window: chosen from the menu or by their keys, each is
// one step that the Undo item names.
#include "editor_window.h"

#include "document/chart_file.h"
#include "document/chart_text.h"
#include "document/selection.h"
#include "editor/clipboard/kinsheet_edit.h"
#include "editor/editor_test_support.h"
#include "editor/view/drawing_view.h"
#include "support/test_support.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// The editor is declared last and so is destroyed first, while the presenter it was given and the
// folder holding its chart still exist.
class ArrangeWindow : public testing::Test
{
protected:
    QTemporaryDir dir;
    test::ScriptedPresenter presenter;
    std::unique_ptr<EditorWindow> editor;

    void SetUp() override
    {
        // A box at 40,40 (200 x 100) and a text at 300,60.
        test::TestEnv t;
        ChartDocument doc;
        test::AddBox(doc, 40, 40, 200, 100);
        test::AddText(doc, QStringLiteral("Anna Hoff"), 300, 60);
        const QString path = dir.filePath(QStringLiteral("arrange.ksc"));
        // The chart reaches the window through a real file, so the tests work on elements that
        // were loaded and the history starts without a step.
        ASSERT_TRUE(SaveChart(path, doc, t.env));
        editor = std::make_unique<EditorWindow>(test::FoldersIn(dir), QStringList {path});
        form().SetPresenter(&presenter);
        ASSERT_TRUE(test::ShowAndStart(form(), QSize(900, 700)));
    }
    TMainForm &form() { return editor->Form(); }
    DrawingView &view() { return *editor->View(); }
    // Index 0 is the box and 1 the text until something is deleted. The element is looked up at
    // each call, so after Undo a test reads the one then in the chart.
    TChartElement &element(size_t i) { return *form().Document().Elements()[i]; }
    // Turns chart coordinates into the view's own, which the simulated mouse needs.
    QPoint at(qint32 x, qint32 y) { return view().toScreen({x, y}); }
    QString undoCaption() const { return editor->Form().Action(Command::Undo)->text(); }
};

TEST_F(ArrangeWindow, AlignLeftFromTheMenuMovesTheSecondSelectedAndUndoesInOneStep)
{
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at(100, 90));
    // Shift adds the text to the selection. The box, clicked first, stays the reference, so the
    // text moves from 300 to its left edge at 40.
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::ShiftModifier, at(310, 65));
    ASSERT_EQ(form().SelectionState().SelectedTopLevel().size(), 2u);
    ASSERT_TRUE(form().Action(Command::AlignLeft)->isEnabled());
    // Spacing two elements would leave both where they are, so the command is off until more are
    // selected.
    EXPECT_FALSE(form().Action(Command::SpaceHorizontal)->isEnabled());

    form().Action(Command::AlignLeft)->trigger();
    EXPECT_EQ(element(0).Left, 40);
    EXPECT_EQ(element(1).Left, 40);
    EXPECT_EQ(undoCaption(), QStringLiteral("Und&o align"));
    EXPECT_TRUE(form().Modified());

    form().Action(Command::Undo)->trigger();
    EXPECT_EQ(element(1).Left, 300);
    // One undo empties the history again, which shows that the command took exactly one step.
    EXPECT_FALSE(form().Action(Command::Undo)->isEnabled());
}

TEST_F(ArrangeWindow, TheDeleteKeyDeletesTheSelectionButInTheEditorOnlyACharacter)
{
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at(100, 90));
    QTest::keyClick(&view(), Qt::Key_Delete);
    ASSERT_EQ(form().Document().Elements().size(), 1u);
    EXPECT_EQ(undoCaption(), QStringLiteral("Und&o delete"));
    EXPECT_EQ(form().Document().History().Live().Details, QStringLiteral("rectangle"));
    EXPECT_TRUE(form().SelectionState().isEmpty());

    // With the box gone the text has moved up to index 0, which makes this cast valid.
    auto &text = static_cast<TChartText &>(element(0));
    QTest::mouseDClick(&view(), Qt::LeftButton, {}, at(text.Left + 3, text.Top + 5));
    auto *edit = view().findChild<TKinsheetEdit *>();
    ASSERT_TRUE(edit && edit->isEditing());
    // The double click puts the cursor somewhere in the text. From the start, Delete must take the
    // "A".
    edit->moveCursor(QTextCursor::Start);
    // The same action that removes elements goes to the open text editor here, so the chart keeps
    // its one element.
    form().Action(Command::Delete)->trigger();
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("nna Hoff"));
    EXPECT_EQ(form().Document().Elements().size(), 1u);
}

} // namespace
