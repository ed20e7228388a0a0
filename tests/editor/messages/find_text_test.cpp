// Finding text in a small chart: the order of matches, case, groups, a new search text, the end
// of the chart and the search starting over, and the dialog and window around the search.
#include "editor/messages/find_dialog.h"
#include "editor/messages/find_text.h"
#include "editor/messages/find_text_command.h"
#include "support/test_support.h"
#include "widget_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Texts at x = 0, 200, 400, ...; a box and a line that never match between them; a group of two
// Smith texts at the end.
struct SmallChart
{
    // The tests expect elements by the numbers noted below, so adding or reordering elements here
    // shifts their results.
    ChartDocument doc;
    SmallChart()
    {
        AddText(doc, QStringLiteral("John SMITH\r\nb. 1850"), 0, 0); // 0
        AddBox(doc, 0, 100, 50, 50); // 1
        AddText(doc, QStringLiteral("Mary Jones"), 200, 0); // 2
        AddLine(doc, {0, 300}, {100, 300}); // 3
        AddText(doc, QStringLiteral("Anne Smith"), 400, 0); // 4
        auto group = std::make_unique<TChartGroup>(doc.CreateId(0));
        for (int x : {600, 800}) {
            auto text = std::make_unique<TChartText>(doc.CreateId(0));
            text->Text = QStringLiteral("Smith");
            text->Left = x, text->Top = 50, text->Width = 60, text->Height = 20;
            group->AddMember(std::move(text));
        }
        // The bounds come from the members, so this runs after they are added, and before the move
        // below leaves group empty.
        group->RecalcBounds();
        doc.AddElement(std::move(group)); // 5
    }
};

// Presses Find Next several times on the same finder and lists the element found each time. The
// finder keeps its position between the calls, so the list shows the whole path of a search.
std::vector<qsizetype> findAll(TextFinder &finder, const ElementList &elements, const QString &text,
                               bool matchCase, int presses)
{
    std::vector<qsizetype> found;
    for (int i = 0; i < presses; ++i)
        found.push_back(finder.FindNext(elements, text, matchCase).index);
    return found;
}

// A search moves on from the element last found, reports the end once and then starts over. For
// "smith" without case: SMITH in 0, Smith in 4, the group 5, then -1, then 0 again. With case,
// "SMITH" matches in 0 alone, so the second press already reports the end.
TEST(FindText, MatchesFollowOneAnotherThenTheEndThenTheFirstAgain)
{
    struct Case
    {
        const char *text;
        bool matchCase;
        std::vector<qsizetype> presses; // the element found at each press, -1 for not found
    };
    const Case cases[] = {
        {"smith", false, {0, 4, 5, -1, 0}},
        {"Smith", true, {4, 5, -1, 4}},
        {"SMITH", true, {0, -1, 0}},
        {"smith", true, {-1, -1}},
        {"b. 18", false, {0, -1, 0}},
        {"Jones", false, {2, -1, 2}},
        {"Brown", false, {-1, -1}},
        {"SMITH\r\nb.", false, {0, -1}}, // the whole text, its line breaks too
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SmallChart chart;
        TextFinder finder;
        EXPECT_EQ(findAll(finder, chart.doc.Elements(), QLatin1String(c.text), c.matchCase,
                          int(c.presses.size())),
                  c.presses);
    }
}

TEST(FindText, ReportsTheBoxOfTheFoundTextAndOfAGroupsFirstMatchingMember)
{
    SmallChart chart;
    TextFinder finder;
    TextFinder::Result r = finder.FindNext(chart.doc.Elements(), QStringLiteral("anne"), false);
    EXPECT_EQ(r.outcome, TextFinder::Found);
    EXPECT_EQ(r.box, (FoundBox {400, 0, 100, 20}));
    r = finder.FindNext(chart.doc.Elements(), QStringLiteral("anne"), false);
    EXPECT_EQ(r.outcome, TextFinder::NotFound);

    // A new text starts at element 0 again. Matching case skips the SMITH there, so the first call
    // finds element 4 and the second the group.
    r = finder.FindNext(chart.doc.Elements(), QStringLiteral("Smith"), true);
    r = finder.FindNext(chart.doc.Elements(), QStringLiteral("Smith"), true);
    EXPECT_EQ(r.index, 5);
    // This is the box of the first matching member, not the bounds of the group, which reach to
    // the member at 800.
    EXPECT_EQ(r.box, (FoundBox {600, 50, 60, 20}));
    EXPECT_EQ(finder.SearchPosition(), 6) << "the search goes on after the group";
}

TEST(FindText, ANewTextOrShowingTheDialogStartsAtTheFirstElement)
{
    SmallChart chart;
    TextFinder finder;
    const ElementList &elements = chart.doc.Elements();
    EXPECT_EQ(finder.FindNext(elements, QStringLiteral("Smith"), false).index, 0);
    EXPECT_EQ(finder.FindNext(elements, QStringLiteral("Smith"), false).index, 4);
    // The search had passed element 4, yet "Jo" is found in the John of element 0: a changed text
    // discards the position.
    EXPECT_EQ(finder.FindNext(elements, QStringLiteral("Jo"), false).index, 0);
    EXPECT_EQ(finder.LastSearchText(), QStringLiteral("Jo"));
    EXPECT_EQ(finder.FindNext(elements, QStringLiteral("Jo"), false).index, 2);
    // The comparison with the last text is exact: another case is another search.
    EXPECT_EQ(finder.FindNext(elements, QStringLiteral("jo"), false).index, 0);
    // Without the reset the same "jo" would go on to Mary Jones, element 2.
    finder.Reset();
    EXPECT_EQ(finder.FindNext(elements, QStringLiteral("jo"), false).index, 0);
}

TEST(FindText, AnEmptyTextOrAnEmptyChartFindsNothing)
{
    SmallChart chart;
    TextFinder finder;
    finder.FindNext(chart.doc.Elements(), QStringLiteral("Smith"), false);
    const TextFinder::Result r = finder.FindNext(chart.doc.Elements(), QString(), false);
    EXPECT_EQ(r.outcome, TextFinder::NothingToFind);
    // The position stays at 1, where the first search left it: an empty text neither moves nor
    // restarts the search.
    EXPECT_EQ(finder.SearchPosition(), 1);

    ChartDocument empty;
    EXPECT_EQ(finder.FindNext(empty.Elements(), QStringLiteral("x"), false).outcome,
              TextFinder::NotFound);
}

// The origin is the middle of the box less half the area, with the area first multiplied by the
// zoom divisor, and not below 0. The first box has its middle at 1050, 810, so 1050 - 300 = 750
// and 810 - 200 = 610; with divisor 2 it is 1050 - 600 = 450. The box at 10, 20 would give -240
// and -170, which become 0.
TEST(FindText, TheViewIsCentredOnTheBoxButNotBeforeTheOrigin)
{
    struct Case
    {
        FoundBox box;
        int areaWidth, areaHeight;
        float zoomDivisor;
        TPoint origin;
    };
    const Case cases[] = {
        {{1000, 800, 100, 20}, 600, 400, 1.0f, {750, 610}},
        {{1000, 800, 100, 20}, 600, 400, 2.0f, {450, 410}}, // 50 %: the area covers twice as much
        {{1000, 800, 100, 20}, 600, 400, 0.5f, {900, 710}},
        {{1001, 800, 100, 21}, 600, 400, 1.0f, {751, 611}}, // halves round away from zero
        {{10, 20, 100, 20}, 600, 400, 1.0f, {0, 0}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CentredScrollOrigin(c.box, c.areaWidth, c.areaHeight, c.zoomDivisor), c.origin)
            << c.box.left << " " << c.zoomDivisor;
    }
}

// Takes the chart window's part for the command: busy is set by a test, while the counters and
// centred note what the command asked for. It refers to the document without owning it, so the
// document has to live longer.
class FakeHost final : public FindTextHost
{
public:
    explicit FakeHost(const ChartDocument &doc)
        : m_doc(doc)
    {
    }
    bool busy = false;
    int beeps = 0, editsFinished = 0;
    std::vector<FoundBox> centred;

    bool IsBusy() const override { return busy; }
    void Beep() override { ++beeps; }
    void FinishTextEditing() override { ++editsFinished; }
    const ElementList &Elements() const override { return m_doc.Elements(); }
    void CentreViewOn(const FoundBox &box) override { centred.push_back(box); }

private:
    const ChartDocument &m_doc;
};

struct FindCommandTest : ::testing::Test
{
    // Declared in the order they depend on each other: the host refers to the chart, and the
    // command to the host, the presenter and the tables.
    SmallChart chart;
    FakeHost host {chart.doc};
    MessageTables tables;
    ScriptedPresenter presenter;
    FindTextCommand command {host, presenter, tables, nullptr};
};

TEST_F(FindCommandTest, FindNextCentresTheFoundTextAndReportsTheEnd)
{
    command.ShowDialog();
    command.FindNext(QStringLiteral("jones"), false);
    ASSERT_EQ(host.centred.size(), 1u);
    EXPECT_EQ(host.centred[0], (FoundBox {200, 0, 100, 20}));
    EXPECT_EQ(host.editsFinished, 1);
    EXPECT_TRUE(presenter.shown.empty());

    command.FindNext(QStringLiteral("jones"), false);
    ASSERT_EQ(presenter.shown.size(), 1u);
    const ShownMessage &m = presenter.shown[0];
    EXPECT_EQ(m.text, QStringLiteral("' jones ' not found."));
    EXPECT_EQ(m.why, tables.MsgWhy(5));
    EXPECT_EQ(m.what, QStringLiteral("Try searching for different text."));
    EXPECT_EQ(m.buttons, BtnOk);
    EXPECT_EQ(m.kind, MsgInformation);
    // Still the one call from the first search: not finding the text leaves the view where it is.
    EXPECT_EQ(host.centred.size(), 1u);
}

TEST_F(FindCommandTest, WhileBusyFindNextOnlyBeeps)
{
    host.busy = true;
    command.FindNext(QStringLiteral("Smith"), false);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(host.editsFinished, 0);
    EXPECT_TRUE(host.centred.empty());
    EXPECT_TRUE(presenter.shown.empty());
    // Element 0 holds SMITH, so a search would have moved the position to 1; 0 shows that none
    // took place.
    EXPECT_EQ(command.Finder().SearchPosition(), 0);
}

TEST_F(FindCommandTest, TheDialogOffersOnlyMatchCaseAndSearchesFromItsText)
{
    command.ShowDialog();
    FindTextDialog *dialog = command.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    for (const char *name : {"WholeWord", "Direction"}) {
        auto &w = child<QWidget>(dialog, name);
        EXPECT_FALSE(w.isVisible()) << name;
        EXPECT_FALSE(w.isEnabled()) << name;
    }
    EXPECT_TRUE(child<QCheckBox>(dialog, "MatchCase").isVisible());
    auto &findNext = child<QPushButton>(dialog, "FindNextButton");
    EXPECT_FALSE(findNext.isEnabled()) << "nothing to find yet";

    QTest::keyClicks(&child<QLineEdit>(dialog, "FindWhat"), QStringLiteral("smith"));
    EXPECT_TRUE(findNext.isEnabled());
    click(dialog, "FindNextButton");
    click(dialog, "FindNextButton");
    ASSERT_EQ(host.centred.size(), 2u);
    EXPECT_EQ(host.centred[1].left, 400);

    // With match case on, the group's "Smith" after them does not match "smith".
    child<QCheckBox>(dialog, "MatchCase").setChecked(true);
    click(dialog, "FindNextButton");
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text, QStringLiteral("' smith ' not found."));
    EXPECT_EQ(host.centred.size(), 2u);
}

TEST_F(FindCommandTest, ShowingTheDialogAgainStartsFromTheTopAndCancelClosesIt)
{
    command.ShowDialog();
    FindTextDialog *dialog = command.Dialog();
    dialog->SetFindWhat(QStringLiteral("Smith"));
    click(dialog, "FindNextButton");
    click(dialog, "FindNextButton");
    EXPECT_EQ(host.centred.back().left, 400);

    click(dialog, "CancelButton");
    EXPECT_FALSE(dialog->isVisible());
    command.ShowDialog();
    // Cancel hides the dialog without destroying it, so the pointer taken earlier stays valid and
    // the text is kept.
    EXPECT_EQ(command.Dialog(), dialog);
    EXPECT_EQ(dialog->FindWhat(), QStringLiteral("Smith"));
    // The text is the same as before, so without the restart on showing, this click would go on to
    // the group at 600.
    click(dialog, "FindNextButton");
    EXPECT_EQ(host.centred.back().left, 0);

    command.CloseDialog();
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
