// The drawing view as a widget: painting through the bitmap, the grid, zoom and its centres,
// the wheel and the middle button, panning, auto-scroll, status coordinates, busy, handles and
// outlines.
#include "drawing_view.h"

#include "document/chart_line.h"
#include "settings/options.h"
#include "support/test_support.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Drives a shown drawing view with synthesised mouse and wheel events and checks it from three
// sides: its own getters and signals, the pixels of a grabbed picture, and this recorder, which is
// set as the view's mouse handler. The recorder counts each callback and keeps the latest event
// and auto-scroll shift. The fixture wires chart, context, selection, recorder and view together
// and settles the first paints, so a test starts with a white 400 by 300 view at 100 % and no
// redraw pending.
struct RecordingTool final : ViewMouseHandler
{
    int presses = 0, moves = 0, releases = 0, doubleClicks = 0, rightClicks = 0, scrolls = 0;
    int finishes = 0;
    QPoint lastShift;
    // Each mouse callback overwrites this, so it must be read before the next event is sent;
    // auto-scrolling and finishing text editing leave it alone.
    ViewMouseEvent last;

    void viewMousePress(const ViewMouseEvent &e) override { ++presses, last = e; }
    void viewMouseMove(const ViewMouseEvent &e) override { ++moves, last = e; }
    void viewMouseRelease(const ViewMouseEvent &e) override { ++releases, last = e; }
    void viewDoubleClick(const ViewMouseEvent &e) override { ++doubleClicks, last = e; }
    void viewRightClick(const ViewMouseEvent &e) override { ++rightClicks, last = e; }
    void viewAutoScrolled(QPoint shift) override { ++scrolls, lastShift = shift; }
    void finishTextEditing() override { ++finishes; }
};

// Counts exact colour matches. QRect's bottom() and right() are the last row and column inside the
// rectangle, hence the inclusive loops. The area must lie within the image.
int countPixels(const QImage &image, QRect area, const QColor &colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

class DrawingViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ctx.selection = &selection;
        view.resize(400, 300);
        view.setChart(&doc, &ctx);
        view.setMouseHandler(&tool);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // The first paint leaves a full redraw pending and the second carries it out, as
        // FirstPaintSignalsOnceAndRendersTwice shows. Without both, tests that expect no pending
        // redraw would start in the wrong state.
        shot();
        shot();
    }

    // Grabbing paints the widget at once, so this also carries out a pending redraw and empties
    // the dirty rectangle. Check those states before calling it.
    QImage shot() { return view.grab().toImage(); }

    // Sent straight to the view, so the handler has run when this returns. The buttons are those
    // held during the move; a move has no button of its own, hence the first NoButton.
    void move(QPoint pos, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(pos), view.mapToGlobal(QPointF(pos)), Qt::NoButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &e);
    }

    // The distance is the vertical angle delta, 120 for one notch of a usual wheel. The position
    // is the middle of the 400 by 300 view.
    void wheel(int distance)
    {
        const QPointF pos(200, 150);
        QWheelEvent e(pos, view.mapToGlobal(pos), QPoint(), QPoint(0, distance), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &e);
    }

    // A box that cannot be seen on the white background: white fill and a clear pen. Black pixels
    // found near it must then come from outlines or handles.
    TChartShape *whiteBox(qint32 left, qint32 top, qint32 width, qint32 height)
    {
        TChartShape *box = test::AddBox(doc, left, top, width, height);
        box->FillColour = box->Brush.BrushColour = 0xFFFFFF;
        box->Pen = {PenClear, 0, 0};
        return box;
    }

    // The view is given pointers to the chart, context and recorder. Members are destroyed in
    // reverse order, so it has to stay last to go before the things it points to.
    Selection selection;
    ElementContext ctx;
    ChartDocument doc;
    RecordingTool tool;
    DrawingView view;
};

const QColor White(255, 255, 255), Black(0, 0, 0), Red(255, 0, 0), Yellow(255, 255, 0);

} // namespace

TEST_F(DrawingViewTest, APaintOnlyCopiesTheBitmapUntilARedrawIsAsked)
{
    TChartShape *box = test::AddBox(doc, 50, 50, 100, 60);
    // Chart colours hold red in the lowest byte, then green, then blue, so 0x00FFFF is red and
    // green together: yellow.
    box->FillColour = box->Brush.BrushColour = 0x00FFFF;
    view.InvalidateDrawingArea();
    EXPECT_TRUE(view.fullRedrawPending());
    EXPECT_EQ(shot().pixelColor(100, 80), Yellow);
    EXPECT_FALSE(view.fullRedrawPending());

    box->Left = 200; // changed behind the view's back: the screen keeps the old picture
    QImage image = shot();
    EXPECT_EQ(image.pixelColor(100, 80), Yellow);
    EXPECT_EQ(image.pixelColor(250, 80), White);

    // Invalidating through the context reaches the view, because setChart made the view the
    // context's repaint sink.
    box->Invalidate(ctx);
    EXPECT_TRUE(view.fullRedrawPending());
    image = shot();
    EXPECT_EQ(image.pixelColor(100, 80), White);
    EXPECT_EQ(image.pixelColor(250, 80), Yellow);

    box->Left = 20;
    // The rectangle is given by its edges: left 20 plus the width 100 is 120, top 50 plus the
    // height 60 is 110.
    view.invalidateLogical({20, 50, 120, 110});
    EXPECT_TRUE(view.fullRedrawPending());
    EXPECT_EQ(shot().pixelColor(100, 80), Yellow);
}

// The dirty rectangle is the union of the requests, clipped to the view. The first ends at pixel
// 29 and the second at (104, 54), which gives the first corner pair; the third would reach (439,
// 339) and is cut to the last pixel, (399, 299).
TEST_F(DrawingViewTest, DirtyRectangleGathersUntilThePaint)
{
    view.MyInvalidateRect(QRect(10, 10, 20, 20), false);
    view.MyInvalidateRect(QRect(100, 50, 5, 5), false);
    EXPECT_EQ(view.dirtyRect(), QRect(QPoint(10, 10), QPoint(104, 54)));
    view.MyInvalidateRect(QRect(390, 290, 50, 50), false);
    EXPECT_EQ(view.dirtyRect(), QRect(QPoint(10, 10), QPoint(399, 299)));
    EXPECT_FALSE(view.fullRedrawPending());
    shot();
    EXPECT_TRUE(view.dirtyRect().isNull());
}

// Uses a bare view because the fixture's SetUp has already used up the first paint.
TEST(DrawingViewStart, FirstPaintSignalsOnceAndRendersTwice)
{
    DrawingView v;
    v.resize(100, 80);
    QSignalSpy first(&v, &DrawingView::firstPaint);
    v.grab();
    EXPECT_EQ(first.count(), 1);
    EXPECT_TRUE(v.fullRedrawPending());
    v.grab();
    EXPECT_FALSE(v.fullRedrawPending());
    EXPECT_EQ(first.count(), 1);
}

TEST_F(DrawingViewTest, GridIsHiddenBelowTheHideBelowZoom)
{
    Preferences prefs;
    prefs.GridOn = true;
    prefs.GridVisible = true;
    prefs.GridKill = 50;
    prefs.GridColour = 0x0000FF; // red
    doc.Settings.GridX = doc.Settings.GridY = 20;
    view.setPreferences(prefs);

    QImage image = shot();
    // At 100 % a grid of 20 units puts points at multiples of 20 pixels from the origin, so (20,
    // 40) is on it and (10, 10) is between points.
    EXPECT_EQ(image.pixelColor(20, 40), Red);
    EXPECT_EQ(image.pixelColor(0, 0), Red);
    EXPECT_EQ(image.pixelColor(10, 10), White);

    // Exactly at the limit the grid still shows; one percent lower it is gone. At 50 % the 20
    // units shrink to 10 pixels, so (10, 10) now holds a point.
    ASSERT_TRUE(view.SetZoom(QStringLiteral("50"), DrawingView::ZoomCentre::Selection));
    image = shot();
    EXPECT_EQ(image.pixelColor(10, 10), Red);
    EXPECT_EQ(image.pixelColor(15, 10), White);

    ASSERT_TRUE(view.SetZoom(QStringLiteral("49"), DrawingView::ZoomCentre::Selection));
    EXPECT_EQ(countPixels(shot(), view.rect(), Red), 0);

    prefs.GridVisible = false;
    view.setPreferences(prefs);
    // Back above the limit, so that GridVisible alone can be what hides the grid.
    ASSERT_TRUE(view.SetZoom(QStringLiteral("100"), DrawingView::ZoomCentre::Selection));
    EXPECT_EQ(countPixels(shot(), view.rect(), Red), 0);
}

TEST_F(DrawingViewTest, GridAsDottedLines)
{
    Preferences prefs;
    prefs.GridVisible = true;
    prefs.GridLines = true;
    prefs.GridColour = 0x0000FF;
    view.setPreferences(prefs);
    const QImage image = shot();
    const int onLine = countPixels(image, QRect(20, 0, 1, 300), Red);
    EXPECT_GT(onLine, 60);
    EXPECT_LT(onLine, 300); // dotted, not solid
    // Pixels 21 to 39 across and 1 to 19 down are the inside of one grid cell. The test sets no
    // grid size, so it depends on the document's default being 20.
    EXPECT_EQ(countPixels(image, QRect(21, 1, 19, 19), Red), 0);
}

TEST_F(DrawingViewTest, ZoomStepsAndRejectedTexts)
{
    QSignalSpy zoomed(&view, &DrawingView::zoomChanged);
    QSignalSpy rejected(&view, &DrawingView::zoomRejected);
    ASSERT_TRUE(view.SetZoom(QStringLiteral("120"), DrawingView::ZoomCentre::Selection));
    view.zoomIn();
    EXPECT_EQ(view.acceptedZoomText(), QStringLiteral("150"));
    view.zoomIn();
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 200);
    EXPECT_FLOAT_EQ(view.zoomDivisor(), 0.5f);
    view.zoomOut();
    view.zoomOut();
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 100);
    // One signal for SetZoom and one for each of the four steps: 120, 150, 200, 150, 100.
    EXPECT_EQ(zoomed.count(), 5);
    EXPECT_DOUBLE_EQ(zoomed.last().at(0).toDouble(), 100);

    // A rejected text leaves the accepted text and the divisor as they were, and is reported by
    // zoomRejected instead of zoomChanged.
    EXPECT_FALSE(view.SetZoom(QStringLiteral("0"), DrawingView::ZoomCentre::ZoomPoint));
    EXPECT_FALSE(view.SetZoom(QStringLiteral("401"), DrawingView::ZoomCentre::Selection));
    EXPECT_EQ(rejected.count(), 2);
    EXPECT_EQ(view.acceptedZoomText(), QStringLiteral("100"));
    EXPECT_FLOAT_EQ(view.zoomDivisor(), 1.0f);

    ASSERT_TRUE(view.SetZoom(QStringLiteral("400"), DrawingView::ZoomCentre::Selection));
    EXPECT_FALSE(view.canZoomIn());
    view.zoomIn();
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 400);
    ASSERT_TRUE(view.SetZoom(QStringLiteral("0.001"), DrawingView::ZoomCentre::Selection));
    EXPECT_FALSE(view.canZoomOut());
    EXPECT_TRUE(view.canZoomIn());
}

TEST_F(DrawingViewTest, ZoomKeepsTheSelectionOrTheMiddleOfTheViewInPlace)
{
    view.setScrollOrigin({1000, 1000});
    // Nothing selected: the middle of the view stays.
    ASSERT_TRUE(view.SetZoom(QStringLiteral("200"), DrawingView::ZoomCentre::Selection));
    // The middle was 1000 + 200 and 1000 + 150. At 200 % the view spans 200 by 150 units, so the
    // origin is 1200 - 100 and 1150 - 75.
    EXPECT_EQ(view.scrollOrigin(), (TPoint {1100, 1075}));
    EXPECT_EQ(view.toScreen({1200, 1150}), QPoint(200, 150));

    TChartShape *box = whiteBox(3000, 2000, 100, 60);
    // The box lies far outside the visible part, so this shows that a selection is brought to the
    // middle even from off screen.
    box->Select(ctx, false);
    view.zoomOut();
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 150);
    // The visible extent is 267 by 200 logical units; the origin is the centre less half of it.
    EXPECT_EQ(view.scrollOrigin(), (TPoint {3050 - 133, 2030 - 100}));
}

// The clicked point moves to the middle of the view rather than staying under the mouse. At 50 %
// the origin is (800, 850), so pixel (100, 50) is logical (1000, 950); at 100 % that point lands
// on pixel (200, 150).
TEST_F(DrawingViewTest, MiddleClickZoomsToNormalAtTheMouse)
{
    view.setScrollOrigin({1000, 1000});
    ASSERT_TRUE(view.SetZoom(QStringLiteral("50"), DrawingView::ZoomCentre::Selection));
    const TPoint under = view.toLogical({100, 50});
    QTest::mouseClick(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(100, 50));
    EXPECT_EQ(view.zoomPoint(), under);
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 100);
    EXPECT_EQ(view.toScreen(under), QPoint(200, 150));
}

TEST_F(DrawingViewTest, ZoomRecomputesLineBoundsForTheHandleSize)
{
    TChartLine *line = test::AddLine(doc, {100, 100}, {200, 100}, nullptr, nullptr, ctx);
    EXPECT_EQ(line->Left, 96); // half a handle of 7 pixels at 100 %
    ASSERT_TRUE(view.SetZoom(QStringLiteral("50"), DrawingView::ZoomCentre::Selection));
    // Handles keep their size in pixels, so at 50 % the 7 pixels cover 14 units. Half of that is
    // 7, and 100 - 7 is 93. The line's bounds must follow the zoom although the line itself was
    // not touched.
    EXPECT_EQ(line->Left, 93);
}

TEST_F(DrawingViewTest, ZoomToFitShowsTheWholeChart)
{
    whiteBox(1000, 500, 800, 600);
    view.zoomToFit();
    // 400 x 300 pixels less a margin of 20 on every side: the height decides.
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 43.333);
    const QPoint topLeft = view.toScreen({1000, 500}), bottomRight = view.toScreen({1800, 1100});
    EXPECT_EQ(topLeft.y(), 20);
    EXPECT_EQ(bottomRight.y(), 280);
    EXPECT_NEAR(topLeft.x() + bottomRight.x(), 400, 1) << "centred";
}

TEST_F(DrawingViewTest, ZoomToFitShowsTheSelectionWhenThereIsOne)
{
    whiteBox(0, 0, 4000, 3000);
    TChartShape *small = whiteBox(1000, 1000, 180, 130);
    small->Select(ctx, false);
    view.zoomToFit();
    // 360 / 180 and 260 / 130 both give 200 %. The large box, had it counted, would have forced
    // the zoom below 10 %.
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 200);
    EXPECT_EQ(view.toScreen({1090, 1065}), QPoint(200, 150)) << "the selection is centred";
}

TEST_F(DrawingViewTest, AShiftedPictureOfManyOutlinesShowsWhatDrawingThemWouldShow)
{
    // 2,500 outlines, moved together: once laid down as one shifted picture, once drawn one by
    // one; the screen must be the same.
    for (int row = 0; row < 50; ++row)
        for (int column = 0; column < 50; ++column)
            whiteBox(column * 60, row * 40, 40, 20)->Select(ctx, false);
    // At 10 % the 3000 by 2000 units of boxes take 300 by 200 pixels, so all outlines stay in view
    // even after moving 30 pixels.
    view.SetZoom(QStringLiteral("10"), DrawingView::ZoomCentre::ZoomPoint);
    view.setScrollOrigin({0, 0});
    view.setOutlinesShown(true);
    // Moves are in logical units and the outline shift in screen pixels from the start of the
    // move, so the two must be kept in step: 100 units are 10 pixels at 10 %, and after a further
    // 200 units the shift is 30, not 20.
    auto moveAll = [&](qint32 dx) {
        for (TOutline *o : selection.SelectionList())
            o->Pending.Left += dx;
    };
    moveAll(100);
    view.setOutlineShift(QPoint(10, 0));
    // Paints now, so that there is a picture made at shift 10 to be moved. Without it both moves
    // would fall into one paint.
    view.repaint();
    moveAll(200);
    view.setOutlineShift(QPoint(30, 0)); // the picture drawn at 10 goes 20 further
    const QImage shifted = shot();
    view.setOutlineShift(std::nullopt);
    const QImage drawn = shot();
    EXPECT_EQ(shifted, drawn);
    // Two empty pictures would also be equal, so this makes sure there was something to compare.
    EXPECT_GT(countPixels(drawn, QRect(0, 0, 400, 300), Black), 1000) << "the outlines show";
}

TEST_F(DrawingViewTest, ScrollBarsFollowTheOriginAndTheChart)
{
    whiteBox(0, 0, 3000, 200);
    view.setScrollBarsShown(true);
    shot();
    const QSize area = view.areaSize();
    // The shown scroll bars take room from the view, so the expected values use areaSize() and not
    // 400.
    EXPECT_LT(area.width(), 400);
    QScrollBar &bar = *view.horizontalScrollBar();
    EXPECT_EQ(bar.maximum(), 3000 + 20 - area.width()) << "the chart's far edge and a margin";
    EXPECT_EQ(bar.pageStep(), area.width());
    // The link works both ways: moving the origin sets the bar, and moving the bar sets the
    // origin.
    view.setScrollOrigin({500, 0});
    EXPECT_EQ(bar.value(), 500);
    bar.setValue(1200); // the user drags the bar
    EXPECT_EQ(view.scrollOrigin().x, 1200);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0) << "the chart's height fits";
}

TEST_F(DrawingViewTest, WheelZoomsByTheDivisorAndNotDuringALeftDrag)
{
    QSignalSpy zoomed(&view, &DrawingView::zoomChanged);
    wheel(120);
    // One notch takes the divisor from 1 to 0.94, and 100 / 0.94 is 106.383 to three decimals. The
    // signal carries that value; the text shown rounds it to 106.
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 106.383);
    ASSERT_EQ(zoomed.count(), 1);
    EXPECT_EQ(ZoomPercentText(zoomed.last().at(0).toDouble()), QStringLiteral("106"));

    ASSERT_TRUE(view.SetZoom(QStringLiteral("390"), DrawingView::ZoomCentre::Selection));
    // The wheel stops at the upper limit, whereas SetZoom refuses a text above it.
    wheel(240);
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 400);

    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    wheel(-120);
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 400);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    wheel(-120);
    EXPECT_LT(view.zoomPercent(), 400);
}

// The chart follows the mouse, so dragging right lowers the origin. A step is taken once the mouse
// is more than 20 pixels from the pan point, which then moves to the mouse: 15 pixels do nothing,
// 25 pan by 25, and the next 10 count from there.
TEST_F(DrawingViewTest, RightDragPansInStepsOfMoreThanTwentyPixels)
{
    view.setScrollOrigin({1000, 1000});
    QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
    EXPECT_TRUE(view.panning());
    EXPECT_EQ(view.cursor().shape(), Qt::SizeAllCursor);
    move({215, 150}, Qt::RightButton);
    EXPECT_EQ(view.scrollOrigin(), (TPoint {1000, 1000}));
    move({225, 150}, Qt::RightButton);
    EXPECT_EQ(view.scrollOrigin(), (TPoint {975, 1000}));
    move({235, 160}, Qt::RightButton); // 10 pixels from the new pan point
    EXPECT_EQ(view.scrollOrigin(), (TPoint {975, 1000}));
    QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, QPoint(235, 160));
    EXPECT_FALSE(view.panning());
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    // A right button released after panning must not count as a click, which would otherwise
    // follow every pan.
    EXPECT_EQ(tool.rightClicks, 0);

    ASSERT_TRUE(view.SetZoom(QStringLiteral("50"), DrawingView::ZoomCentre::Selection));
    const TPoint before = view.scrollOrigin();
    QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
    move({170, 120}, Qt::RightButton);
    // 30 pixels up and left are 60 units at 50 %.
    EXPECT_EQ(view.scrollOrigin(), (TPoint {before.x + 60, before.y + 60}));
    QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, QPoint(170, 120));

    QTest::mouseClick(&view, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(tool.rightClicks, 1);
    EXPECT_EQ(tool.last.pixel, QPoint(50, 50));
}

TEST_F(DrawingViewTest, NoPanDuringALeftDrag)
{
    view.setScrollOrigin({1000, 1000});
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
    EXPECT_FALSE(view.panning());
    // Well away from the edges, so auto-scroll cannot move the origin either and hide a wrongly
    // started pan.
    move({150, 100}, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(view.scrollOrigin(), (TPoint {1000, 1000}));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
}

TEST_F(DrawingViewTest, LeftDragNearAnEdgeScrollsAndShiftsTheDragStart)
{
    view.setScrollOrigin({1000, 1000});
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    EXPECT_EQ(tool.presses, 1);
    EXPECT_TRUE(view.leftDragActive());

    // The move itself scrolls the first step of 10 pixels and starts the timer for the following
    // ones. The shift handed to the tool is the opposite of the scroll, so that its drag start
    // stays on the same place of the chart.
    move({399, 150}, Qt::LeftButton);
    EXPECT_EQ(view.scrollDirection(), ScrollRight);
    EXPECT_EQ(view.scrollOrigin(), (TPoint {1010, 1000}));
    EXPECT_EQ(tool.lastShift, QPoint(-10, 0));
    EXPECT_TRUE(view.scrollTimerActive());
    view.ScrollStep(); // what the timer does
    EXPECT_EQ(view.scrollOrigin(), (TPoint {1020, 1000}));
    EXPECT_GE(tool.finishes, 2);

    move({399, 1}, Qt::LeftButton); // the vertical direction wins
    EXPECT_EQ(view.scrollOrigin(), (TPoint {1020, 990}));
    EXPECT_EQ(tool.lastShift, QPoint(0, 10));

    move({200, 150}, Qt::LeftButton);
    EXPECT_EQ(view.scrollDirection(), ScrollNone);
    EXPECT_FALSE(view.scrollTimerActive());

    // The step is fixed in pixels: 10 pixels at 25 % are 40 units, so the origin goes from 1000 to
    // 960.
    ASSERT_TRUE(view.SetZoom(QStringLiteral("25"), DrawingView::ZoomCentre::ZoomPoint));
    view.setScrollOrigin({1000, 1000});
    move({0, 150}, Qt::LeftButton);
    EXPECT_EQ(view.scrollOrigin(), (TPoint {960, 1000}));

    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(0, 150));
    EXPECT_EQ(tool.releases, 1);
    EXPECT_FALSE(view.leftDragActive());
    EXPECT_FALSE(view.scrollTimerActive());
}

// A step is cut to what is left of the plane: from 3 the upward scroll goes 3 units, not 10. A
// step that cannot move at all is not reported to the tool, hence no scroll on the right and a
// single one at the top.
TEST_F(DrawingViewTest, AutoScrollStopsAtTheEdgeOfThePlane)
{
    view.setScrollOrigin({MaxCoord, 3});
    EXPECT_EQ(view.scrollOrigin(), (TPoint {MaxCoord - 400, 3}));
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    move({399, 150}, Qt::LeftButton);
    EXPECT_EQ(view.scrollOrigin(), (TPoint {MaxCoord - 400, 3}));
    EXPECT_EQ(tool.scrolls, 0);
    move({200, 0}, Qt::LeftButton);
    EXPECT_EQ(view.scrollOrigin(), (TPoint {MaxCoord - 400, 0}));
    view.ScrollStep();
    EXPECT_EQ(view.scrollOrigin(), (TPoint {MaxCoord - 400, 0}));
    EXPECT_EQ(tool.scrolls, 1);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 0));
}

TEST_F(DrawingViewTest, StatusBarShowsTheLogicalMousePosition)
{
    QSignalSpy coords(&view, &DrawingView::statusCoordinatesChanged);
    view.setScrollOrigin({100, 200});
    move({10, 20});
    ASSERT_FALSE(coords.isEmpty());
    // The origin plus the pixel at 100 %. At 50 % each pixel counts double, so (10, 21) adds 20
    // and 42.
    EXPECT_EQ(coords.last().at(0).toString(), QStringLiteral(" X:110  Y:220"));
    EXPECT_EQ(tool.last.logical, (TPoint {110, 220}));

    ASSERT_TRUE(view.SetZoom(QStringLiteral("50"), DrawingView::ZoomCentre::ZoomPoint));
    view.setScrollOrigin({100, 200});
    move({10, 21});
    EXPECT_EQ(coords.last().at(0).toString(), QStringLiteral(" X:120  Y:242"));
}

TEST_F(DrawingViewTest, BusyIgnoresTheMouse)
{
    view.setBusy(true);
    QTest::mouseClick(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(300, 200));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(300, 200));
    wheel(120);
    EXPECT_FALSE(view.panning());
    EXPECT_EQ(view.zoomPoint(), (TPoint {0, 0}));
    EXPECT_DOUBLE_EQ(view.zoomPercent(), 100);
    EXPECT_EQ(tool.presses + tool.releases, 0);
    // Released while still busy, so that the press before it is paired off and the next click
    // starts with no button down.
    QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, QPoint(300, 200));

    view.setBusy(false);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_EQ(tool.presses, 1);
    EXPECT_EQ(tool.releases, 1);
}

TEST_F(DrawingViewTest, HandlesOfTheSingleSelectionInvertTheChart)
{
    TChartShape *box = whiteBox(100, 100, 100, 60);
    box->Select(ctx, false);
    view.PlaceHandles();
    ASSERT_TRUE(view.handle(1).visible);
    // Handles 1 and 4 sit on the top left and bottom right corners and lie mostly inside the box:
    // the second covers pixels 194 to 200 and 154 to 160. Numbers start at 1, and handleAt gives 0
    // where there is none.
    EXPECT_EQ(view.handle(1).rect, QRect(99, 99, 7, 7));
    EXPECT_EQ(view.handle(4).rect, QRect(194, 154, 7, 7));
    EXPECT_FALSE(view.handle(5).visible);
    EXPECT_EQ(view.handleAt({102, 102}), 1);
    EXPECT_EQ(view.handleAt({150, 130}), 0);
    QImage image = shot();
    EXPECT_EQ(image.pixelColor(103, 103), Black);
    EXPECT_EQ(image.pixelColor(150, 130), White);
    EXPECT_FALSE(view.fullRedrawPending());

    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(102, 102));
    EXPECT_EQ(tool.last.handle, 1);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(102, 102));

    view.HideHandles();
    EXPECT_EQ(shot().pixelColor(103, 103), White);

    // A line's end handles are lime, round where the end is joined.
    TChartLine *line = test::AddLine(doc, {300, 50}, {300, 250}, box, nullptr, ctx);
    selection.DeselectAll();
    line->Select(ctx, false);
    view.PlaceHandles();
    EXPECT_TRUE(view.handle(5).round);
    EXPECT_FALSE(view.handle(6).round);
    EXPECT_EQ(view.handle(6).rect, QRect(297, 247, 7, 7));
    EXPECT_EQ(shot().pixelColor(302, 249), QColor(0, 255, 0));

    // Two selected elements: no handles.
    box->Select(ctx, false);
    view.PlaceHandles();
    for (int h = 1; h <= 6; ++h)
        EXPECT_FALSE(view.handle(h).visible) << h;
}

TEST_F(DrawingViewTest, OutlinesMoveWithoutRenderingTheChartAgain)
{
    TChartShape *box = whiteBox(100, 100, 100, 60);
    box->Select(ctx, false);
    view.setOutlinesShown(true);
    QImage image = shot();
    const int dots = countPixels(image, QRect(100, 100, 100, 1), Black);
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 80);
    // The area is the box without its one-pixel frame, so the outline must be a dotted frame with
    // nothing inside.
    EXPECT_EQ(countPixels(image, QRect(101, 101, 98, 58), Black), 0);

    box->Outline->Pending.Left += 50;
    box->Outline->Pending.Top += 50;
    view.updateOutlines();
    // Has to be checked before the next shot, which would clear the flag. Moving the pending
    // outline leaves the box and the rendered chart as they are.
    EXPECT_FALSE(view.fullRedrawPending());
    image = shot();
    EXPECT_EQ(countPixels(image, QRect(100, 100, 100, 1), Black), 0);
    EXPECT_GT(countPixels(image, QRect(150, 150, 100, 1), Black), 20);

    OverlayFigure band;
    band.box = QRect(10, 10, 60, 30);
    view.setToolFigure(band);
    EXPECT_GT(countPixels(shot(), QRect(10, 10, 60, 1), Black), 10);
    view.setToolFigure(std::nullopt);
    view.setOutlinesShown(false);
    image = shot();
    EXPECT_EQ(countPixels(image, QRect(10, 10, 60, 1), Black), 0);
    EXPECT_EQ(countPixels(image, view.rect(), Black), 0);
    EXPECT_FALSE(view.fullRedrawPending());
}

// With the origin already at the far right, a wider view must pull it back by the extra 200
// pixels, or it would show space beyond MaxCoord.
TEST_F(DrawingViewTest, ResizingClampsTheOrigin)
{
    view.setScrollOrigin({MaxCoord, 0});
    QSignalSpy moved(&view, &DrawingView::viewMoved);
    view.resize(600, 300);
    EXPECT_EQ(view.scrollOrigin().x, MaxCoord - 600);
    EXPECT_EQ(view.visibleRight(), MaxCoord);
    EXPECT_GE(moved.count(), 1);
}

TEST_F(DrawingViewTest, JoystickScrollsByTwiceItsOffset)
{
    view.setScrollOrigin({1000, 1000});
    view.setJoystickOffset({5, -3});
    EXPECT_TRUE(view.scrollTimerActive());
    view.ScrollStep();
    // Twice (5, -3) is (10, -6). No left drag is going on, so the recorded shift stays at zero.
    EXPECT_EQ(view.scrollOrigin(), (TPoint {1010, 994}));
    EXPECT_EQ(tool.lastShift, QPoint(0, 0));
    view.setJoystickOffset({});
    EXPECT_FALSE(view.scrollTimerActive());
}

// Elements ask for repaints through the context, so a view that gives up the chart must withdraw
// itself there, or later changes would still be sent to it.
TEST_F(DrawingViewTest, LeavingTheContextClearsItsRepaintSink)
{
    EXPECT_EQ(ctx.Repaint, &view);
    view.setChart(nullptr, nullptr);
    EXPECT_EQ(ctx.Repaint, nullptr);
}
