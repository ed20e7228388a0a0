// The enlarged text in the assembled window: shown over a hovered text while zoomed out past the
// threshold, hidden over other elements and at the threshold itself, and switched off from the
// Options menu.
#include "editor_window.h"
#include "window_fixture.h"

#include "document/chart_file.h"
#include "document/chart_group.h"
#include "document/chart_shape.h"
#include "document/chart_text.h"
#include "document/joins.h"
#include "editor/editor_test_support.h"
#include "editor/toolwindows/enlarged_text_overlay.h"
#include "editor/view/drawing_view.h"
#include "support/test_support.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Writes a chart to dir and returns its path. The tests below address its elements by index, so
// the order of creation matters: the text is 0, the box 1 and the group 2, with the frame as the
// group's first member and the name as its second.
QString SaveChartWithTextAndBox(const QTemporaryDir &dir)
{
    test::TestEnv t;
    ChartDocument doc;
    test::AddText(doc, QStringLiteral("Anna Berg\r\nb. 1901"), 100, 100);
    test::AddBox(doc, 400, 100, 200, 100);
    // A framed name grouped as a chart builder groups a person's block.
    TChartShape *frame = test::AddBox(doc, 80, 380, 300, 80);
    TChartText *name = test::AddText(doc, QStringLiteral("Carl Dahl"), 100, 400);
    // GroupSelection works on what is selected in the context, so both elements have to be
    // selected before it is called.
    frame->Select(t.ctx, false);
    name->Select(t.ctx, false);
    EXPECT_TRUE(GroupSelection(doc, t.ctx, doc.CreateId(0)));
    const QString path = dir.filePath(QStringLiteral("text.ksc"));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
    // cannot be used in a function that returns a QString.
    EXPECT_TRUE(SaveChart(path, doc, t.env));
    return path;
}

class EnlargedTextWindow : public test::WindowFixture
{
protected:

    void SetUp() override { OpenWindow({SaveChartWithTextAndBox(dir)}); }
    // Looks the overlay up by object name on each call and gives null both when there is none and
    // when it is hidden, so EXPECT_FALSE(shown()) holds in either case.
    EnlargedTextOverlay *shown()
    {
        auto *w = view().findChild<EnlargedTextOverlay *>(QStringLiteral("EnlargedText"));
        return w && w->isVisible() ? w : nullptr;
    }
    const TChartElement &element(int i) { return *form().Document().Elements()[size_t(i)]; }
    // Depends on the view's present zoom and scroll, so a point taken before SetZoom must not be
    // used after it.
    QPoint middleOf(const TChartElement &e)
    {
        return view().toScreen({e.Left + e.Width / 2, e.Top + e.Height / 2});
    }
    // Through the window rather than the widget: a widget's mouse move sets the cursor, which
    // Wayland allows no program to do.
    void moveMouse(QPoint inView)
    {
        QWidget *top = view().window();
        QTest::mouseMove(top->windowHandle(), view().mapTo(top, inView));
    }
    // Zooms first, since middleOf converts with the zoom in force. A failed ASSERT here leaves
    // this helper but not the test that called it.
    void hoverAtZoom(const char *percent, int elementIndex)
    {
        ASSERT_TRUE(view().SetZoom(QLatin1String(percent), DrawingView::ZoomCentre::Selection));
        moveMouse(middleOf(element(elementIndex)));
    }
};

TEST_F(EnlargedTextWindow, ShownBelowTheThresholdOverTextOnly)
{
    ASSERT_EQ(form().CurrentOptions().Prefs.EnlargeZoom, 80);
    ASSERT_TRUE(form().Action(Command::EnlargeText)->isChecked()) << "on by default";

    hoverAtZoom("79", 0);
    ASSERT_TRUE(shown()) << "at 79 %";
    EXPECT_EQ(shown()->lines(),
              QStringList({QStringLiteral("Anna Berg"), QStringLiteral("b. 1901")}));
    // The same placing as in the geometry rules, 20 to the right and 40 up with the top at least
    // 0. It leaves out the limit at the right and bottom edges, so the text must stay well inside
    // the view.
    const QPoint mouse = middleOf(element(0));
    EXPECT_EQ(shown()->pos(), QPoint(mouse.x() + 20, std::max(mouse.y() - 40, 0)));
    // The window is 8 wider than its text, so a width above 8 shows that the text was really
    // measured.
    EXPECT_GT(shown()->width(), 8);

    moveMouse(middleOf(element(1)));
    EXPECT_FALSE(shown()) << "over an element without text";
    moveMouse(middleOf(element(0)));
    EXPECT_TRUE(shown());
    moveMouse(QPoint(2, view().areaSize().height() - 2));
    EXPECT_FALSE(shown()) << "over no element";

    hoverAtZoom("80", 0);
    EXPECT_FALSE(shown()) << "not at the threshold itself";
}

TEST_F(EnlargedTextWindow, HiddenWhenTheMouseGoesOnToAWidgetOverTheChart)
{
    form().Action(Command::Ruler)->trigger();
    ASSERT_TRUE(view().SetZoom(QStringLiteral("79"), DrawingView::ZoomCentre::Selection));
    QWindow *window = form().windowHandle();
    QTest::mouseMove(window, view().mapTo(&form(), middleOf(element(0))));
    ASSERT_TRUE(shown());
    QTest::mouseMove(window, view().mapTo(&form(), QPoint(300, 42))); // on the ruler's strip
    EXPECT_FALSE(shown());
}

TEST_F(EnlargedTextWindow, InAGroupTheMemberTextUnderTheMouse)
{
    const auto &group = static_cast<const TChartGroup &>(element(2));
    ASSERT_EQ(group.Members.size(), 2u);
    // The group's middle is the frame's, at (230, 420) in the chart. The name starts at 100 and is
    // short enough to end before that point, so the mouse meets the frame alone.
    hoverAtZoom("40", 2);
    EXPECT_FALSE(shown()) << "the frame around the text has none";
    moveMouse(middleOf(*group.Members[1]));
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->lines(), QStringList {QStringLiteral("Carl Dahl")});
}

TEST_F(EnlargedTextWindow, OptionsEnlargeTextSwitchesThePreference)
{
    QAction *item = form().Action(Command::EnlargeText);
    ASSERT_TRUE(item->isEnabled());
    hoverAtZoom("50", 0);
    ASSERT_TRUE(shown());

    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(form().CurrentOptions().Prefs.EnlargeText);
    EXPECT_FALSE(shown());
    // One pixel aside, so that the mouse really moves and the view has a new chance to show the
    // text.
    moveMouse(middleOf(element(0)) + QPoint(1, 0));
    EXPECT_FALSE(shown());

    item->trigger();
    EXPECT_TRUE(form().CurrentOptions().Prefs.EnlargeText);
    moveMouse(middleOf(element(0)));
    EXPECT_TRUE(shown());
}

} // namespace
