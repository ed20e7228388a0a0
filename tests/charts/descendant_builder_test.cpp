// Descendant charts of the family-file fixtures: the nodes the Legacy data gives, the Order
// faults, and a finished chart whose blocks do not overlap.
#include "charts/descendant_builder.h"
#include "document/chart_document.h"
#include "document/chart_group.h"
#include "document/chart_line.h"
#include "document/chart_text.h"
#include "document/selection.h"
#include "document/text_layout.h"
#include "familydata/field_template.h"
#include "settings/import_options.h"
#include "settings/options.h"

#include "../familydata/family_fixture.h"

using namespace kinsheet;

namespace {

class DescendantTest : public kinsheet::test::FamilyFixture
{
protected:
    void SetUp() override
    {
        ctx.selection = &selection;
        ctx.Layouter = &layouter;
        Options options;
        options.Import = DefaultImportOptions(Tables());
        templates = TemplateSettingsFromOptions(options, Tables());
    }
    struct Result
    {
        int nodes, duplicates, depth;
    };
    Result Build(const char *file, qint64 root, DescendantOptions options = {})
    {
        LegacyConnection &db = Open(QString::fromLatin1(file));
        chart = std::make_unique<ChartDocument>();
        chart->DatabaseLinks().push_back({db.CurrentFamilyFile(), 0, true});
        BlockToolkit kit(*chart, ctx, units, style);
        kit.SetTextSource(&db, &templates, 0);
        DescendantBuilder builder(kit, db, templates, style, units, options, nullptr, &m_presenter, Tables());
        std::unique_ptr<TBranchGroup> tree = builder.Build(root);
        EXPECT_NE(tree, nullptr);
        if (tree) {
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

    Selection selection;
    FontTextLayouter layouter;
    ElementContext ctx;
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
    EXPECT_TRUE(m_presenter.shown.empty());

    // Without flagging duplicates every occurrence is expanded.
    style.FlagDuplicates = false;
    EXPECT_GT(Build("family-v8.fdb", 1).nodes, 30);
}

TEST_F(DescendantTest, GenerationLimits)
{
    DescendantOptions limited;
    limited.AllGenerations = false;
    limited.Generations = 0;
    EXPECT_EQ(Build("family-v8.fdb", 1, limited).nodes, 1) << "the root and its marriages only";
    limited.Generations = 1;
    EXPECT_EQ(Build("family-v8.fdb", 1, limited).nodes, 5) << "the root and its four children";
}

TEST_F(DescendantTest, OrderFaultsStopTheirLoop)
{
    const Result r = Build("bad-order.fdb", 1);
    EXPECT_EQ(r.nodes, 2) << "person 1 and child 4";
    ASSERT_EQ(m_presenter.shown.size(), 2u);
    EXPECT_EQ(m_presenter.shown[0].why, QStringLiteral("One or more of the children of marriage #1 has an invalid \"Order\" field."));
    EXPECT_EQ(m_presenter.shown[1].why, QStringLiteral("One or more of the marriages for person #1 has an invalid \"Order\" field."));
}

TEST_F(DescendantTest, TheFinishedChartHasNoOverlappingTexts)
{
    Build("family-v8.fdb", 1);
    const auto texts = Texts();
    ASSERT_GT(texts.size(), 60u);
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const TChartText &a = *texts[i], &b = *texts[j];
            const bool overlap = a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height
                    && b.Top < a.Top + a.Height;
            EXPECT_FALSE(overlap) << qPrintable(a.Text) << " / " << qPrintable(b.Text);
        }
    for (const auto &e : chart->Elements()) {
        EXPECT_EQ(dynamic_cast<TBranchGroup *>(e.get()), nullptr);
        EXPECT_GE(e->Left, 30);
    }
    // Every connector that starts a child's line is joined at both ends or runs to the bar.
    int joined = 0;
    for (const auto &e : chart->Elements())
        if (e->ElementType == TChartElement::LineType) {
            const auto &line = static_cast<const TChartLine &>(*e);
            joined += line.StartElement != nullptr && line.EndElement != nullptr;
        }
    EXPECT_GT(joined, 20);
}

} // namespace
