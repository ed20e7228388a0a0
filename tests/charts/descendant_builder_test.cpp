// Descendant charts of the family-file fixtures: the nodes the Legacy data gives, the Order
// faults, and a finished chart whose blocks do not overlap.
#include "charts/descendant_builder.h"
#include "document/chart_document.h"
#include "document/chart_group.h"
#include "document/chart_line.h"
#include "document/chart_text.h"
#include "document/headless_context.h"
#include "familydata/field_template.h"
#include "settings/import_options.h"
#include "settings/options.h"

#include "chart_fixture.h"

#include <map>

using namespace kinsheet;

namespace {

// Checks descendant charts at two levels. The first fixture drives DescendantBuilder directly,
// then compacts, places and emits the tree itself, and compares node counts, depths and messages.
// The second goes through BuildChart once for each orientation and measures the finished document:
// overlaps, start point, joined lines and bars centred under their parents. Both put a new
// document in chart for each build, so results must be read before the next one.
class DescendantTest : public kinsheet::test::FamilyFixture
{
protected:
    void SetUp() override
    {
        Options options;
        options.Import = DefaultImportOptions(Tables());
        templates = TemplateSettingsFromOptions(options, Tables());
    }
    struct Result
    {
        int nodes, duplicates, depth;
    };
    Result Build(const char *file, qint64 root, TreeOptions options = {})
    {
        LegacyConnection &db = Open(QString::fromLatin1(file));
        chart = std::make_unique<ChartDocument>();
        chart->DatabaseLinks().push_back({db.CurrentFamilyFile(), 0, true});
        BlockToolkit kit(*chart, ctx, units, style);
        kit.SetTextSource(&db, &templates, 0);
        DescendantBuilder builder(kit, db, templates, style, units, options, nullptr, &m_presenter, Tables());
        std::unique_ptr<TBranchGroup> tree = builder.Build(root);
        EXPECT_NE(tree, nullptr);
        // EXPECT_NE records a failure but lets the function go on, so the null case still has to
        // be kept away from the dereferences below.
        if (tree) {
            // The order matters: branches are compacted before the tree gets its place on the
            // page, and EmitBranch comes last because it takes the tree over. The counts returned
            // below come from the builder, which outlives the tree.
            CompactBranches(*tree, units, options.Centre);
            PlaceTree(*tree, 30, 100, units, false);
            kit.EmitBranch(std::move(tree));
        }
        return {builder.PersonNodes(), builder.Duplicates(), builder.LargestDepth()};
    }
    // Every text of the chart, nested groups included.
    std::vector<const TChartText *> Texts() const
    {
        std::vector<const TChartText *> texts;
        std::function<void(const ElementList &)> walk = [&](const ElementList &list) {
            for (const auto &e : list) {
                if (e->ElementType == TChartElement::TextType)
                    texts.push_back(static_cast<const TChartText *>(e.get()));
                else if (e->ElementType == TChartElement::GroupType)
                    walk(static_cast<const TChartGroup &>(*e).Members);
            }
        };
        walk(chart->Elements());
        return texts;
    }

    HeadlessContext headless;
    Selection &selection = headless.selection;
    ElementContext &ctx = headless.ctx;
    TemplateSettings templates;
    LayoutUnits units;
    BlockStyle style;
    std::unique_ptr<ChartDocument> chart;
};

TEST_F(DescendantTest, NodesOfTheFixtureFamily)
{
    const struct
    {
        const char *file;
        qint64 root;
        int nodes, duplicates, depth;
    } cases[] = {
        {"family-v8.fdb", 1, 30, 3, 5},
        {"family-v8.fdb", 3, 20, 1, 4},
        {"family-v8.fdb", 5, 9, 0, 3},
        {"family-v8.fdb", 43, 1, 0, 0},
        {"family-v8.fdb", 10, 1, 0, 0},
    };
    for (const auto &c : cases) {
        const Result r = Build(c.file, c.root);
        EXPECT_EQ(r.nodes, c.nodes) << c.root;
        EXPECT_EQ(r.duplicates, c.duplicates) << c.root;
        EXPECT_EQ(r.depth, c.depth) << c.root;
    }
    // The m_presenter of the whole test is checked, so none of the five builds may have shown a
    // message.
    EXPECT_TRUE(m_presenter.shown.empty());

    // Without flagging duplicates every occurrence is expanded.
    style.FlagDuplicates = false;
    EXPECT_GT(Build("family-v8.fdb", 1).nodes, 30);
}

TEST_F(DescendantTest, GenerationLimits)
{
    TreeOptions limited;
    limited.AllGenerations = false;
    // The limit counts generations below the root, so 0 still gives one node, and 1 adds the four
    // children for 1 + 4 = 5.
    limited.Generations = 0;
    EXPECT_EQ(Build("family-v8.fdb", 1, limited).nodes, 1) << "the root and its marriages only";
    limited.Generations = 1;
    EXPECT_EQ(Build("family-v8.fdb", 1, limited).nodes, 5) << "the root and its four children";
}

TEST_F(DescendantTest, OrderFaultsStopTheirLoop)
{
    const Result r = Build("bad-order.fdb", 1);
    EXPECT_EQ(r.nodes, 2) << "person 1 and child 4";
    // ASSERT rather than EXPECT, because the two lines below index into the list. The fault among
    // the children is reported before the one among the marriages.
    ASSERT_EQ(m_presenter.shown.size(), 2u);
    EXPECT_EQ(m_presenter.shown[0].why, QStringLiteral("One or more of the children of marriage #1 has an invalid \"Order\" field."));
    EXPECT_EQ(m_presenter.shown[1].why, QStringLiteral("One or more of the marriages for person #1 has an invalid \"Order\" field."));
}

// Both layouts of the fixture family and of the large fixture: the same nodes, texts that never
// overlap, every element placed from the start point on, and bars joined to the lines they meet.
class DescendantLayoutTest : public kinsheet::test::ChartFixture, public ::testing::WithParamInterface<bool>
{
protected:
    ChartBuildResult Build(const QString &file, qint64 root)
    {
        return BuildOf(ChartKind::Descendant, file, root, [&](ChartBuildRequest &r) { r.Vertical = GetParam(); });
    }
    void ExpectSoundLayout()
    {
        const auto overlaps = OverlappingTexts();
        // The streamed part is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(overlaps.empty()) << overlaps.size() << ": " << qPrintable(overlaps.front());
        for (const auto &e : chart->Elements()) {
            // The branch groups serve the layout alone; at the top level of the finished document
            // none may be left.
            EXPECT_EQ(dynamic_cast<TBranchGroup *>(e.get()), nullptr);
            EXPECT_GE(e->Left, 30);
            EXPECT_GE(e->Top, 100);
        }
        int bars = 0, joinedBoth = 0;
        for (const TChartLine *line : Lines()) {
            // A bar keeps to one generation level: equal y in the vertical layout, equal x in the
            // horizontal one. A line of no length would pass either test, so the condition below
            // leaves it out.
            const bool acrossGenerations = GetParam() ? line->StartPoint.y == line->EndPoint.y
                                                      : line->StartPoint.x == line->EndPoint.x;
            if (acrossGenerations && line->StartPoint != line->EndPoint) {
                ++bars;
                EXPECT_FALSE(line->Joins.empty()) << "a bar holds the lines that meet it";
            }
            // Adds 1 for a line attached to an element at both ends, otherwise 0.
            joinedBoth += line->StartElement && line->EndElement;
        }
        // Without these two, a chart with no bars or no joined lines would pass unnoticed, since
        // the loop would have had nothing to check.
        EXPECT_GT(bars, 0);
        EXPECT_GT(joinedBoth, 0);
        ExpectParentsCentred();
    }
    // Each bar has one line from the parent's side, at its middle.
    void ExpectParentsCentred()
    {
        const bool vertical = GetParam();
        // gen reads the coordinate that grows from parents to children and sib the one along a
        // generation, so the code below serves both layouts.
        auto gen = [&](TPoint p) { return vertical ? p.y : p.x; };
        auto sib = [&](TPoint p) { return vertical ? p.x : p.y; };
        std::map<std::pair<qint32, qint32>, std::vector<const TChartLine *>> stems; // (gen, sib) of the far end
        std::vector<const TChartLine *> bars;
        for (const TChartLine *line : Lines()) {
            // Unlike the loop above, this also takes lines of no length as bars; their middle is
            // simply their one point.
            if (gen(line->StartPoint) == gen(line->EndPoint)) {
                bars.push_back(line);
                continue;
            }
            // The end further along the generations is the one that can meet a bar, whichever way
            // the line was drawn.
            const TPoint low = gen(line->StartPoint) > gen(line->EndPoint) ? line->StartPoint : line->EndPoint;
            stems[{gen(low), sib(low)}].push_back(line);
        }
        int checked = 0;
        for (const TChartLine *bar : bars) {
            const qint32 a = sib(bar->StartPoint), b = sib(bar->EndPoint);
            // Half the length is added to the lower end, rounding down: a bar from 10 to 25 has
            // its middle at 10 + 7 = 17, and the loop below accepts a line ending at 16, 17 or 18.
            const qint32 middle = std::min(a, b) + (std::max(a, b) - std::min(a, b)) / 2;
            // The parent's line ends on the bar at its middle (within the snap of a block move).
            bool found = false;
            for (qint32 d = -1; d <= 1 && !found; ++d)
                found = stems.count({gen(bar->StartPoint), middle + d}) > 0;
            EXPECT_TRUE(found) << "bar at " << gen(bar->StartPoint) << " from " << a << " to " << b;
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
};

TEST_P(DescendantLayoutTest, TheFixtureFamily)
{
    const ChartBuildResult r = Build(QStringLiteral("family-v8.fdb"), 1);
    EXPECT_EQ(r.PersonNodes, 30);
    EXPECT_EQ(r.Duplicates, 3);
    // Generations includes the root's own, so it is one more than the largest depth of 5 found for
    // the same root above.
    EXPECT_EQ(r.Generations, 6);
    ASSERT_GT(Texts().size(), 60u);
    ExpectSoundLayout();
}

TEST_P(DescendantLayoutTest, TheLargeFixture)
{
    KINSHEET_SKIP_WITHOUT_FOLDER(kinsheet::test::SharedPath(QStringLiteral("fixtures/legacy")));
    const ChartBuildResult r = Build(kinsheet::test::SharedLegacyFixture("large-20k.fdb"), 1);
    EXPECT_EQ(r.PersonNodes, 11106);
    EXPECT_EQ(r.Duplicates, 28);
    EXPECT_EQ(r.Generations, 87);
    ExpectSoundLayout();
}

// Each test runs with true and with false, and the expected counts are the same for both, so the
// orientation must not change which nodes are found.
INSTANTIATE_TEST_SUITE_P(Layouts, DescendantLayoutTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Vertical" : "Horizontal"; });

} // namespace
