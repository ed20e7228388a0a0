// Editing with the mouse and the keys in the assembled window: moving the selection, its
// handles, drawing new elements, joining line ends, and dropping a drag at any moment. Every
// change is one undo step; a drag changes nothing until the release.
#include "editor_window.h"

#include "document/chart_arc.h"
#include "document/chart_file.h"
#include "document/chart_line.h"
#include "document/chart_shape.h"
#include "document/chart_stream.h"
#include "document/chart_text.h"
#include "output/page_grid.h"
#include "output/pdf_export.h"
#include "settings/options.h"
#include "document/selection.h"
#include "editor/clipboard/kinsheet_edit.h"
#include "editor/editor_test_support.h"
#include "editor/view/drawing_view.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// A box at 40,40 (200 x 100), a text at 300,60 and a line from 100,300 to 260,300 whose start
// is joined to nothing.
QString SaveChartWithShapes(const QTemporaryDir &dir)
{
    test::TestEnv t;
    ChartDocument doc;
    test::AddBox(doc, 40, 40, 200, 100);
    test::AddText(doc, QStringLiteral("Anna Hoff"), 300, 60);
    auto line = std::make_unique<TChartLine>(0);
    line->StartPoint = {100, 300};
    line->EndPoint = {260, 300};
    // The end points are plain fields, so Changed is called once both are set and before the
    // document takes the line over; after the move the local pointer is null.
    line->Changed(t.ctx);
    doc.AddElement(std::move(line));
    const QString path = dir.filePath(QStringLiteral("shapes.ksc"));
    EXPECT_TRUE(SaveChart(path, doc, t.env));
    return path;
}

// Each test gets its own folder, chart file and shown window. The members are destroyed in reverse
// order, so the window goes before the presenter it points to and before the folder that holds its
// files.
class EditingTools : public testing::Test
{
public: // the gesture tables reach into the fixture
    QTemporaryDir dir;
    test::ScriptedPresenter presenter;
    std::unique_ptr<EditorWindow> editor;

    void SetUp() override
    {
        editor = std::make_unique<EditorWindow>(test::FoldersIn(dir), QStringList {SaveChartWithShapes(dir)});
        // Set before the window is shown, so the presenter is already in place when the start-up
        // runs. A failed assertion here in SetUp keeps the test body from running.
        form().SetPresenter(&presenter);
        ASSERT_TRUE(test::ShowAndStart(form(), QSize(900, 700)));
        // Tests begin with the grid on. Those that need exact, unsnapped places turn it off first.
        grid(true);
    }
    TMainForm &form() { return editor->Form(); }
    DrawingView &view() { return *editor->View(); }
    // Looked up again at each call, so box(), text() and line() give the object the document holds
    // now, also after an undo. A reference kept across an undo has no such promise.
    TChartElement &element(size_t i) { return *form().Document().Elements()[i]; }
    TChartShape &box() { return static_cast<TChartShape &>(element(0)); }
    TChartText &text() { return static_cast<TChartText &>(element(1)); }
    TChartLine &line() { return static_cast<TChartLine &>(element(2)); }
    // Tests think in chart units and QTest in pixels of the view; this turns one into the other at
    // the current zoom and scroll position, so call it after changing either.
    QPoint at(qint32 x, qint32 y) { return view().toScreen({x, y}); }
    QString undoWord() const { return editor->Form().Document().History().UndoWord(); }
    int states() const { return int(editor->Form().Document().History().States().size()); }

    // The flag goes to two places: the window's options and the view's own preferences. Setting
    // one alone would leave the two disagreeing about the grid.
    void grid(bool on)
    {
        Preferences prefs = form().CurrentOptions().Prefs;
        prefs.GridOn = on;
        form().CurrentOptions().Prefs = prefs;
        view().setPreferences(prefs);
    }
    // A whole gesture: hover, press, a move to the midpoint, a move to the end, release. Two moves
    // make the view follow the mouse through an intermediate place, so a result that added up
    // wrongly from move to move would show in the final position.
    void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseMove(&view(), from);
        QTest::mousePress(&view(), button, modifiers, from);
        const QPoint mid = (from + to) / 2;
        sendMove(mid, button, modifiers);
        sendMove(to, button, modifiers);
        QTest::mouseRelease(&view(), button, modifiers, to);
    }
    // A move with a button held (QTest's mouseMove sends no buttons).
    void sendMove(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        // The event names no button as its cause, since a move has none, and gives the held one in
        // the set of pressed buttons. sendEvent delivers it at once, so the view has dealt with it
        // when this returns.
        QMouseEvent e(QEvent::MouseMove, QPointF(p), view().mapToGlobal(QPointF(p)), Qt::NoButton,
                      button, modifiers);
        QApplication::sendEvent(&view(), &e);
    }
    void choose(Command tool) { form().Action(tool)->trigger(); }
    // Handles move with the element, so ask again after each drag; a point kept from before a
    // resize would miss.
    QPoint handleCentre(int h) { return view().handle(h).rect.center(); }
};

TEST_F(EditingTools, AMoveDragChangesNothingUntilTheReleaseAndSnapsEachElement)
{
    // The grid is off while the box is put at 43, a place that is not a multiple of the grid step
    // of 20. The field is set directly, which adds no undo state, and the states are counted after
    // it.
    grid(false);
    box().Left = 43; // off the grid
    grid(true);
    const int before = states();
    auto screen = [this] { return view().grab(QRect(QPoint(0, 0), view().areaSize())).toImage(); };
    QTest::mouseMove(&view(), at(100, 90));
    QTest::mousePress(&view(), Qt::LeftButton, {}, at(100, 90));
    // Taken after the press, so whatever the press itself draws, such as the selection, is in both
    // images and only the movement is counted.
    const QImage still = screen();
    sendMove(at(130, 110));
    EXPECT_TRUE(view().outlinesShown()) << "the drag shows outlines";
    const QImage dragging = screen();
    int changed = 0;
    for (int y = 0; y < still.height(); ++y)
        for (int x = 0; x < still.width(); ++x)
            changed += still.pixel(x, y) != dragging.pixel(x, y);
    EXPECT_GT(changed, 100) << "and they move on the screen";
    EXPECT_EQ(box().Left, 43) << "and leaves the chart alone";
    sendMove(at(137, 112));
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, at(137, 112));
    EXPECT_FALSE(view().outlinesShown());
    // The new place is snapped, not the distance: 43 + 37 = 80 is on the grid already, while a
    // distance rounded to 40 would give 83. Downwards, 90 to 112 is 22, and 40 + 22 = 62 snaps to
    // 60.
    EXPECT_EQ(box().Left, 80) << "43 + 37 snapped to the grid";
    EXPECT_EQ(box().Top, 60);
    EXPECT_EQ(states(), before + 1);
    EXPECT_EQ(undoWord(), QStringLiteral("move"));
    form().Action(Command::Undo)->trigger();
    // Undo goes back to 43, the value set by hand just before the move, and not to the 40 of the
    // loaded file.
    EXPECT_EQ(box().Left, 43);
}

TEST_F(EditingTools, EscapeOrLosingTheWindowDropsADragWithoutAnUndoStep)
{
    const int before = states();
    QTest::mouseMove(&view(), at(100, 90));
    QTest::mousePress(&view(), Qt::LeftButton, {}, at(100, 90));
    sendMove(at(200, 190));
    // The button is still down when Escape arrives, so the release that follows belongs to a drag
    // already dropped and must not move the box by its 100 units.
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_FALSE(view().outlinesShown());
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, at(200, 190));
    EXPECT_EQ(box().Left, 40);
    EXPECT_EQ(states(), before);

    QTest::mousePress(&view(), Qt::LeftButton, {}, at(100, 90));
    sendMove(at(200, 190));
    QEvent deactivate(QEvent::WindowDeactivate);
    // The event goes to the window, not to the view, so the test also covers the way from the
    // window losing its activation to the view giving up its drag.
    QApplication::sendEvent(&form(), &deactivate);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, at(200, 190));
    EXPECT_EQ(box().Left, 40);
    EXPECT_EQ(states(), before);
}

TEST_F(EditingTools, HandlesResizeAndTheRightButtonSquares)
{
    // Handles are visible only with something selected, hence the click first. Handle 4 is the
    // bottom right corner here: dragged to 300,200 with the top left fixed at 40,40, it gives 260
    // x 160. Both targets are multiples of 20, so snapping does not change them.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at(100, 90));
    ASSERT_TRUE(view().handle(4).visible);
    drag(handleCentre(4), at(300, 200));
    EXPECT_EQ(box().Width, 260);
    EXPECT_EQ(box().Height, 160);
    EXPECT_EQ(undoWord(), QStringLiteral("size"));

    ASSERT_TRUE(view().handle(4).visible);
    // Followed freely, the corner at 400,180 would make the box 360 x 140; the right button must
    // make both sides equal. The test leaves open which length wins.
    drag(handleCentre(4), at(400, 180), Qt::RightButton);
    EXPECT_EQ(box().Width, box().Height) << "a square";
}

TEST_F(EditingTools, TheRightButtonTurnsATextAndTheStatusBarShowsTheAngle)
{
    grid(false);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at(text().Left + 5, text().Top + 5));
    ASSERT_TRUE(view().handle(2).visible);
    // Corner 2 (top-right) turned a quarter clockwise about corner 3 (bottom-left).
    const TPoint pivot {text().Left + text().Corners[2].x, text().Top + text().Corners[2].y};
    const TPoint corner {text().Left + text().Corners[1].x, text().Top + text().Corners[1].y};
    // A quarter turn clockwise with y growing downwards sends an offset (dx, dy) to (-dy, dx). A
    // corner 100 right of and 20 above the pivot, (100, -20), ends at (20, 100), below it.
    const TPoint turned {pivot.x - (corner.y - pivot.y), pivot.y + (corner.x - pivot.x)};
    // The corner, not the mouse, is what turns: the mouse keeps its offset from it.
    const QPoint from = handleCentre(2);
    const QPoint to = at(turned.x, turned.y) + (from - at(corner.x, corner.y));
    QTest::mousePress(&view(), Qt::RightButton, {}, from);
    sendMove(to, Qt::RightButton);
    // Read before the release, because the angle is shown while the drag runs.
    EXPECT_EQ(form().StatusPanel(0)->text(), QStringLiteral(" Rotation:90") + QChar(0xB0));
    QTest::mouseRelease(&view(), Qt::RightButton, {}, to);
    // The stored angle is in tenths of a degree and runs the other way from the one shown: 90
    // clockwise is 360 - 90 = 270, stored as 2700.
    EXPECT_EQ(text().Rotation, 2700);
    EXPECT_EQ(undoWord(), QStringLiteral("rotate"));

    // Repeat format turns another text the same way.
    TChartText *other = test::AddText(form().Document(), QStringLiteral("Carl Vik"), 500, 420);
    // The text went straight into the document without a command, so the test lays it out and asks
    // for a redraw itself; the click below needs the text to have its size and place.
    other->Layout(form().Context());
    form().InvalidateDrawingArea();
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at(other->Left + 5, other->Top + 5));
    ASSERT_TRUE(other->isSelected());
    form().Action(Command::RepeatFormat)->trigger();
    EXPECT_EQ(other->Rotation, 2700);
}

TEST_F(EditingTools, CtrlJoinsALineEndToABoxAndUnjoinsIt)
{
    grid(false);
    // The click lands halfway along the line, between x 100 and 260. Handle 5 proves to be its
    // start, since dragging it changes StartElement.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at(180, 300));
    ASSERT_TRUE(view().handle(5).visible);
    // The drop point 120,100 lies inside the box, which spans 40,40 to 240,140. With Ctrl held the
    // drag sets only the link to the element and leaves the coordinates alone.
    drag(handleCentre(5), at(120, 100), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(line().StartElement, &box());
    EXPECT_EQ(line().StartPoint, (TPoint {100, 300})) << "joining does not move the end";
    EXPECT_EQ(undoWord(), QStringLiteral("join"));
    EXPECT_TRUE(view().handle(5).round);

    // The same gesture dropped on an empty place clears the link. The handle is asked for again,
    // as it may have changed since it became round.
    drag(handleCentre(5), at(600, 500), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(line().StartElement, nullptr);
    EXPECT_EQ(undoWord(), QStringLiteral("unjoin"));
}

// One drawing gesture and what it must produce. For lines the rectangle only carries four numbers,
// start x and y, then end x and y, so it need not be a proper rectangle.
struct NewElementCase
{
    Command tool;
    quint8 type;
    TPoint from, to;
    TRect expected; // the box of a shape; for lines start and end
};

class NewElements : public EditingTools, public testing::WithParamInterface<NewElementCase>
{
};

TEST_P(NewElements, DrawOnTheGridAreAddedUnselectedAndTheToolStays)
{
    const NewElementCase &c = GetParam();
    choose(c.tool);
    const size_t before = form().Document().Elements().size();
    drag(at(c.from.x, c.from.y), at(c.to.x, c.to.y));
    ASSERT_EQ(form().Document().Elements().size(), before + 1);
    // A new element is appended, so it is the last one. The count is asserted first; otherwise
    // this could pick an element of the loaded chart.
    const TChartElement &made = *form().Document().Elements().back();
    EXPECT_EQ(made.ElementType, c.type);
    EXPECT_FALSE(made.isSelected());
    EXPECT_EQ(undoWord(), QStringLiteral("add"));
    EXPECT_TRUE(form().Action(c.tool)->isChecked()) << "the tool stays chosen";
    if (c.type == TChartElement::ShapeType) {
        EXPECT_EQ((TRect {made.Left, made.Top, made.GetRight(), made.GetBottom()}), c.expected);
    } else if (c.type == TChartElement::LineType) {
        const auto &l = static_cast<const TChartLine &>(made);
        EXPECT_EQ((TRect {l.StartPoint.x, l.StartPoint.y, l.EndPoint.x, l.EndPoint.y}), c.expected);
    } else {
        const auto &a = static_cast<const TChartArc &>(made);
        EXPECT_TRUE(a.Straight) << "a curved line starts straight";
        EXPECT_EQ((TRect {a.StartPoint.x, a.StartPoint.y, a.EndPoint.x, a.EndPoint.y}), c.expected);
    }
}

// The grid step is 20, so 413,427 becomes 420,420 and 495,464 becomes 500,460. A right-angled line
// keeps the longer direction: 50 across and 10 down stays level at y 400, and 450, halfway between
// 440 and 460, goes up to 460. With 10 across and 50 down it is upright.
INSTANTIATE_TEST_SUITE_P(
    Tools, NewElements,
    testing::Values(
        NewElementCase {Command::ToolRectangle, TChartElement::ShapeType, {413, 427}, {495, 464}, {420, 420, 500, 460}},
        NewElementCase {Command::ToolEllipse, TChartElement::ShapeType, {413, 427}, {495, 464}, {420, 420, 500, 460}},
        NewElementCase {Command::ToolRoundRectangle, TChartElement::ShapeType, {413, 427}, {495, 464}, {420, 420, 500, 460}},
        NewElementCase {Command::ToolLine, TChartElement::LineType, {400, 400}, {460, 440}, {400, 400, 460, 440}},
        NewElementCase {Command::ToolRightAngledLine, TChartElement::LineType, {400, 400}, {450, 410}, {400, 400, 460, 400}},
        NewElementCase {Command::ToolRightAngledLine, TChartElement::LineType, {400, 400}, {410, 450}, {400, 400, 400, 460}},
        NewElementCase {Command::ToolCurvedLine, TChartElement::ArcType, {400, 400}, {480, 400}, {400, 400, 480, 400}}));

TEST_F(EditingTools, ANewShortTextKeepsTheDefaultWrapWidthWhenItIsEditedLonger)
{
    grid(false);
    choose(Command::ToolText);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at(400, 450));
    // The view has one editor widget that serves both edits below, so the pointer stays good for
    // the second.
    auto *edit = view().findChild<TKinsheetEdit *>();
    ASSERT_TRUE(edit && edit->isEditing());
    QTest::keyClicks(edit, QStringLiteral("Hi"));
    QTest::keyClick(edit, Qt::Key_Return);
    auto &made = static_cast<TChartText &>(*form().Document().Elements().back());
    ASSERT_EQ(made.Text, QStringLiteral("Hi"));

    // With the pointer chosen, the double click opens the text already there. The point is only 3
    // units in from the left because "Hi" is narrow.
    choose(Command::ToolPointer);
    QTest::mouseDClick(&view(), Qt::LeftButton, {}, at(made.Left + 3, made.Top + 5));
    ASSERT_TRUE(edit->isEditing());
    EXPECT_GE(edit->width(), 300) << "the editor opens at the default wrap width";
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Hello world"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Lines holds the text after wrapping. Had the text taken on the width of "Hi" at the first
    // edit, the longer words would break into two lines here.
    EXPECT_EQ(made.Lines, QStringList {QStringLiteral("Hello world")});
}

TEST_F(EditingTools, SelectPagesFromOnePageToAnother)
{
    // The page tool is enabled once the page breaks are displayed, so this comes before choosing
    // it.
    form().Action(Command::DisplayPageBreaks)->trigger();
    ASSERT_TRUE(form().Action(Command::ToolSelectPages)->isEnabled());
    choose(Command::ToolSelectPages);
    const PageSize page = StoredPageGrid(form().Document().Settings, PapersOf(form().CurrentOptions()),
                                         form().Tables()).Size;
    // At 5 percent several pages fit in the window at once, and with the origin at 0,0 the points
    // of all pages used below are on the view.
    view().SetZoom(QStringLiteral("5"), DrawingView::ZoomCentre::ZoomPoint);
    view().setScrollOrigin({0, 0});
    auto inPage = [&](int column, int row) {
        return at(column * page.Width + page.Width / 2, row * page.Height + page.Height / 2);
    };
    // The drag runs from right to left, column 2 to column 0, yet the range comes out in order:
    // columns 0 to 2 and rows 1 to 3.
    drag(inPage(2, 1), inPage(0, 3));
    EXPECT_EQ(SelectedPages(form().Document().Settings), (PageRange {0, 1, 2, 3}));
    EXPECT_TRUE(form().Modified());
}

TEST_F(EditingTools, TheFirstHandleOfACurvedLineBendsIt)
{
    grid(false);
    choose(Command::ToolCurvedLine);
    drag(at(400, 500), at(600, 500));
    choose(Command::ToolPointer);
    auto &arc = static_cast<TChartArc &>(*form().Document().Elements().back());
    // The line is still straight, so its middle, 500,500, lies on it and can be clicked. Handle 1
    // is then pulled 60 units up, which ends Straight.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at(500, 500));
    ASSERT_TRUE(arc.isSelected());
    ASSERT_TRUE(view().handle(1).visible);
    drag(handleCentre(1), at(500, 440));
    EXPECT_FALSE(arc.Straight);
    EXPECT_EQ(undoWord(), QStringLiteral("size"));
    form().Action(Command::Undo)->trigger();
    // The element is fetched from the document again, because undo may have replaced the object
    // that arc refers to.
    EXPECT_TRUE(static_cast<TChartArc &>(*form().Document().Elements().back()).Straight);
}

struct GestureCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char *name;
    std::function<void(EditingTools &)> start; // presses and moves, leaving the button down
};

class EscapeDropsAnyGesture : public EditingTools, public testing::WithParamInterface<GestureCase>
{
};

TEST_P(EscapeDropsAnyGesture, AndLeavesNoFigureAndNoUndoStep)
{
    const int before = states();
    // The whole chart is written to memory before and after, which catches a change in any element
    // that is saved, not just in those a test would think to look at.
    auto bytes = [this] {
        test::TestEnv t;
        QByteArray out;
        WriteChartStream(out, form().Document(), nullptr, false, t.env);
        return out;
    };
    const QByteArray saved = bytes();
    GetParam().start(*this);
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_FALSE(view().outlinesShown());
    // The release must find nothing left to finish. It is a left one at a fixed place, so each
    // gesture in the table has to use the left button.
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, at(700, 600));
    EXPECT_EQ(states(), before);
    EXPECT_EQ(bytes(), saved) << "the chart is as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, EscapeDropsAnyGesture,
    testing::Values(
        GestureCase {"Band",
                     [](EditingTools &t) {
                         // Nothing lies at 600,400, so the press starts a selection band instead
                         // of a move.
                         QTest::mousePress(&t.view(), Qt::LeftButton, {}, t.at(600, 400));
                         t.sendMove(t.at(700, 600));
                     }},
        GestureCase {"Handle",
                     [](EditingTools &t) {
                         // The full click selects the box so that its handles appear. The count of
                         // states was taken before it, so this case also shows that selecting is
                         // no undo step.
                         QTest::mouseClick(&t.view(), Qt::LeftButton, {}, t.at(100, 90));
                         QTest::mousePress(&t.view(), Qt::LeftButton, {}, t.handleCentre(4));
                         t.sendMove(t.at(400, 300));
                     }},
        GestureCase {"NewLine",
                     [](EditingTools &t) {
                         t.choose(Command::ToolLine);
                         QTest::mousePress(&t.view(), Qt::LeftButton, {}, t.at(500, 500));
                         t.sendMove(t.at(700, 600));
                     }}),
    [](const testing::TestParamInfo<GestureCase> &info) { return std::string(info.param.name); });

TEST_F(EditingTools, ARightClickWithThePointerOpensTheDrawingAreaMenu)
{
    QStringList items;
    // The menu holds up the click below until it closes, so the timer is started first and fires
    // inside the menu's own event loop. It reads the entries and closes the menu, which lets the
    // click return.
    QTimer::singleShot(50, [&items] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            for (QAction *a : popup->actions())
                items << a->text();
            popup->close();
        }
    });
    QTest::mouseClick(&view(), Qt::RightButton, {}, at(600, 500));
    EXPECT_TRUE(items.contains(form().Action(Command::Undo)->text())) << items.join(u'|').toStdString();
    EXPECT_TRUE(items.contains(form().Action(Command::SelectAll)->text()));
}

TEST_F(EditingTools, ARightClickWithAnotherToolChoosesThePointer)
{
    choose(Command::ToolLine);
    // The click only switches the tool. No timer waits here to close a menu, so one that opened
    // would hold up the test.
    QTest::mouseClick(&view(), Qt::RightButton, {}, at(500, 500));
    EXPECT_TRUE(form().Action(Command::ToolPointer)->isChecked());
}

TEST_F(EditingTools, ArrowKeysMoveTheSelectionOneStepAtATime)
{
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at(100, 90));
    const int before = states();
    // A plain arrow moves by one unit even with the grid on, 40 to 41; with Shift the step is that
    // of the grid, 40 to 60.
    QTest::keyClick(&view(), Qt::Key_Right);
    EXPECT_EQ(box().Left, 41);
    QTest::keyClick(&view(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(box().Top, 60) << "a grid step";
    EXPECT_EQ(states(), before + 2) << "one undo step per key";
    EXPECT_EQ(undoWord(), QStringLiteral("move"));
}

TEST_F(EditingTools, TheStandardKeysUndoAndRedo)
{
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at(100, 90));
    QTest::keyClick(&view(), Qt::Key_Right);
    QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box().Left, 40);
    QTest::keyClick(&view(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box().Left, 41);
}

} // namespace
