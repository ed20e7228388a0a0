// A paste follows the mouse as outlines until a click drops it. Whatever else happens meanwhile
// (another chart opened, New, Undo, a jump in the history, a second paste, another tool, a
// dropped chart), no pointer into the old chart survives: a later move and click are safe and no
// element is left hidden.
#include "editor_window.h"

#include "document/chart_file.h"
#include "document/chart_text.h"
#include "document/joins.h"
#include "editor/clipboard/undo_commands.h"
#include "editor/clipboard/undo_history_dialog.h"
#include "editor/editor_test_support.h"
#include "editor/view/drawing_view.h"
#include "support/test_support.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

QString SaveSample(const QTemporaryDir &dir, const QString &name, int boxes)
{
    test::TestEnv t;
    ChartDocument doc;
    for (int i = 0; i < boxes; ++i)
        test::AddBox(doc, 40 + 240 * i, 40, 200, 100);
    test::AddText(doc, QStringLiteral("Anna Hoff"), 60, 60);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(SaveChart(path, doc, t.env));
    return path;
}

struct PasteWindow
{
    QTemporaryDir dir;
    QString first = SaveSample(dir, QStringLiteral("first.ksc"), 1);
    QString second = SaveSample(dir, QStringLiteral("second.ksc"), 3);
    test::ScriptedPresenter presenter;
    std::unique_ptr<EditorWindow> editor;

    bool start()
    {
        editor = std::make_unique<EditorWindow>(test::FoldersIn(dir), QStringList {first});
        TMainForm &form = editor->Form();
        form.SetPresenter(&presenter);
        form.Hooks().AskOpenChartFile = [this](const QString &) { return second; };
        return test::ShowAndStart(form, QSize(800, 600));
    }
    TMainForm &form() { return editor->Form(); }
    DrawingView &view() { return *editor->View(); }

    // Copies the whole chart and pastes it: the paste waits for its click.
    void copyAndPaste()
    {
        form().Action(Command::SelectAll)->trigger();
        form().Action(Command::Copy)->trigger();
        form().Action(Command::Paste)->trigger();
    }
    bool everythingVisible() const
    {
        bool visible = true;
        ForEachElement(editor->Form().Document().Elements(),
                       [&](const TChartElement &e) { visible = visible && e.Visible; });
        return visible;
    }
};

struct Interruption
{
    const char *name;
    std::function<void(PasteWindow &)> act;
};

class PendingPasteTest : public testing::TestWithParam<Interruption>
{
};

TEST_P(PendingPasteTest, LeavesNoPointerIntoTheChartBehind)
{
    PasteWindow w;
    ASSERT_TRUE(w.start());
    w.copyAndPaste();
    ASSERT_TRUE(w.editor->Pasting());
    QTest::mouseMove(&w.view(), QPoint(300, 300));

    w.presenter.answers = {ResultNo, ResultNo}; // not saving the pasted chart
    GetParam().act(w);

    // A paste was either dropped or taken back, never left hanging over freed elements.
    for (const QPoint p : {QPoint(320, 320), QPoint(100, 90), QPoint(420, 80)}) {
        QTest::mouseMove(&w.view(), p);
        QTest::mouseClick(&w.view(), Qt::LeftButton, {}, p);
    }
    EXPECT_FALSE(w.editor->Pasting() && GetParam().name != std::string("SecondPaste"));
    EXPECT_TRUE(w.everythingVisible()) << "no pasted element stays hidden";
    for (int h = 1; h <= 6; ++h) {
        if (w.view().handle(h).visible) {
            EXPECT_EQ(w.form().SelectionState().SelectedTopLevel().size(), 1u)
                << "handles show only for a single selection";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, PendingPasteTest,
    testing::Values(
        Interruption {"Open", [](PasteWindow &w) { w.form().Action(Command::Open)->trigger(); }},
        Interruption {"New", [](PasteWindow &w) { w.form().Action(Command::New)->trigger(); }},
        Interruption {"RecentFile", [](PasteWindow &w) { w.form().OpenRecentFile(0); }},
        Interruption {"Undo", [](PasteWindow &w) { w.form().Action(Command::Undo)->trigger(); }},
        Interruption {"HistoryJump",
                      [](PasteWindow &w) {
                          // Straight to the history, past every command: the history
                          // itself tells the paste to let go.
                          UndoHistoryChoice choice;
                          choice.FirstState = choice.LastState = 1;
                          ApplyUndoHistoryChoice(w.form().Document(), &w.form().SelectionState(),
                                                 choice);
                      }},
        Interruption {"Reset", [](PasteWindow &w) { w.form().Document().Clear(ChartSettings()); }},
        Interruption {"SecondPaste",
                      [](PasteWindow &w) { w.form().Action(Command::Paste)->trigger(); }},
        Interruption {"OtherTool",
                      [](PasteWindow &w) { w.form().Action(Command::ToolLine)->trigger(); }},
        Interruption {
            "DroppedChart",
            [](PasteWindow &w) { w.form().HandleDroppedFiles({w.second}, QPoint(10, 10)); }}),
    [](const testing::TestParamInfo<Interruption> &info) { return std::string(info.param.name); });

TEST(PendingPaste, FollowsTheMouseAsOutlinesAndOneClickDropsIt)
{
    PasteWindow w;
    ASSERT_TRUE(w.start());
    w.form().Action(Command::ToolPointer)->trigger();
    // The grid is off so that the pasted box lands exactly under the mouse.
    Preferences prefs = w.form().CurrentOptions().Prefs;
    prefs.GridOn = false;
    w.view().setPreferences(prefs);
    w.copyAndPaste();
    ASSERT_TRUE(w.editor->Pasting());
    ASSERT_EQ(w.form().Document().Elements().size(), 4u);
    TChartElement &box = *w.form().Document().Elements()[2];
    EXPECT_TRUE(w.view().outlinesShown()) << "the paste shows as outlines";
    EXPECT_FALSE(w.view().handle(1).visible) << "no handles while it moves";

    // The paste is held by the middle of its first element and follows the mouse.
    const QPoint grab
        = w.view().toScreen({box.GetLeft() + box.Width / 2, box.GetTop() + box.Height / 2});
    const QPoint drop = grab + QPoint(120, 90);
    const TPoint before {box.Left, box.Top};
    QTest::mouseMove(&w.view(), drop);
    ASSERT_TRUE(box.Outline);
    EXPECT_EQ(box.Outline->Pending.Left, before.x + 120) << "its outline follows";
    EXPECT_EQ(box.Outline->Pending.Top, before.y + 90);
    EXPECT_EQ(box.Left, before.x) << "the element waits for the drop";

    QTest::mouseClick(&w.view(), Qt::LeftButton, {}, drop);
    EXPECT_FALSE(w.editor->Pasting()) << "the first click drops the paste";
    EXPECT_TRUE(w.everythingVisible());
    EXPECT_FALSE(w.view().outlinesShown());
    EXPECT_EQ(box.Left, before.x + 120) << "dropped where the mouse let go";
    EXPECT_EQ(box.Top, before.y + 90);
    // The dropped copy is drawn at once: the bitmap shows the box's border where it landed.
    QTest::qWait(30);
    const QImage shown = w.view().grab().toImage();
    const QPoint corner = w.view().toScreen({box.GetLeft(), box.GetTop() + box.Height / 2});
    EXPECT_LT(qGray(shown.pixel(corner)), 128) << "the pasted box is drawn";
}

TEST(PendingPaste, EscapeTakesADropBackWithoutARedoStep)
{
    PasteWindow w;
    ASSERT_TRUE(w.start());
    w.copyAndPaste();
    QTest::keyClick(&w.view(), Qt::Key_Escape);
    EXPECT_FALSE(w.editor->Pasting());
    EXPECT_EQ(w.form().Document().Elements().size(), 2u);
    EXPECT_FALSE(w.form().Action(Command::Redo)->isEnabled());
    EXPECT_TRUE(w.everythingVisible());
}

} // namespace
