// The page tools in the window: the page breaks display with the Select pages tool it governs,
// "Page select" from printing and PDF export, and Scale to fit with its undo step.
#include "editor/messages/error_help_form.h"
#include "editor/view/drawing_view.h"
#include "editor_window.h"

#include "document/chart_file.h"
#include "editor/editor_test_support.h"
#include "output/page_grid.h"
#include "output/ui/scale_to_fit_dialog.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Charts are built in memory, saved to a temporary folder and opened by a complete editor window,
// which the tests then drive through its menu actions. Drawing is judged by counting pure red
// pixels in the view's bitmap, page selection by the document's settings, and scaling by comparing
// the chart's written bytes. The page breaks display comes before the Select pages tool: the tool
// is enabled only while the breaks are shown, so tests set the display first.
QString SavedChart(const QTemporaryDir &dir, const std::function<void(ChartDocument &)> &build)
{
    test::TestEnv t;
    ChartDocument doc;
    build(doc);
    const QString path = dir.filePath(QStringLiteral("chart.ksc"));
    EXPECT_TRUE(SaveChart(path, doc, t.env));
    return path;
}

QString EveryClassChart(const QTemporaryDir &dir)
{
    return SavedChart(dir, [](ChartDocument &doc) { test::BuildEveryClass(doc); });
}

// Black on white: no red of its own.
QString BoxChart(const QTemporaryDir &dir)
{
    // The box and text are drawn without red, so a count above zero can only come from the page
    // display.
    return SavedChart(dir, [](ChartDocument &doc) {
        test::AddBox(doc, 40, 40, 200, 100);
        test::AddText(doc, QStringLiteral("Anna Hoff"), 60, 60);
    });
}

// Pure red pixels of the view's bitmap after a paint: the page breaks and the selected pages.
int RedPixels(DrawingView &view)
{
    // Grabbing forces a paint, which brings the bitmap up to date; the grabbed picture itself is
    // not used.
    view.grab();
    const QImage &image = view.bitmap();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y) == QColor(255, 0, 0);
    return red;
}

using test::AnswerDialog;

class PageToolsWindowTest : public ::testing::Test
{
protected:
    // Each start uses the same folders, so a second window finds the preferences the first one
    // left there.
    void start(QStringList arguments = {})
    {
        editor = std::make_unique<EditorWindow>(test::FoldersIn(dir), std::move(arguments));
        ASSERT_TRUE(test::ShowAndStart(Form(), QSize(800, 600)));
        ASSERT_NE(editor->View(), nullptr);
    }
    TMainForm &Form() { return editor->Form(); }
    QAction *action(Command c) { return Form().Action(c); }

    // Declared before the editor, so the window is destroyed before its folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<EditorWindow> editor;
};

} // namespace

TEST_F(PageToolsWindowTest, PageBreaksAreDrawnAndGovernTheSelectPagesTool)
{
    start({BoxChart(dir)});
    DrawingView &view = *editor->View();
    EXPECT_FALSE(action(Command::DisplayPageBreaks)->isChecked());
    EXPECT_FALSE(action(Command::ToolSelectPages)->isEnabled());
    EXPECT_EQ(RedPixels(view), 0);

    action(Command::DisplayPageBreaks)->trigger();
    EXPECT_TRUE(Form().CurrentOptions().Prefs.PageBreaks);
    EXPECT_TRUE(action(Command::ToolSelectPages)->isEnabled());
    // Kept as the baseline: the outline of a selected page must add red pixels to those of the
    // breaks.
    const int breaks = RedPixels(view);
    EXPECT_GT(breaks, 100);
    // The selected pages are outlined over the breaks.
    SetSelectedPages(Form().Document().Settings, {0, 0, 0, 0});
    // The page was selected straight in the settings, past any command, so the redraw has to be
    // asked for here.
    Form().InvalidateDrawingArea();
    EXPECT_GT(RedPixels(view), breaks);

    action(Command::ToolSelectPages)->trigger();
    EXPECT_EQ(Form().CurrentTool(), 7);
    action(Command::DisplayPageBreaks)->trigger();
    // Hiding the breaks while their tool is active also puts that tool away, falling back to tool
    // 0.
    EXPECT_EQ(Form().CurrentTool(), 0);
    EXPECT_FALSE(action(Command::ToolSelectPages)->isEnabled());
    // Nothing here deselected the page, so this also shows that its outline disappears along with
    // the breaks.
    EXPECT_EQ(RedPixels(view), 0);

    // Turning the display off leaves another tool alone.
    action(Command::DisplayPageBreaks)->trigger();
    action(Command::ToolRectangle)->trigger();
    action(Command::DisplayPageBreaks)->trigger();
    EXPECT_EQ(Form().CurrentTool(), ToolNumber(Command::ToolRectangle));
}

TEST_F(PageToolsWindowTest, ThePageBreaksDisplayIsKeptWithThePreferences)
{
    start();
    action(Command::DisplayPageBreaks)->trigger();
    // Closed and destroyed before the second start, so that the setting can only come from what
    // was stored.
    Form().close();
    editor.reset();

    start();
    EXPECT_TRUE(action(Command::DisplayPageBreaks)->isChecked());
    EXPECT_TRUE(action(Command::ToolSelectPages)->isEnabled());
    EXPECT_GT(RedPixels(*editor->View()), 0);
}

TEST_F(PageToolsWindowTest, PageSelectFromPrintOrPdfShowsThePagesToSelect)
{
    start({BoxChart(dir)});
    for (Command command : {Command::Print, Command::ExportPdf}) {
        SCOPED_TRACE(int(command));
        // The second pass inherits the display and tool that the first one switched on. The action
        // toggles, so it is triggered only when checked.
        if (action(Command::DisplayPageBreaks)->isChecked())
            action(Command::DisplayPageBreaks)->trigger();
        action(Command::ToolPointer)->trigger();
        // With no page selected, the command has nothing to output and brings up the message
        // instead.
        ASSERT_TRUE(SelectedPages(Form().Document().Settings).isEmpty());

        // The first function opens the message and the second answers it while it is open; the
        // result tells whether the message appeared at all.
        const bool answered = AnswerDialog<TErrorHelpForm>(
            [this, command] { action(command)->trigger(); },
            [](TErrorHelpForm &message) {
                auto *pageSelect = message.findChild<QPushButton *>(QStringLiteral("ActionButton"));
                ASSERT_NE(pageSelect, nullptr);
                EXPECT_EQ(pageSelect->text(), QStringLiteral("Page select"));
                QTest::mouseClick(pageSelect, Qt::LeftButton);
            });
        EXPECT_TRUE(answered);
        EXPECT_TRUE(action(Command::DisplayPageBreaks)->isChecked());
        EXPECT_EQ(Form().CurrentTool(), ToolNumber(Command::ToolSelectPages));
        EXPECT_TRUE(action(Command::ToolSelectPages)->isChecked());
        // The pages are the user's to choose.
        EXPECT_TRUE(SelectedPages(Form().Document().Settings).isEmpty());
    }
}

TEST_F(PageToolsWindowTest, ScaleToFitScalesTheChartAndUndoRestoresIt)
{
    start({EveryClassChart(dir)});
    test::TestEnv t;
    // The written bytes stand for the whole chart, so the comparison after Undo covers all that is
    // saved, not just the first element's width.
    const QByteArray before = test::WriteChart(Form().Document(), t);
    const TChartElement &first = *Form().Document().Elements().front();
    // Kept as a number, since the element's own edges change with the scaling.
    const qint32 width = first.GetRight() - first.GetLeft();

    const bool answered
        = AnswerDialog<ScaleToFitDialog>([this] { action(Command::ScaleToFit)->trigger(); },
                                         [](ScaleToFitDialog &dialog) {
                                             ScaleToFitOptions half;
                                             half.ScaleMode = ScaleToFitOptions::ScaleTo;
                                             half.Percent = 50;
                                             dialog.setOptions(half);
                                             dialog.accept();
                                         });
    ASSERT_TRUE(answered);
    EXPECT_TRUE(Form().Modified());
    const TChartElement &scaled = *Form().Document().Elements().front();
    // Edges are whole numbers, so halving may be off by one through rounding.
    EXPECT_NEAR(scaled.GetRight() - scaled.GetLeft(), width / 2.0, 1);
    EXPECT_NE(test::WriteChart(Form().Document(), t), before);
    EXPECT_EQ(Form().Document().History().UndoWord(), QStringLiteral("scale"));

    action(Command::Undo)->trigger();
    // Undo must give back the exact bytes; scaling up by two again could not undo the rounding.
    EXPECT_EQ(test::WriteChart(Form().Document(), t), before);
}
