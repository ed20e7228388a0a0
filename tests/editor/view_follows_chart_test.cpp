// The screen shows the chart as it is: Undo and Redo draw at once, and the handles always belong
// to the selection of the chart now open.
#include "button_catalogue.h"
#include "editor_window.h"

#include "document/chart_file.h"
#include "editor/editor_test_support.h"
#include "editor/view/drawing_view.h"
#include "support/test_support.h"

#include <QAction>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>

using namespace kinsheet;

namespace {

// Together the boxes reach from 40,40 to 300 + 150 = 450 across and 200 + 80 = 280 down; the zoom
// to fit test checks these two corners.
QString SaveBoxes(const QTemporaryDir &dir, const QString &name)
{
    test::TestEnv t;
    ChartDocument doc;
    test::AddBox(doc, 40, 40, 200, 100);
    test::AddBox(doc, 300, 200, 150, 80);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(SaveChart(path, doc, t.env));
    return path;
}

// Counts the pixels darker than the middle grey. An empty chart must give 0, so the background has
// to stay at 128 or lighter.
int InkPixels(DrawingView &view)
{
    QTest::qWait(20); // the paint the change asked for
    const QImage image = view.grab(QRect(QPoint(0, 0), view.areaSize())).toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

bool AnyHandleShown(const DrawingView &view)
{
    for (int h = 1; h <= 6; ++h) {
        if (view.handle(h).visible)
            return true;
    }
    return false;
}

// The order of the members matters: the chart is saved into dir before the editor opens it, and
// the editor, declared last, is destroyed first, while the presenter it points to and the folder
// still exist.
struct BoxesWindow
{
    QTemporaryDir dir;
    QString chart = SaveBoxes(dir, QStringLiteral("boxes.ksc"));
    test::ScriptedPresenter presenter;
    EditorWindow editor {test::FoldersIn(dir), {chart}};

    bool start()
    {
        // The presenter and the file hook are set before the window is shown, so that questions
        // are answered by the script. Open gets the same chart file back each time.
        editor.Form().SetPresenter(&presenter);
        editor.Form().Hooks().AskOpenChartFile = [this](const QString &) { return chart; };
        return test::ShowAndStart(editor.Form(), QSize(800, 600));
    }
    DrawingView &view() { return *editor.View(); }
    TMainForm &form() { return editor.Form(); }
    void clickFirstBox()
    {
        // The point is 5 units inside the left edge of the first box, halfway down its height.
        QTest::mouseClick(&view(), Qt::LeftButton, {}, view().toScreen({45, 90}));
    }
};

TEST(ViewFollowsChart, UndoAndRedoRepaintAtOnce)
{
    BoxesWindow w;
    ASSERT_TRUE(w.start());
    const int drawn = InkPixels(w.view());
    // Without a visible drawing at the start, the comparisons with drawn below would prove
    // nothing.
    ASSERT_GT(drawn, 100);
    w.form().Action(Command::SelectAll)->trigger();
    w.form().Action(Command::Delete)->trigger();
    EXPECT_EQ(InkPixels(w.view()), 0) << "the deleted boxes are gone from the screen";

    QTest::keyClick(&w.form(), Qt::Key_Backspace, Qt::AltModifier); // Undo
    ASSERT_EQ(w.form().Document().Elements().size(), 2u);
    // The counts can be equal only if Undo keeps the scroll position and zoom and draws no
    // selection handles over the boxes.
    EXPECT_EQ(InkPixels(w.view()), drawn) << "Undo shows the boxes again without a zoom";
    w.form().Action(Command::Redo)->trigger();
    EXPECT_EQ(InkPixels(w.view()), 0) << "Redo takes them off the screen";
}

TEST(ViewFollowsChart, HandlesBelongToTheCurrentSelection)
{
    BoxesWindow w;
    ASSERT_TRUE(w.start());
    w.clickFirstBox();
    ASSERT_TRUE(AnyHandleShown(w.view()));
    w.form().Action(Command::Delete)->trigger();
    EXPECT_FALSE(AnyHandleShown(w.view())) << "a deleted element keeps no handles";

    w.form().Action(Command::Undo)->trigger();
    EXPECT_FALSE(AnyHandleShown(w.view())) << "Undo leaves nothing selected";

    w.clickFirstBox();
    ASSERT_TRUE(AnyHandleShown(w.view()));
    // The chart was changed by the deletion and Undo, so the answer No is ready should Open ask
    // about it.
    w.presenter.answers = {ResultNo};
    w.form().Action(Command::Open)->trigger();
    EXPECT_TRUE(w.form().SelectionState().SelectedTopLevel().empty());
    EXPECT_FALSE(AnyHandleShown(w.view())) << "the chart opened shows no handles of the old one";
}

TEST(ViewFollowsChart, OpenShowsTheChartAndZoomToFitShowsAllOfIt)
{
    BoxesWindow w;
    ASSERT_TRUE(w.start());
    w.view().setScrollOrigin({30000, 20000}); // far from the chart
    w.presenter.answers = {ResultNo};
    w.form().Action(Command::Open)->trigger();
    // The first box begins at 40,40, so an origin of 20,20 leaves a margin of 20 units before it.
    EXPECT_EQ(w.view().scrollOrigin(), (TPoint {20, 20})) << "from its top-left corner";
    EXPECT_GT(InkPixels(w.view()), 100);
    EXPECT_TRUE(w.view().horizontalScrollBar()->isVisible());

    QAction &fit = *w.form().Action(Command::ZoomToFit);
    ASSERT_TRUE(fit.isEnabled());
    // The bar offers it among its extra buttons.
    const ButtonBarLayout &bar = w.form().ButtonBar()->Layout();
    EXPECT_TRUE(std::any_of(bar.Buttons.begin(), bar.Buttons.end(), [](const ButtonBarEntry &b) {
        return ButtonCommand(b.Name) == Command::ZoomToFit;
    }));
    fit.trigger();
    const QRect area(QPoint(0, 0), w.view().areaSize());
    // The top left corner of the first box and the bottom right corner of the second are both in
    // view, so everything between them is too.
    EXPECT_TRUE(area.contains(w.view().toScreen({40, 40})));
    EXPECT_TRUE(area.contains(w.view().toScreen({450, 280})));
    EXPECT_GT(w.view().zoomPercent(), 100.0) << "the small chart is enlarged to fill the view";
}

} // namespace
