// The Select pages tool on its own, through a window stand-in over a real view and chart: the
// pages a drag selects, the frame it shows meanwhile, and a cancelled drag.
#include "select_pages_tool.h"

#include "base/message_tables.h"
#include "document/chart_document.h"
#include "document/selection.h"
#include "output/pdf_export.h"
#include "settings/options.h"

#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Drives a SelectPagesTool with made-up mouse events and checks the page range it leaves in the
// chart's settings. The fixture puts a real view on the host's chart, builds a page grid from the
// same settings and turns page numbers into events aimed at page middles. The host counts edits
// and modifications, which tells a finished drag from a cancelled one. Zoom and scroll origin must
// be set before an event is made, since its pixel comes from the view's current transform.
class FakeHost final : public ToolHost
{
public:
    ChartDocument &Document() override { return doc; }
    Selection &SelectionState() override { return selection; }
    ElementContext &Context() override { return ctx; }
    const MessageTables &Tables() const override { return tables; }
    const Options &CurrentOptions() const override { return options; }
    DrawingView &View() override { return view; }
    void Edit(int, const QString &, const std::function<void()> &change) override
    {
        // The change runs at once and no snapshot is taken, so this count is the only trace of an
        // undo step asked for.
        ++edits;
        change();
    }
    void ChartModified() override { ++modified; }
    void SelectionChanged() override { }
    void ChoosePointer() override { }
    void ShowStatus(const QString &) override { }
    void ShowContextMenu(QPoint) override { }
    void SetLastFormat(int) override { }
    void FinishEditingText(bool) override { }

    Selection selection;
    ElementContext ctx;
    ChartDocument doc;
    MessageTables tables;
    Options options;
    DrawingView view;
    int edits = 0, modified = 0;
};

class SelectPagesToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The context gets its selection before it is handed to the view together with the chart.
        host.ctx.selection = &host.selection;
        host.view.resize(400, 300);
        host.view.setChart(&host.doc, &host.ctx);
        host.view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.view));
        // Small enough that the pages of the drags below lie inside the view.
        ASSERT_TRUE(host.view.SetZoom(QStringLiteral("5"), DrawingView::ZoomCentre::Selection));
        host.view.setScrollOrigin({0, 0});
        grid = StoredPageGrid(host.doc.Settings, PapersOf(host.options), host.tables);
        // The image is dropped; the grab makes the view paint once before a test starts.
        shot();
    }
    // Detaches the view from the chart and context while both still exist.
    void TearDown() override { host.view.setChart(nullptr, nullptr); }

    QImage shot() { return host.view.grab().toImage(); }

    // The middle of page (column, row).
    ViewMouseEvent at(int column, int row, Qt::MouseButtons buttons = Qt::LeftButton) const
    {
        const TRect page = grid.page(column, row);
        ViewMouseEvent e;
        e.logical = {(page.left + page.right) / 2, (page.top + page.bottom) / 2};
        e.pixel = host.view.toScreen(e.logical);
        // The left button is named even for a release; buttons holds what is still down, so a
        // release passes NoButton.
        e.button = Qt::LeftButton;
        e.buttons = buttons;
        return e;
    }

    FakeHost host;
    PageGrid grid;
    // Initialised from host, so it has to stay declared after it.
    SelectPagesTool tool {host};
};

// A range reads first column, first row, last column, last row, whichever way the drag ran: from
// (2, 1) to (0, 3) gives {0, 1, 2, 3}. The second case overshoots to (4, 4) and comes back, so the
// range has to shrink again; the third ends on the page it began on.
TEST_F(SelectPagesToolTest, ADragSelectsThePagesBetweenPressAndRelease)
{
    ASSERT_GT(grid.Size.Width, 1);
    const struct
    {
        QPoint from, over, to;
        PageRange selected;
    } cases[] = {
        {{2, 1}, {1, 1}, {0, 3}, {0, 1, 2, 3}},
        {{0, 3}, {4, 4}, {2, 1}, {0, 1, 2, 3}},
        {{1, 2}, {3, 0}, {1, 2}, {1, 2, 1, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from.x() << "," << c.from.y() << " to "
                                        << c.to.x() << "," << c.to.y());
        // The cases share one host, so the count is compared with its value before the drag. The
        // second case selects the same pages as the first and still counts as a modification.
        const int modifiedBefore = host.modified;
        tool.press(at(c.from.x(), c.from.y()));
        EXPECT_TRUE(tool.dragging());
        tool.move(at(c.over.x(), c.over.y()));
        tool.move(at(c.to.x(), c.to.y()));
        EXPECT_EQ(tool.framedPages(), c.selected);
        tool.release(at(c.to.x(), c.to.y(), Qt::NoButton));
        EXPECT_FALSE(tool.dragging());
        EXPECT_EQ(SelectedPages(host.doc.Settings), c.selected);
        EXPECT_EQ(host.modified, modifiedBefore + 1);
    }
    EXPECT_EQ(host.edits, 0); // selecting pages takes no undo step
}

TEST_F(SelectPagesToolTest, PagesLeftOfAndAboveTheOriginAreNotSelected)
{
    ViewMouseEvent outside = at(1, 1);
    // Only the logical point moves out, to a place before page (0, 0); the pixel stays on page (1,
    // 1). The press must go by the logical point and be held to the first column and row.
    outside.logical = {-5000, -5000};
    tool.press(outside);
    tool.release(at(1, 1, Qt::NoButton));
    EXPECT_EQ(SelectedPages(host.doc.Settings), (PageRange {0, 0, 1, 1}));
}

TEST_F(SelectPagesToolTest, TheFrameFollowsTheDragAndCancelLeavesEverythingAsItWas)
{
    // Columns 3 and 4 lie outside the drag's columns 0 to 2, so a selection touched by the drag
    // would show after the cancel.
    SetSelectedPages(host.doc.Settings, {3, 0, 4, 0});
    const QImage before = shot();
    tool.press(at(2, 1));
    tool.move(at(0, 3));
    const QImage framed = shot();
    // The frame runs along the edges of the pages, nowhere else.
    const QRect pages = PageRangeRect(host.view.transform(), grid, {0, 1, 2, 3},
                                      QRect(QPoint(), host.view.areaSize()));
    EXPECT_NE(framed.pixel(pages.center().x(), pages.top()),
              before.pixel(pages.center().x(), pages.top()));
    EXPECT_NE(framed.pixel(pages.left(), pages.center().y()),
              before.pixel(pages.left(), pages.center().y()));
    // The centre of three by three pages is the middle of page (1, 2), well away from the page
    // edges.
    EXPECT_EQ(framed.pixel(pages.center()), before.pixel(pages.center()));

    tool.cancel();
    EXPECT_FALSE(tool.dragging());
    EXPECT_EQ(shot(), before);
    EXPECT_EQ(SelectedPages(host.doc.Settings), (PageRange {3, 0, 4, 0}));
    // SetSelectedPages above wrote to the settings without telling the host, so even one count
    // here would come from the tool.
    EXPECT_EQ(host.modified, 0);
    // A release after the cancel belongs to no drag.
    tool.release(at(0, 3, Qt::NoButton));
    EXPECT_EQ(SelectedPages(host.doc.Settings), (PageRange {3, 0, 4, 0}));
}

} // namespace
