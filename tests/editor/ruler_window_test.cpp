// The ruler in the assembled window: switched on from the View menu, measuring in the status bar,
// its origin dragged with the mouse (off the area it switches itself off), hidden from its own
// menu, and shown again after a restart when it was on at close.
#include "editor_window.h"
#include "window_fixture.h"

#include "document/chart_file.h"
#include "editor/editor_test_support.h"
#include "editor/toolwindows/ruler_overlay.h"
#include "editor/view/drawing_view.h"
#include "support/test_support.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

class RulerWindow : public test::WindowFixture
{
protected:

    void SetUp() override { open(); }
    void open() { OpenWindow({test::SaveChartWithBox(dir)}); }
    RulerOverlay *ruler() { return view().findChild<RulerOverlay *>(QStringLiteral("Ruler")); }
    QAction &item() { return *form().Action(Command::Ruler); }
    QString status() { return form().StatusPanel(0)->text(); }
    // Mouse events through the window, so that they find the strips as a user's would.
    QWindow *window() { return form().windowHandle(); }
    QPoint inWindow(QPoint viewPixel) { return view().mapTo(&form(), viewPixel); }
};

TEST_F(RulerWindow, MeasuresFromItsOriginAndDraggedOffTheRightEdgeSwitchesItselfOff)
{
    ASSERT_TRUE(ruler());
    EXPECT_FALSE(ruler()->isVisible()) << "off at the first start";
    ASSERT_TRUE(item().isEnabled());
    item().trigger();
    EXPECT_TRUE(item().isChecked());
    ASSERT_TRUE(ruler()->isVisible());
    EXPECT_EQ(ruler()->origin(), QPoint(50, 50));
    EXPECT_EQ(ruler()->geometry(), QRect(QPoint(0, 0), view().areaSize()));

    // Millimetres at 50 %: 100 pixels right of the origin read 52.9 mm.
    form().CurrentOptions().Page.Inches = false;
    form().UpdateCommands();
    ASSERT_TRUE(view().SetZoom(QStringLiteral("50"), DrawingView::ZoomCentre::Selection));
    QTest::mouseMove(window(), inWindow({150, 300}));
    EXPECT_EQ(status(), QStringLiteral(" 52.9 x 132.3"));
    // Over a strip too.
    QTest::mouseMove(window(), inWindow({150, 45}));
    EXPECT_EQ(status(), QStringLiteral(" 52.9 x -2.6"));

    // A press in the vertical strip takes the origin's x along; the area below is the view's.
    const int pastRight = view().areaSize().width() + 5; // over the scroll bar
    QTest::mousePress(window(), Qt::LeftButton, {}, inWindow({45, 300}));
    ASSERT_TRUE(ruler()->dragging());
    QTest::mouseMove(window(), inWindow({300, 320}));
    EXPECT_EQ(ruler()->origin(), QPoint(305, 50)) << "only x follows";
    // The wheel zooms only where the ruler passes it on to the view.
    QWheelEvent wheel(QPointF(300, 320), QPointF(inWindow({300, 320})), QPoint(), QPoint(0, 120),
                      Qt::LeftButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ruler(), &wheel);
    EXPECT_TRUE(wheel.isAccepted()) << "no zoom while the origin is dragged";
    EXPECT_TRUE(status().startsWith(QStringLiteral(" RX:"))) << qPrintable(status());
    QTest::mouseMove(window(), inWindow({pastRight, 320}));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, inWindow({pastRight, 320}));

    EXPECT_FALSE(ruler()->isVisible());
    EXPECT_FALSE(item().isChecked()) << "View > Ruler follows";
    EXPECT_FALSE(form().CurrentOptions().ToolWindows.RulerShown);
    EXPECT_TRUE(status().startsWith(QStringLiteral(" X:"))) << qPrintable(status());
    QTest::mouseMove(window(), inWindow({150, 300}));
    EXPECT_TRUE(status().startsWith(QStringLiteral(" X:"))) << "the position again";
}

TEST_F(RulerWindow, KeptOnOverARestartLoweredIntoASmallerAreaAndHiddenFromItsMenu)
{
    item().trigger();
    // Elsewhere the mouse is the chart's: a click selects the box.
    QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(view().toScreen({140, 90})));
    EXPECT_TRUE(form().Document().Elements()[0]->isSelected());
    // Dragged by the crossing square: both coordinates follow.
    QTest::mousePress(window(), Qt::LeftButton, {}, inWindow({42, 42}));
    QTest::mouseMove(window(), inWindow({500, 400}));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, inWindow({500, 400}));
    EXPECT_EQ(ruler()->origin(), QPoint(508, 408));
    ASSERT_TRUE(ruler()->isVisible());

    // A release lost to another window ends the drag at the next move.
    QTest::mousePress(window(), Qt::LeftButton, {}, inWindow({500, 300}));
    ASSERT_TRUE(ruler()->dragging());
    QMouseEvent lost(QEvent::MouseMove, QPointF(520, 300), QPointF(inWindow({520, 300})),
                     Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(ruler(), &lost);
    EXPECT_FALSE(ruler()->dragging());
    EXPECT_EQ(ruler()->origin(), QPoint(508, 408));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, inWindow({520, 300}));

    form().resize(400, 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().areaSize().width() < 400; }, 2000));
    const QSize area = view().areaSize();
    EXPECT_EQ(ruler()->origin(), QPoint(area.width(), area.height()));
    EXPECT_EQ(ruler()->size(), area);

    ASSERT_TRUE(form().close());
    open();
    ASSERT_TRUE(ruler());
    EXPECT_TRUE(item().isChecked());
    EXPECT_TRUE(ruler()->isVisible());
    EXPECT_EQ(ruler()->origin(), QPoint(50, 50)) << "where a ruler switched on starts";

    QAction *hide = ruler()->popupMenu()->findChild<QAction *>(QStringLiteral("RulerHide"));
    ASSERT_TRUE(hide);
    hide->trigger();
    EXPECT_FALSE(ruler()->isVisible());
    EXPECT_FALSE(item().isChecked());
    ASSERT_TRUE(form().close());
    open();
    EXPECT_FALSE(ruler()->isVisible());
    EXPECT_FALSE(item().isChecked());
}

} // namespace
