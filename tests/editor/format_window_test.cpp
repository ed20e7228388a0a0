// The Format menu in the assembled window: each command is one undo step under its word, the
// check marks follow the selection, Repeat format carries the last command's word, and the
// dialogs' choices reach the chart.
#include "editor_window.h"

#include "document/chart_file.h"
#include "editor/clipboard/kinsheet_edit.h"
#include "editor/commands/ui/font_dialog.h"
#include "editor/commands/ui/line_style_dialog.h"
#include "editor/commands/ui/text_rotation_dialog.h"
#include "editor/editor_test_support.h"
#include "editor/view/drawing_view.h"
#include "settings/options.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// A box at 40,40 and a text at 300,60.
QString SaveBoxAndText(const QTemporaryDir &dir)
{
    test::TestEnv t;
    ChartDocument doc;
    // The order of the two Add calls fixes the element indexes: the fixture's box() reads element
    // 0 and text() reads element 1.
    test::AddBox(doc, 40, 40, 200, 100);
    test::AddText(doc, QStringLiteral("Anna Hoff"), 300, 60);
    const QString path = dir.filePath(QStringLiteral("format.ksc"));
    EXPECT_TRUE(SaveChart(path, doc, t.env));
    return path;
}

// Answers the next modal dialog of the type with the given steps, then presses its OK.
template<typename Dialog> void AnswerNextDialog(std::function<void(Dialog &)> steps, bool *answered)
{
    // The trigger that opens a modal dialog returns only once the dialog is closed, so the answer
    // is set up beforehand. The timer fires inside the dialog's own event loop and looks every 10
    // ms for an active modal widget of the wanted type. The lambda copies its captures because
    // this function has long returned by then.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, steps, answered] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the steps run, so that an event loop started by them cannot answer twice.
        // The timer is deleted later because its own signal is still being handled here.
        poll->stop();
        poll->deleteLater();
        steps(*dialog);
        *answered = true;
        // Steps that closed the dialog themselves have already decided its result, so OK is
        // pressed only while it is still open.
        if (dialog->isVisible()) {
            auto *box = dialog->template findChild<QDialogButtonBox *>();
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }
    });
    poll->start(10);
}

class FormatWindow : public testing::Test
{
protected:
    QTemporaryDir dir;
    test::ScriptedPresenter presenter;
    // Declared last and so destroyed first, while the presenter it was given and the folder of its
    // chart still exist.
    std::unique_ptr<EditorWindow> editor;

    void SetUp() override
    {
        // The chart is written first and its path handed over like a command line argument, so the
        // window starts with the box and the text in it.
        editor = std::make_unique<EditorWindow>(test::FoldersIn(dir),
                                                QStringList {SaveBoxAndText(dir)});
        form().SetPresenter(&presenter);
        // A failure here is fatal in SetUp, so the test body does not run against a window that
        // never started.
        ASSERT_TRUE(test::ShowAndStart(form(), QSize(900, 700)));
    }
    TMainForm &form() { return editor->Form(); }
    // Looked up afresh at each call, so the reference follows the document's present list of
    // elements. The cast is unchecked and relies on the order of SaveBoxAndText.
    TChartShape &box() { return static_cast<TChartShape &>(*form().Document().Elements()[0]); }
    TChartText &text() { return static_cast<TChartText &>(*form().Document().Elements()[1]); }
    QString undoWord() const { return editor->Form().Document().History().UndoWord(); }
    QAction *action(Command c) { return form().Action(c); }
    // Leaves exactly the given element selected, or nothing for null. UpdateCommands has to
    // follow, because the tests read the enabled and checked states of the actions straight
    // afterwards.
    void select(TChartElement *element)
    {
        form().SelectionState().DeselectAll();
        if (element)
            element->Select(form().Context(), true);
        form().UpdateCommands();
    }
};

TEST_F(FormatWindow, WordWrapAndPatternAreUndoStepsAndTheirChecksFollowTheSelection)
{
    select(&text());
    // No format command has run yet, so there is nothing to repeat even with a text selected.
    EXPECT_FALSE(action(Command::RepeatFormat)->isEnabled());
    ASSERT_TRUE(action(Command::WordWrap)->isEnabled());
    EXPECT_FALSE(action(Command::WordWrap)->isChecked());
    action(Command::WordWrap)->trigger();
    EXPECT_TRUE(text().WordWrap);
    EXPECT_EQ(undoWord(), QStringLiteral("wrap"));
    EXPECT_TRUE(action(Command::WordWrap)->isChecked());
    EXPECT_TRUE(form().Modified());
    EXPECT_TRUE(action(Command::RepeatFormat)->isEnabled());
    // The caption is built from the word of the last format step: "wrap" gives "&Repeat wrap", and
    // after the pattern below it becomes "&Repeat pattern".
    EXPECT_EQ(action(Command::RepeatFormat)->text(), QStringLiteral("&Repeat wrap"));

    select(&box());
    EXPECT_TRUE(action(Command::PatternSolid)->isChecked());
    action(Command::PatternCross)->trigger();
    EXPECT_EQ(box().Brush.Style, BrushCross);
    EXPECT_EQ(undoWord(), QStringLiteral("pattern"));
    EXPECT_TRUE(action(Command::PatternCross)->isChecked());
    EXPECT_FALSE(action(Command::PatternSolid)->isChecked());
    EXPECT_EQ(action(Command::RepeatFormat)->text(), QStringLiteral("&Repeat pattern"));

    action(Command::Undo)->trigger();
    EXPECT_EQ(box().Brush.Style, BrushSolid);
    // Selected again after the undo so that the check marks are worked out from the restored
    // brush.
    select(&box());
    EXPECT_TRUE(action(Command::PatternSolid)->isChecked());

    // With nothing selected the pattern becomes the default for new elements, with no undo step.
    select(nullptr);
    // Only the pattern was undone, so the history need not be empty here. The word is compared
    // with its earlier value and not with an empty string.
    const QString before = undoWord();
    action(Command::PatternHorizontal)->trigger();
    // The option keeps the pattern as a plain number, unlike the BrushCross and BrushSolid values
    // of a shape. The horizontal pattern is 5.
    EXPECT_EQ(form().CurrentOptions().Graphics.BrushStyle, 5);
    EXPECT_EQ(undoWord(), before);
    EXPECT_TRUE(action(Command::PatternHorizontal)->isChecked());
    // Formats were applied earlier, but without a selection Repeat format has nothing to act on.
    EXPECT_FALSE(action(Command::RepeatFormat)->isEnabled());
}

TEST_F(FormatWindow, DialogChoicesReachTheSelection)
{
    select(&text());
    bool answered = false;
    AnswerNextDialog<TextRotationDialog>(
        [](TextRotationDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Text rotation"));
            // Widget coordinates grow downwards, so 40 pixels below the centre points straight
            // down. That is 270 degrees counted anticlockwise from the right, and the text stores
            // it in tenths of a degree: 2700.
            QTest::mouseClick(d.Dial(), Qt::LeftButton, {},
                              d.Dial()->rect().center() + QPoint(0, 40));
        },
        &answered);
    action(Command::TextRotation)->trigger();
    ASSERT_TRUE(answered);
    EXPECT_EQ(text().Rotation, 2700);
    EXPECT_EQ(undoWord(), QStringLiteral("rotate"));

    answered = false;
    // Entry 2 of the style box is bold; the last test picks entry 1 for italic. The name is left
    // alone, so Arial must come through the dialog unchanged.
    AnswerNextDialog<FontDialog>([](FontDialog &d) { d.StyleBox()->setCurrentIndex(2); },
                                 &answered);
    action(Command::Font)->trigger();
    ASSERT_TRUE(answered);
    EXPECT_EQ(text().Font.Style, FontBold);
    EXPECT_EQ(text().Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(undoWord(), QStringLiteral("font"));

    select(&box());
    answered = false;
    AnswerNextDialog<LineStyleDialog>(
        [](LineStyleDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Selection line style"));
            d.StyleList()->setCurrentRow(1); // Dash
            d.WidthBox()->setValue(3);
        },
        &answered);
    action(Command::LineStyle)->trigger();
    ASSERT_TRUE(answered);
    EXPECT_EQ(box().Pen.PenStyle, PenDash);
    EXPECT_EQ(box().Pen.PenWidth, 3);
    EXPECT_EQ(undoWord(), QStringLiteral("style"));

    // Repeat format (F4) gives the text the same line style.
    select(&text());
    // The dash chosen for the box is applied to the text without a dialog. The step has its own
    // word, "format", and not the "style" of the command it repeats.
    action(Command::RepeatFormat)->trigger();
    EXPECT_EQ(text().Pen.PenStyle, PenDash);
    EXPECT_EQ(undoWord(), QStringLiteral("format"));
}

TEST_F(FormatWindow, NewTextTakesTheDefaultAlignmentAndTheEditorTakesTheCommands)
{
    select(nullptr);
    // With nothing selected the command sets the default alignment, which the new text below has
    // to start with.
    action(Command::AlignTextCentre)->trigger();
    EXPECT_EQ(form().CurrentOptions().Graphics.Alignment, 2);
    EXPECT_TRUE(action(Command::AlignTextCentre)->isChecked());
    EXPECT_FALSE(action(Command::AlignTextRight)->isChecked());

    DrawingView &view = *editor->View();
    action(Command::ToolText)->trigger();
    // The point is given in chart coordinates and converted for the click. It lies clear of the
    // box and the text, so the tool starts a new text there.
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.toScreen({400, 450}));
    auto *edit = view.findChild<TKinsheetEdit *>();
    ASSERT_TRUE(edit && edit->isEditing());
    EXPECT_EQ(edit->Alignment(), TChartText::AlignCentre);
    QTest::keyClicks(edit, QStringLiteral("Hi"));
    // While the editor is open the alignment command changes the edited text, not the default.
    action(Command::AlignTextRight)->trigger();
    EXPECT_EQ(edit->Alignment(), TChartText::AlignRight);
    EXPECT_EQ(form().CurrentOptions().Graphics.Alignment, 2);
    EXPECT_TRUE(action(Command::AlignTextRight)->isChecked());
    bool answered = false;
    AnswerNextDialog<FontDialog>([](FontDialog &d) { d.StyleBox()->setCurrentIndex(1); },
                                 &answered);
    action(Command::Font)->trigger();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(edit->FontChanged());
    EXPECT_EQ(form().CurrentOptions().TextFont.Style, 0);
    // Return ends the editing and puts the new text at the end of the element list, where back()
    // finds it.
    QTest::keyClick(edit, Qt::Key_Return);
    const auto &made = static_cast<const TChartText &>(*form().Document().Elements().back());
    ASSERT_EQ(made.Text, QStringLiteral("Hi"));
    EXPECT_EQ(made.Alignment, TChartText::AlignRight);
    // The italic was chosen while editing, so it belongs to this text alone; the default style was
    // still 0 after the dialog.
    EXPECT_EQ(made.Font.Style, FontItalic);
}

} // namespace
