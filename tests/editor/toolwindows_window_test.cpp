// The navigator and the magnifier in the assembled window: each switched on from the View menu
// and used, Delete going to the zoom box while it has the focus, and each back where it was at
// the next start, also from places and sizes a damaged or foreign options file gives.
#include "editor_window.h"
#include "window_fixture.h"

#include "document/chart_file.h"
#include "document/chart_shape.h"
#include "editor/editor_test_support.h"
#include "editor/messages/help_viewer.h"
#include "editor/toolwindows/magnifier_lens.h"
#include "editor/toolwindows/navigator_panel.h"
#include "editor/view/drawing_view.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// A yellow box at 40,40 (200 x 100).
QString SaveChartWithBox(const QTemporaryDir &dir)
{
    test::TestEnv t;
    ChartDocument doc;
    TChartShape *box = test::AddBox(doc, 40, 40, 200, 100);
    // The low byte is red, so 0x00FFFF is yellow, red and green without blue; the magnifier test
    // looks for QColor(255, 255, 0).
    box->FillColour = box->Brush.BrushColour = 0x00FFFF;
    const QString path = dir.filePath(QStringLiteral("box.ksc"));
    // The function returns a value, so the fatal ASSERT form cannot be used here; a failed save is
    // reported and the test runs on.
    EXPECT_TRUE(SaveChart(path, doc, t.env));
    return path;
}

class ToolWindowsInTheWindow : public test::WindowFixture
{
protected:

    // The name resolves to the function above with the yellow box, not to test::SaveChartWithBox
    // of the fixture header, which sets no colour. The chart is written anew at each start, so
    // nothing drawn or deleted in an earlier window carries over.
    void open() { OpenWindow({SaveChartWithBox(dir)}); }
    // Both windows use the folders under dir, which is how the options reach the next start. The
    // old window is destroyed here, so pointers taken from it before are dangling afterwards. A
    // failed ASSERT leaves only this function, not the calling test.
    void restart()
    {
        presenter.answers = {ResultNo};
        ASSERT_TRUE(form().close());
        open();
    }
    // The accessors search on every call instead of keeping pointers, so they find the widgets of
    // the current window after a restart. A widget that is not found gives null, which the tests
    // assert against first.
    QDockWidget *dock() { return form().findChild<QDockWidget *>(QStringLiteral("ChartView")); }
    NavigatorPanel *navigator() { return dock() ? dock()->findChild<NavigatorPanel *>() : nullptr; }
    MagnifierLens *lens() { return view().findChild<MagnifierLens *>(QStringLiteral("Magnifier")); }
    QAction *item(Command c) { return form().Action(c); }
};

} // namespace

TEST_F(ToolWindowsInTheWindow, TheNavigatorScrollsAndZoomsTheViewAndComesBackWhereItWas)
{
    open();
    ASSERT_TRUE(dock() && navigator());
    EXPECT_FALSE(dock()->isVisible()) << "off at the first start";
    ASSERT_TRUE(item(Command::ChartViewControl)->isEnabled());
    item(Command::ChartViewControl)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->isVisible(); }, 2000));
    EXPECT_TRUE(item(Command::ChartViewControl)->isChecked());
    EXPECT_EQ(dock()->windowTitle(), QStringLiteral("Chart View"));
    EXPECT_EQ(navigator()->zoomBox()->text(), QStringLiteral("100"));

    const TPoint origin = view().scrollOrigin();
    QTest::mouseClick(navigator()->arrow(ScrollRight), Qt::LeftButton);
    // A single click moves the view by one step of 10 units to the right and leaves the vertical
    // origin alone.
    EXPECT_EQ(view().scrollOrigin(), (TPoint {origin.x + 10, origin.y}));
    EXPECT_FALSE(view().scrollTimerActive()) << "stopped on release";

    QTest::mouseClick(navigator()->zoomInButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view().zoomPercent(), 150);
    EXPECT_TRUE(form().StatusPanel(1)->text().contains(QStringLiteral("150")));
    navigator()->zoomBox()->setFocus();
    // With the old text selected, the typed digits replace it; otherwise they would be added to
    // the 150 already there.
    navigator()->zoomBox()->selectAll();
    QTest::keyClicks(navigator()->zoomBox(), QStringLiteral("401"));
    QTest::keyClick(navigator()->zoomBox(), Qt::Key_Return);
    // 401 is beyond the limit of 400, so the view keeps its zoom and the box goes back to showing
    // it.
    EXPECT_DOUBLE_EQ(view().zoomPercent(), 150);
    EXPECT_EQ(navigator()->zoomBox()->text(), QStringLiteral("150"));

    // F1 in the navigator opens its own help, not the window's contents.
    QTest::keyClick(navigator()->zoomBox(), Qt::Key_F1);
    // The page stays empty if no visible help viewer is found, and the check below then fails as
    // it should.
    QString helpPage;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *viewer = qobject_cast<HelpViewer *>(w); viewer && viewer->isVisible())
            helpPage = viewer->CurrentPage();
    }
    EXPECT_TRUE(helpPage.endsWith(QStringLiteral("tools.html#navigator"))) << qPrintable(helpPage);

    // Minimised, the window takes the floating navigator with it and brings it back.
    form().setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dock()->isVisible(); }, 2000));
    // The menu item tells what the user chose, not whether the navigator can be seen just now.
    EXPECT_TRUE(item(Command::ChartViewControl)->isChecked());
    form().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dock()->isVisible(); }, 2000));

    // A long operation leaves neither to the mouse.
    item(Command::Magnifier)->trigger();
    form().BeginBusy(10, QStringLiteral("Working"), false);
    EXPECT_FALSE(dock()->isEnabled());
    EXPECT_FALSE(lens()->isEnabled());
    form().EndBusy();
    EXPECT_TRUE(dock()->isEnabled());
    EXPECT_TRUE(lens()->isEnabled());
    // Switches the magnifier off again, so that only the navigator is on at the restart.
    item(Command::Magnifier)->trigger();

    // Let go of the floating window somewhere the platform allows.
    dock()->setFloating(true);
    dock()->move(130, 140);
    // The position is read back after the move, because the platform may have put the window
    // elsewhere than 130,140.
    const QPoint place = dock()->pos();
    restart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->isVisible(); }, 2000));
    EXPECT_TRUE(item(Command::ChartViewControl)->isChecked());
    EXPECT_TRUE(dock()->isFloating());
    EXPECT_EQ(dock()->pos(), place);

    // Closed by its own button, the menu item follows and it stays closed.
    dock()->close();
    EXPECT_FALSE(item(Command::ChartViewControl)->isChecked());
    restart();
    EXPECT_FALSE(dock()->isVisible());
    EXPECT_FALSE(item(Command::ChartViewControl)->isChecked());
}

TEST_F(ToolWindowsInTheWindow, DeleteEditsTheZoomBoxWhileItHasTheFocus)
{
    open();
    item(Command::ChartViewControl)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->isVisible(); }, 2000));
    // The box covers 40 to 240 across and 40 to 140 down, so 100,90 is inside it and the click
    // selects it.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, view().toScreen({100, 90}));
    ASSERT_EQ(form().SelectionState().SelectedTopLevel().size(), 1u);

    QLineEdit *box = navigator()->zoomBox();
    dock()->activateWindow(); // the floating navigator becomes the active window
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
    // With the cursor before the first digit, Delete turns "100" into "00". The selected box in
    // the chart is what the command would remove if it ignored the focus.
    box->setCursorPosition(0);
    ASSERT_TRUE(item(Command::Delete)->isEnabled());
    item(Command::Delete)->trigger();
    EXPECT_EQ(box->text(), QStringLiteral("00"));
    EXPECT_EQ(form().Document().Elements().size(), 1u) << "the chart keeps its box";

    // With nothing selected Delete is there only for the zoom box.
    auto focusView = [this] {
        form().activateWindow();
        view().setFocus();
        return QTest::qWaitFor([this] { return QApplication::focusWidget() == &view(); }, 2000);
    };
    ASSERT_TRUE(focusView());
    form().SelectionState().DeselectAll();
    form().UpdateCommands();
    EXPECT_FALSE(item(Command::Delete)->isEnabled());
    dock()->activateWindow();
    box->setFocus();
    // No UpdateCommands call here: the change of focus alone has to enable the command, and below
    // to disable it again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(Command::Delete)->isEnabled(); }, 2000));
    ASSERT_TRUE(focusView());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(Command::Delete)->isEnabled(); }, 2000));
}

TEST_F(ToolWindowsInTheWindow, TheMagnifierShowsTheChartUnderItAndComesBackAsItWas)
{
    open();
    ASSERT_TRUE(lens());
    EXPECT_FALSE(lens()->isVisible());
    item(Command::Magnifier)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lens()->isVisible(); }, 2000));
    EXPECT_TRUE(item(Command::Magnifier)->isChecked());

    // Dragged over the box, it shows the box's yellow in its middle.
    const QPoint boxAt = view().toScreen({140, 90});
    // The lens is taken by its middle, so after the drag its top left corner must be at boxAt -
    // grab.
    const QPoint grab(lens()->width() / 2, lens()->height() / 2);
    QTest::mousePress(lens(), Qt::LeftButton, {}, grab);
    // The event is built by hand to carry the left button as held during the move. Its position is
    // relative to the lens, hence the subtraction of the lens's own position.
    QMouseEvent drag(QEvent::MouseMove, QPointF(boxAt - lens()->pos()), QPointF(), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(lens(), &drag);
    QTest::mouseRelease(lens(), Qt::LeftButton);
    EXPECT_EQ(lens()->pos() + grab, boxAt);
    EXPECT_EQ(lens()->grab().toImage().pixelColor(grab), QColor(255, 255, 0));
    // Over the lens the status bar shows the point of the drawing area beneath the mouse.
    QMouseEvent hover(QEvent::MouseMove, QPointF(grab), QPointF(), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(lens(), &hover);
    EXPECT_EQ(form().StatusPanel(0)->text(), QStringLiteral(" X:140  Y:90"));

    lens()->setFocus();
    QTest::keyClick(lens(), Qt::Key_B);
    QTest::keyClick(lens(), Qt::Key_I);
    EXPECT_EQ(lens()->lensSize(), 210);
    EXPECT_DOUBLE_EQ(lens()->scale(), 100.0 / 150);
    const QPoint place = lens()->pos();
    restart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lens()->isVisible(); }, 2000));
    EXPECT_TRUE(item(Command::Magnifier)->isChecked());
    EXPECT_EQ(lens()->lensSize(), 210);
    // Two thirds is stored as 0.66667, about 0.0000033 off, so an exact comparison would fail.
    EXPECT_NEAR(lens()->scale(), 100.0 / 150, 1e-5) << "kept with five decimals";
    EXPECT_EQ(lens()->pos(), place);

    // Its own Hide unchecks the menu item, and it stays hidden.
    for (QAction *a : lens()->popupMenu()->actions())
        if (a->text() == QLatin1String("&Hide"))
            a->trigger();
    // Also fails if the popup menu has no entry with that exact text, since nothing is triggered
    // then.
    EXPECT_FALSE(lens()->isVisible());
    EXPECT_FALSE(item(Command::Magnifier)->isChecked());
    restart();
    EXPECT_FALSE(lens()->isVisible());
}

TEST_F(ToolWindowsInTheWindow, PlacesOffEveryScreenAndSizesBeyondTheLimitsComeBack)
{
    {
        // The options must be on disk before the window opens, in the file that the same folders
        // give to OpenWindow.
        const QString options = test::FoldersIn(dir).OptionsFile;
        IniFile ini;
        for (const auto &[key, value] : {std::pair {"Nav", "Y"},
                                         {"NavLeft", "-40000"},
                                         {"NavTop", "90000"},
                                         {"Mag", "Y"},
                                         {"MagLeft", "99999"},
                                         {"MagTop", "-99999"},
                                         {"MagSize", "5000"},
                                         {"MagZoom", "7"}})
            ini.setValue("Windows", QString::fromLatin1(key), QString::fromLatin1(value));
        ASSERT_TRUE(ini.save(options));
    }
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->isVisible() && lens()->isVisible(); }, 2000));
    // Touching one screen is enough, as a machine may have several and the window may lie across
    // two.
    bool onAScreen = false;
    for (const QScreen *s : QGuiApplication::screens())
        onAScreen |= s->availableGeometry().intersects(dock()->frameGeometry());
    EXPECT_TRUE(onAScreen) << dock()->x() << "," << dock()->y();
    // 5000 is cut to the largest size, and the zoom of 7 to the largest scale, 1.0, which is 100
    // %.
    EXPECT_EQ(lens()->lensSize(), 290);
    EXPECT_DOUBLE_EQ(lens()->scale(), 1.0);
    // 145 is half of the 290 pixels checked above. The centre must lie in the area, though the
    // edges may hang outside.
    const QPoint centre = lens()->pos() + QPoint(145, 145);
    EXPECT_TRUE(QRect(QPoint(), view().areaSize()).contains(centre))
        << centre.x() << "," << centre.y();
}
