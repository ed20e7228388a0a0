// Ancestral charts of the family-file fixtures in both layouts: the nodes and duplicates the
// pedigree gives, one-parent families, privacy, generation limits, and the layout of a deep chart.
#include "chart_fixture.h"

using namespace kinsheet;

namespace {

class AncestralTest : public kinsheet::test::ChartFixture, public ::testing::WithParamInterface<bool>
{
protected:
    ChartBuildResult Build(const QString &file, qint64 root, const std::function<void(ChartBuildRequest &)> &tweak = {})
    {
        return BuildOf(ChartKind::Ancestral, file, root, [&](ChartBuildRequest &r) {
            r.Vertical = GetParam();
            if (tweak)
                tweak(r);
        });
    }
};

TEST_P(AncestralTest, NodesOfTheFixturePedigrees)
{
    const struct
    {
        qint64 root;
        int nodes, duplicates, depth;
    } cases[] = {
        {40, 17, 2, 5}, // cousin marriage: 1 and 2 are reached twice
        {41, 17, 2, 5},
        {30, 15, 2, 4},
        {43, 1, 0, 0}, // no family at all
    };
    for (const auto &c : cases) {
        const ChartBuildResult r = Build(QStringLiteral("family-v8.fdb"), c.root);
        EXPECT_EQ(r.PersonNodes, c.nodes) << c.root;
        EXPECT_EQ(r.Duplicates, c.duplicates) << c.root;
        EXPECT_EQ(r.Generations, c.depth + 1) << c.root;
        EXPECT_EQ(r.Persons, c.nodes - c.duplicates) << c.root;
    }
    EXPECT_TRUE(m_presenter.shown.empty());
    EXPECT_TRUE(Lines().empty()) << "a root without parents has no lines";

    const ChartBuildResult all = Build(QStringLiteral("family-v8.fdb"), 40, [&](ChartBuildRequest &r) {
        r.Style.FlagDuplicates = false;
    });
    EXPECT_EQ(all.Duplicates, 0);
    EXPECT_EQ(all.Persons, 17) << "without flagging, collapsed ancestors are counted each time";
    for (const TChartText *t : Texts())
        EXPECT_NE(t->Text, QStringLiteral("Duplicate"));
}

TEST_P(AncestralTest, OneParentTakesTheChildsConnectorAndTheMarriage)
{
    // 33's parents' marriage 12 has only a father (23); 42's marriage 16 only a mother (25).
    // Marriage 16 has no date or place, so the details name the marriage literally.
    templates.Templates[TplMarriageDetails] = QStringList{QStringLiteral("Married")};
    for (const auto &[root, parent, marriage] : {std::tuple{33, 23, 12}, std::tuple{42, 25, 16}}) {
        Build(QStringLiteral("family-v8.fdb"), root, [](ChartBuildRequest &r) {
            r.Tree.AllGenerations = false;
            r.Tree.Generations = 1;
        });
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u) << root << ": one straight connector, no bar";
        const TChartLine &line = *lines[0];
        EXPECT_TRUE(line.StartPoint.x == line.EndPoint.x || line.StartPoint.y == line.EndPoint.y);
        EXPECT_NE(line.StartElement, nullptr) << "joined to the parent's block";
        EXPECT_NE(line.EndElement, nullptr) << "joined to the child's block";
        const TChartGroup *parentBlock = GroupOf(QStringLiteral("tblIR"), parent);
        ASSERT_NE(parentBlock, nullptr);
        EXPECT_EQ(GroupOf(QStringLiteral("tblMR"), marriage), parentBlock) << root;
    }
}

TEST_P(AncestralTest, GenerationLimits)
{
    auto limited = [](int n) {
        return [n](ChartBuildRequest &r) {
            r.Tree.AllGenerations = false;
            r.Tree.Generations = n;
        };
    };
    EXPECT_EQ(Build(QStringLiteral("family-v8.fdb"), 40, limited(0)).PersonNodes, 1);
    EXPECT_EQ(Build(QStringLiteral("family-v8.fdb"), 40, limited(1)).PersonNodes, 3) << "the root and both parents";
    EXPECT_EQ(Lines().size(), 4u) << "the child's line, the bar and a line to each parent";
}

TEST_P(AncestralTest, APrivatePersonShowsOnlyPrivate)
{
    Build(QStringLiteral("family-v8.fdb"), 14);
    auto texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0]->Text, QStringLiteral("(private)"));
    EXPECT_EQ(GroupOf(QStringLiteral("tblIR"), 14), nullptr) << "nothing of hers is linked";

    Build(QStringLiteral("family-v8.fdb"), 14, [](ChartBuildRequest &r) { r.Style.PrivateRecords = true; });
    EXPECT_NE(GroupOf(QStringLiteral("tblIR"), 14), nullptr);
}

TEST_P(AncestralTest, ADeepPedigreeKeepsItsLayout)
{
    // The deepest person of the large fixture: a line of ancestor couples above a branching tree.
    KINSHEET_SKIP_WITHOUT_FOLDER(kinsheet::test::SharedPath(QStringLiteral("fixtures/legacy")));
    const ChartBuildResult r = Build(kinsheet::test::SharedLegacyFixture("large-20k.fdb"), 18158);
    EXPECT_EQ(r.PersonNodes, 173);
    EXPECT_EQ(r.Generations, 87);
    EXPECT_TRUE(OverlappingTexts().empty()) << qPrintable(OverlappingTexts().front());
    // Every bar is joined to the lines that meet it, and every line reaches a bar or a block.
    int bars = 0;
    for (const TChartLine *line : Lines()) {
        const bool bar = GetParam() ? line->StartPoint.y == line->EndPoint.y : line->StartPoint.x == line->EndPoint.x;
        if (bar && line->StartPoint != line->EndPoint) {
            ++bars;
            EXPECT_FALSE(line->Joins.empty());
        } else {
            EXPECT_TRUE(line->StartElement || line->EndElement);
        }
    }
    EXPECT_GT(bars, 50);
    for (const auto &e : chart->Elements()) {
        EXPECT_GE(e->Left, 30);
        EXPECT_GE(e->Top, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AncestralTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Vertical" : "Horizontal"; });

} // namespace
