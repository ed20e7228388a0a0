// The navigator's panel and the magnifier's lens over a drawing view of their own, driven by
// mouse, keys and wheel: scrolling by joystick and arrows, the zoom box and zoom buttons, and
// the lens's rendering, commands, limits and drag.
#include "editor/toolwindows/magnifier_lens.h"
#include "editor/toolwindows/navigator_panel.h"

#include "document/chart_document.h"
#include "document/chart_shape.h"
#include "document/selection.h"
#include "editor/view/drawing_view.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// One real drawing view, its chart and a navigator panel bound to it form the base for every test
// here. The helpers send input to the panel's widgets, and the tests read the outcome back from
// the view, so the link between the two is what gets checked. The second fixture adds a lens over
// the same view and judges it by grabbed pixels, scale, size and position. The lens gets its
// picture from the view's rendering, so the view must be repainted before a pixel is read.
const QColor Yellow(255, 255, 0), White(255, 255, 255), Maroon(128, 0, 0);

class ViewWithTools : public testing::Test
{
protected:
    // The asserts matter here: a fatal failure in SetUp makes gtest skip the test body, so no test
    // runs against a window that never appeared.
    void SetUp() override
    {
        ctx.selection = &selection;
        // The box spans 400 to 600 across and 300 to 500 down; the lens tests count on these
        // edges.
        TChartShape *box = test::AddBox(doc, 400, 300, 200, 200);
        // Red sits in the lowest byte of these colour values, so 0x00FFFF is red plus green and
        // matches QColor(255, 255, 0).
        box->FillColour = box->Brush.BrushColour = 0x00FFFF; // yellow
        view.resize(800, 600);
        view.setChart(&doc, &ctx);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    void pressJoystick(QPoint at) { QTest::mousePress(panel.joystick(), Qt::LeftButton, {}, at); }
    // Built by hand so that the move reports the left button as held while naming no button as its
    // cause. sendEvent delivers it before returning, so the offset can be read straight away.
    void dragJoystick(QPoint to)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(to), panel.joystick()->mapToGlobal(QPointF(to)),
                      Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(panel.joystick(), &e);
    }
    // The old text is selected first so that the typing replaces it; Return is what applies it.
    void enterZoom(const QString &text)
    {
        panel.zoomBox()->setFocus();
        panel.zoomBox()->selectAll();
        QTest::keyClicks(panel.zoomBox(), text);
        QTest::keyClick(panel.zoomBox(), Qt::Key_Return);
    }

    // Destroyed in reverse order: the panel goes before the view it refers to, and the view before
    // the chart, context and selection it was given pointers to.
    Selection selection;
    ElementContext ctx;
    ChartDocument doc;
    DrawingView view;
    NavigatorPanel panel {view};
};

} // namespace

TEST_F(ViewWithTools, JoystickScrollsOnlyFromInsideItsCircleAndAtMostAtItsEdgeSpeed)
{
    view.setScrollOrigin({1000, 1000});
    // The centre is (44, 44) and the radius 44. This point is 44 off in both directions, about 62
    // away, so it lies in the widget's corner but not in the circle.
    pressJoystick({88, 88}); // outside the circle
    EXPECT_FALSE(view.scrollTimerActive());
    EXPECT_FALSE(panel.joystick()->active());
    QTest::mouseRelease(panel.joystick(), Qt::LeftButton, {}, {88, 88});

    pressJoystick({54, 44}); // 10 right of the centre
    EXPECT_TRUE(view.scrollTimerActive());
    dragJoystick({600, 44}); // far outside: held at the edge, 44 right
    EXPECT_EQ(panel.joystick()->offset(), QPoint(44, 0));
    // Called directly so that one step is measured, without waiting for the timer: 2 * 44 = 88,
    // from 1000 to 1088.
    view.ScrollStep();
    EXPECT_EQ(view.scrollOrigin(), (TPoint {1088, 1000})) << "twice the offset at 100 %";
    view.SetZoom(QStringLiteral("50"), DrawingView::ZoomCentre::ZoomPoint);
    // Read after the zoom, which can move the origin itself. The joystick is still held at 44, so
    // the next step is 88 / 0.5 = 176.
    const TPoint before = view.scrollOrigin();
    view.ScrollStep();
    EXPECT_EQ(view.scrollOrigin().x, before.x + 176) << "in logical units: faster zoomed out";
    QTest::mouseRelease(panel.joystick(), Qt::LeftButton, {}, {600, 44});
    EXPECT_FALSE(view.scrollTimerActive());
}

TEST_F(ViewWithTools, AScrollArrowScrollsAtOnceAndWhileHeld)
{
    view.setScrollOrigin({1000, 1000});
    QToolButton *down = panel.arrow(ScrollDown);
    QTest::mousePress(down, Qt::LeftButton);
    EXPECT_EQ(view.scrollOrigin(), (TPoint {1000, 1010}));
    EXPECT_TRUE(view.scrollTimerActive());
    // Long enough for at least one timer step beyond the 10 units that the press itself scrolled.
    QTest::qWait(350);
    EXPECT_GT(view.scrollOrigin().y, 1010) << "the timer goes on";
    QTest::mouseRelease(down, Qt::LeftButton);
    EXPECT_FALSE(view.scrollTimerActive());
    // How many timer steps ran is not fixed, so y is saved to show that the left arrow changes x
    // only, by a single step from 1000 to 990.
    const qint32 y = view.scrollOrigin().y;
    QTest::mouseClick(panel.arrow(ScrollLeft), Qt::LeftButton);
    EXPECT_EQ(view.scrollOrigin(), (TPoint {990, y}));
}

TEST_F(ViewWithTools, ZoomButtonsStepAtOnceRepeatWhileHeldAndStopAt400)
{
    QTest::mousePress(panel.zoomInButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 150);
    EXPECT_EQ(panel.zoomBox()->text(), QStringLiteral("150"));
    EXPECT_TRUE(panel.zoomRepeating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.zoomPercent() == 400; }, 2000));
    EXPECT_FALSE(panel.zoomInButton()->isEnabled()) << "nothing beyond 400 %";
    // Gives the repeat one more interval to meet the disabled button. The mouse is still down, so
    // a release cannot be what ended it.
    QTest::qWait(NavigatorPanel::ZoomRepeatMs + 50);
    EXPECT_FALSE(panel.zoomRepeating()) << "a disabled button ends the repeat";
    QTest::mouseRelease(panel.zoomInButton(), Qt::LeftButton);

    QTest::mouseClick(panel.zoomOutButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 200);
    EXPECT_FALSE(panel.zoomRepeating());
    EXPECT_TRUE(panel.zoomInButton()->isEnabled());
}

TEST_F(ViewWithTools, TheZoomBoxAppliesOnEnterAroundTheZoomPointAndRejectsOthers)
{
    view.setZoomPoint({5000, 4000});
    QSignalSpy rejected(&view, &DrawingView::zoomRejected);
    // Below the range, above it, not a number, and negative: each must be refused once, which
    // makes the four signals counted below.
    for (const char *bad : {"0", "401", "abc", "-5"}) {
        SCOPED_TRACE(bad);
        enterZoom(QString::fromLatin1(bad));
        EXPECT_DOUBLE_EQ(view.zoomPercent(), 100);
        EXPECT_EQ(panel.zoomBox()->text(), QStringLiteral("100")) << "the last accepted text";
    }
    EXPECT_EQ(rejected.count(), 4);

    enterZoom(QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 50);
    const QSize area = view.areaSize();
    // At 50 % one pixel covers two logical units, hence the tolerance of 2.
    EXPECT_NEAR(view.toLogical(QPoint(area.width() / 2, area.height() / 2)).x, 5000, 2);
    EXPECT_NEAR(view.toLogical(QPoint(area.width() / 2, area.height() / 2)).y, 4000, 2);

    panel.zoomBox()->setText(QStringLiteral("123456"));
    EXPECT_EQ(panel.zoomBox()->text(), QStringLiteral("12345")) << "five characters at most";
    // The long text was set but never entered, so the view is still at 50 %; the button has to
    // reset both the zoom and the text.
    QTest::mouseClick(panel.normalButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 100);
    EXPECT_EQ(panel.zoomBox()->text(), QStringLiteral("100"));
}

namespace {

class Lens : public ViewWithTools
{
protected:
    void SetUp() override
    {
        ViewWithTools::SetUp();
        lens.setLensSize(100);
        lens.place({450, 350}); // over the yellow box
        lens.show();
        // Renders at once, so the lens has a picture before the first grab.
        view.repaint();
    }
    QImage shot() { return lens.grab().toImage(); }
    void key(Qt::Key k) { QTest::keyClick(&lens, k); }
    // Qt reports one usual wheel notch as 120, negative when turned towards the user. The position
    // is the middle of the 100 pixel lens.
    void wheel(int distance)
    {
        const QPointF pos(50, 50);
        QWheelEvent e(pos, lens.mapToGlobal(pos), QPoint(), QPoint(0, distance), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&lens, &e);
    }
    // The text must match exactly, with the ampersand of its shortcut; nullptr if no action has
    // it.
    QAction *menuItem(const char *text)
    {
        for (QAction *a : lens.popupMenu()->actions())
            if (a->text() == QLatin1String(text))
                return a;
        return nullptr;
    }

    MagnifierLens lens {view, nullptr};
};

} // namespace

TEST_F(Lens, ShowsTheChartUnderItAtItsScaleInAMaroonFrame)
{
    // The scale is chart units per lens pixel: 0.25 is 400 %, so 100 pixels show 25 units, here
    // all inside the box.
    lens.setScale(0.25);
    QImage image = shot();
    EXPECT_EQ(image.pixelColor(50, 50), Yellow);
    EXPECT_EQ(image.pixelColor(3, 50), Maroon) << "the frame, inset a pixel";
    // Moved to where the box's corner lies under its centre: at 400 % the corner is in the
    // middle, box to the lower right only.
    lens.place({400 - 50, 300 - 50});
    image = shot();
    // Ten pixels from the centre are 2.5 units: this is (402.5, 302.5), inside the box. The next
    // two fall at 297.5 down, above its top edge.
    EXPECT_EQ(image.pixelColor(60, 60), Yellow);
    EXPECT_EQ(image.pixelColor(40, 40), White);
    EXPECT_EQ(image.pixelColor(60, 40), White);

    // A change of the chart reaches the lens with the view's next rendering.
    doc.Elements().front()->FillColour = 0x0000FF;
    static_cast<TChartShape &>(*doc.Elements().front()).Brush.BrushColour = 0x0000FF;
    view.InvalidateDrawingArea();
    view.repaint();
    EXPECT_EQ(shot().pixelColor(60, 60), QColor(255, 0, 0));
}

TEST_F(Lens, KeysMenuAndWheelChangeItWithinItsLimits)
{
    // 0.7 is about 143 %, between two steps, so zooming in goes to the next one, 150 %. The second
    // O below finds the lens at its limit and leaves it at 1.0.
    lens.setScale(0.7);
    lens.setFocus();
    key(Qt::Key_I);
    EXPECT_DOUBLE_EQ(lens.scale(), 100.0 / 150);
    key(Qt::Key_O);
    key(Qt::Key_O);
    EXPECT_DOUBLE_EQ(lens.scale(), 1.0);
    EXPECT_FALSE(menuItem("Zoom &out")->isEnabled()) << "already at 100 %";
    lens.setScale(0.25);
    EXPECT_FALSE(menuItem("Zoom &in")->isEnabled()) << "Zoom in is disabled at 400 %";
    key(Qt::Key_I);
    EXPECT_DOUBLE_EQ(lens.scale(), 0.25);
    // Turning the wheel back zooms out, and a larger scale means less magnification: 0.31 is about
    // 323 %.
    wheel(-120);
    EXPECT_DOUBLE_EQ(lens.scale(), 0.31);

    // From 100 to 290 is 19 steps of 10, the step Smaller takes below, so the last press would
    // overshoot if the limit did not hold.
    for (int i = 0; i < 20; ++i)
        key(Qt::Key_B);
    EXPECT_EQ(lens.lensSize(), 290);
    EXPECT_EQ(lens.height(), 290);
    EXPECT_FALSE(menuItem("&Bigger")->isEnabled()) << "Bigger is disabled at 290";
    EXPECT_TRUE(menuItem("&Smaller")->isEnabled());
    menuItem("&Smaller")->trigger();
    EXPECT_EQ(lens.lensSize(), 280);
    lens.setLensSize(30);
    EXPECT_FALSE(menuItem("&Smaller")->isEnabled());
    key(Qt::Key_S);
    EXPECT_EQ(lens.lensSize(), 30);
    EXPECT_FALSE(lens.mask().contains(QPoint(0, 0))) << "round";
    EXPECT_TRUE(lens.mask().contains(QPoint(15, 15)));

    QSignalSpy hidden(&lens, &MagnifierLens::hiddenByItself);
    menuItem("&Hide")->trigger();
    EXPECT_FALSE(lens.isVisible());
    EXPECT_EQ(hidden.count(), 1);
}

TEST_F(Lens, DragsWithTheMouseAndKeepsItsCentreInTheView)
{
    QTest::mousePress(&lens, Qt::LeftButton, {}, {50, 50});
    EXPECT_TRUE(lens.dragging());
    // Grabbed at (50, 50) and moved to (80, 70): the lens shifts by 30 and 20, from (450, 350) to
    // (480, 370).
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 70), lens.mapToGlobal(QPointF(80, 70)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&lens, &move);
    EXPECT_EQ(lens.pos(), QPoint(480, 370));
    // Built only after the first move was handled, because mapToGlobal depends on where the lens
    // now is.
    QMouseEvent far(QEvent::MouseMove, QPointF(5000, 5000), lens.mapToGlobal(QPointF(5000, 5000)),
                    Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&lens, &far);
    const QSize area = view.areaSize();
    EXPECT_EQ(lens.x() + lens.width() / 2, area.width() - 1) << "its centre on the last pixel";
    EXPECT_EQ(lens.y() + lens.height() / 2, area.height() - 1);
    QTest::mouseRelease(&lens, Qt::LeftButton, {}, {50, 50});
    EXPECT_FALSE(lens.dragging());
}
