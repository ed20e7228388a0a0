// Runs over many pages: a chart whose one far-away element stretches the selection costs only the
// pages with something on them, "all pages" past the limit is asked about before anything is
// printed or exported, and the command line refuses it with the count.
#include "document/chart_file.h"
#include "output/page_devices.h"
#include "output/page_grid.h"
#include "output_fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// A group that counts how often a page asks whether it meets it.
class CountedGroup final : public TChartGroup
{
public:
    explicit CountedGroup(qint32 id, int *asked)
        : TChartGroup(id)
        , m_asked(asked)
    {
    }
    bool IntersectsRect(const TRect &rect, bool precise) const override
    {
        ++*m_asked;
        return TChartGroup::IntersectsRect(rect, precise);
    }

private:
    int *m_asked;
};

} // namespace

TEST(PageExtent, AFarAwayElementCostsOnlyThePagesItIsOn)
{
    ChartDocument doc;
    int asked = 0;
    const auto add = [&](qint32 x, qint32 y) {
        auto group = std::make_unique<CountedGroup>(doc.CreateId(0), &asked);
        auto box = std::make_unique<TChartShape>(doc.CreateId(0));
        box->Left = x, box->Top = y, box->Width = 40, box->Height = 20;
        group->AddMember(std::move(box));
        group->RecalcBounds();
        doc.AddElement(std::move(group));
    };
    for (int i = 0; i < 200; ++i)
        add(10 + (i % 20) * 40, 10 + (i / 20) * 40); // all on the first page
    add(29 * SquarePage + 100, 29 * SquarePage + 100); // 900 pages away
    ChartSettings s = SquarePageSetup();
    ASSERT_TRUE(SelectAllPages(s, doc.Elements()));
    EXPECT_EQ(PageCount(SelectedPages(s)), 900);

    TestEnv t;
    ImagePageDevice device(OrientedPaper(s), 10);
    PrintJob job;
    job.Kind = OutputKind::Pdf;
    const PrintResult r
        = PrintSelectedPages(doc.Elements(), s, PdfDeviceValues(), job, device, t.busy, t.tables);
    ASSERT_EQ(r.Outcome, PrintResult::Done) << r.Error.toStdString();
    EXPECT_EQ(r.Sheets, 2);
    // Each element is asked about on the pages near it, not on all 900 pages.
    EXPECT_LT(asked, 10 * 201);
}

TEST(PageExtent, ASelectionPastTheLimitIsAskedAboutFirst)
{
    ChartSettings s = SquarePageSetup();
    const struct
    {
        PageRange pages;
        std::deque<int> answers;
        PageSelectionCheck expected;
        bool asked;
    } cases[] = {
        {{0, 0, 99, 9}, {}, PageSelectionCheck::Selected, false}, // 1,000 pages
        {{0, 0, 100, 9}, {ResultYes}, PageSelectionCheck::Selected, true},
        {{0, 0, 150, 185}, {ResultNo}, PageSelectionCheck::Stop, true},
    };
    for (const auto &c : cases) {
        SetSelectedPages(s, c.pages);
        TestEnv t;
        t.presenter.answers = c.answers;
        EXPECT_EQ(CheckPageSelection(s, true, t.presenter, t.tables), c.expected);
        ASSERT_EQ(t.presenter.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_TRUE(t.presenter.shown[0].text.startsWith(
                QStringLiteral("The selected pages are %1 pages.").arg(PageCount(c.pages))));
            EXPECT_TRUE(t.presenter.shown[0].text.contains(QLatin1String("export all of them")));
            EXPECT_EQ(t.presenter.shown[0].buttons, BtnYes | BtnNo);
        }
    }
}

TEST(PageExtent, TheCommandLineRefusesAllPagesPastTheLimitWithTheCount)
{
    QTemporaryDir dir;
    TestEnv t;
    ChartDocument doc;
    AddBox(doc, 10, 10, 40, 20);
    AddBox(doc, 40 * 718 + 10, 10, 40, 20); // 41 pages across on A4 at 96 dpi
    AddBox(doc, 10, 30 * 1047 + 10, 40, 20); // 31 pages down
    const QString chart = dir.filePath(QStringLiteral("far.ksc"));
    ASSERT_TRUE(SaveChart(chart, doc, t.env));
    const QString pdf = dir.filePath(QStringLiteral("far.pdf"));
    QProcess p;
    p.start(qEnvironmentVariable("KINSHEET_CLI"),
            {QStringLiteral("pdf"), chart, pdf, QStringLiteral("--pages"), QStringLiteral("all"),
             QStringLiteral("--paper"), QStringLiteral("A4 210x297mm")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("all pages would be")) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}
