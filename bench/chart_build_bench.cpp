// Descendant charts of the large fixtures: the build with its text layout, compaction, placement
// and emission, and the memory each element takes.
#include "base/message_tables.h"
#include "charts/ancestral_builder.h"
#include "charts/descendant_builder.h"
#include "document/chart_document.h"
#include "document/headless_context.h"
#include "document/text_layout.h"
#include "familydata/fdb_snapshot.h"
#include "familydata/field_template.h"
#include "familydata/legacy_connection.h"
#include "familydata/snapshot_cache.h"
#include "settings/import_options.h"
#include "settings/options.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "legacy_fixtures.h"
#include <malloc.h>
#include <map>

using namespace kinsheet;
using kinsheet::bench::Fixture;
using kinsheet::bench::SnapshotOf;

namespace {

// Times the phases of building a family chart from a fixture file and reports them as counters.
// Each benchmark fills a TreeCase and hands it to Tree(), which opens the file outside the timed
// loop. Each pass then builds the branch tree, compacts and places it, and emits it into a new
// document. The phase times come from a clock of their own, beside the library's timing of the
// whole pass.
struct TreeCase
{
    const char *file;
    qint64 root = 1;
    bool ancestral = false, vertical = true;
    int generations = -1; // all
};

void Tree(benchmark::State &state, const TreeCase &c)
{
    const char *file = c.file;
    bench::OpenFile source(file);
    if (!source.ok) {
        state.SkipWithError("no snapshot");
        return;
    }
    LegacyConnection &db = source.db;
    const MessageTables &tables = source.tables;
    const Options &options = source.options;
    const TemplateSettings &templates = source.templates;
    const BlockStyle style = BlockStyleFromOptions(options, tables);
    // The builder and the toolkit get a copy whose Descendant flag matches the chart kind.
    BlockStyle treeStyle = style;
    treeStyle.Descendant = !c.ancestral;
    const LayoutUnits units = ComputeLayoutUnits(style.NamesFont, style.DetailsFont, c.vertical, 1, false, 10, 10);
    TreeOptions treeOptions;
    // A negative count means no limit, and max() keeps the stored number from going below zero: -1
    // gives AllGenerations with 0, 14 gives a limit of 14.
    treeOptions.AllGenerations = c.generations < 0;
    treeOptions.Generations = std::max(c.generations, 0);
    double buildMs = 0, compactMs = 0, emitMs = 0, elements = 0, bytesPerElement = 0;
    for (auto _ : state) {
        // uordblks is the heap in use, read before the document exists, so the later difference
        // takes in the document and whatever else the pass still holds.
        const size_t heapBefore = mallinfo2().uordblks;
        ChartDocument chart;
        chart.DatabaseLinks().push_back({Fixture(file), 0, true});
        HeadlessContext headless;
        ElementContext &ctx = headless.ctx;
        BlockToolkit kit(chart, ctx, units, treeStyle);
        kit.SetTextSource(&db, &templates, 0);
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<TBranchGroup> tree;
        if (c.ancestral) {
            AncestralBuilder builder(kit, db, templates, treeStyle, units, treeOptions, nullptr, nullptr, tables);
            tree = builder.Build(c.root);
        } else {
            DescendantBuilder builder(kit, db, templates, treeStyle, units, treeOptions, nullptr, nullptr, tables);
            tree = builder.Build(c.root);
        }
        // restart() returns the milliseconds since the last start and begins the next phase at
        // once, so the three phases follow without a gap. The variables are overwritten in each
        // pass, and the counters show the last one.
        buildMs = double(clock.restart());
        CompactBranches(*tree, units, true);
        PlaceTree(*tree, 30, 100, units, false);
        compactMs = double(clock.restart());
        // Ownership of the tree goes to the toolkit here, so compaction and placement have to be
        // done before.
        kit.EmitBranch(std::move(tree));
        emitMs = double(clock.restart());
        elements = double(chart.Elements().size());
        size_t total = 0;
        // A std::function lets the lambda call itself for the members of groups. A group counts as
        // well as its members: one with a box and four texts adds 6.
        std::function<void(const ElementList &)> count = [&](const ElementList &list) {
            for (const auto &e : list) {
                ++total;
                if (e->ElementType == TChartElement::GroupType)
                    count(static_cast<const TChartGroup &>(*e).Members);
            }
        };
        count(chart.Elements());
        bytesPerElement = double(mallinfo2().uordblks - heapBefore) / double(std::max<size_t>(total, 1));
        state.counters["all_elements"] = double(total);
    }
    state.counters["build_ms"] = buildMs;
    state.counters["compact_place_ms"] = compactMs;
    state.counters["emit_ms"] = emitMs;
    state.counters["top_elements"] = elements;
    state.counters["bytes_per_element"] = bytesPerElement;
}

void BM_Descendant20k(benchmark::State &state)
{
    Tree(state, {"large-20k.fdb"});
}
BENCHMARK(BM_Descendant20k)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Descendant20kHorizontal(benchmark::State &state)
{
    Tree(state, {"large-20k.fdb", 1, false, false});
}
BENCHMARK(BM_Descendant20kHorizontal)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Descendant100k(benchmark::State &state)
{
    Tree(state, {"large-100k.fdb"});
}
BENCHMARK(BM_Descendant100k)->Unit(benchmark::kMillisecond)->Iterations(1);

// Fifteen generations above the deepest person: the line of ancestor couples.
void BM_Ancestral15Generations(benchmark::State &state)
{
    Tree(state, {"large-100k.fdb", 61573, true, true, 14});
}
BENCHMARK(BM_Ancestral15Generations)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AncestralAllGenerations(benchmark::State &state)
{
    // Without a generations value the default of -1 applies, so the ancestors are followed without
    // a limit.
    Tree(state, {"large-100k.fdb", 61573, true, true});
}
BENCHMARK(BM_AncestralAllGenerations)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
