// Wheel charts of the large fixtures: ten generations of the persons with the most ancestors
// within them, and every ring the wheel holds for the deepest person; rings and spokes drawn,
// each wheel built (both passes) and emitted.
#include "base/message_tables.h"
#include "charts/wheel_builder.h"
#include "document/chart_document.h"
#include "document/headless_context.h"
#include "document/text_layout.h"
#include "familydata/field_template.h"
#include "familydata/legacy_connection.h"
#include "familydata/snapshot_cache.h"
#include "settings/import_options.h"
#include "settings/options.h"

#include "legacy_fixtures.h"
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kinsheet;
using kinsheet::bench::Fixture;
using kinsheet::bench::SnapshotOf;

namespace {

void Wheel(benchmark::State &state, const char *file, qint64 root, int generations)
{
    bench::OpenFile source(file);
    if (!source.ok) {
        state.SkipWithError("no snapshot");
        return;
    }
    LegacyConnection &db = source.db;
    const MessageTables &tables = source.tables;
    Options &options = source.options;
    options.Chart.Box = true;
    options.Chart.AllGenerations = generations <= 0;
    options.Chart.Generations = generations;
    const TemplateSettings &templates = source.templates;
    BlockStyle style = BlockStyleFromOptions(options, tables);
    style.Descendant = false;
    const LayoutUnits units = WheelUnits(style.NamesFont, style.DetailsFont);
    const WheelOptions wheelOptions = WheelOptionsFrom(options.Chart);
    double buildMs = 0, emitMs = 0, nodes = 0, elements = 0;
    for (auto _ : state) {
        ChartDocument chart;
        chart.DatabaseLinks().push_back({Fixture(file), 0, true});
        HeadlessContext headless;
        ElementContext &ctx = headless.ctx;
        BlockToolkit kit(chart, ctx, units, style);
        kit.SetTextSource(&db, &templates, 0);
        WheelBuilder builder(kit, db, templates, style, units, wheelOptions, nullptr, tables);
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<TBranchGroup> wheel = builder.Build(root);
        buildMs = double(clock.restart());
        kit.EmitBranch(std::move(wheel));
        emitMs = double(clock.restart());
        nodes = builder.PersonNodes();
        elements = double(chart.Elements().size());
    }
    state.counters["build_ms"] = buildMs;
    state.counters["emit_ms"] = emitMs;
    state.counters["nodes"] = nodes;
    state.counters["top_elements"] = elements;
}

// The persons with the most ancestors within ten generations: 47 and 49 nodes.
void BM_Wheel10Generations20k(benchmark::State &state)
{
    Wheel(state, "large-20k.fdb", 13089, 9);
}
BENCHMARK(BM_Wheel10Generations20k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Wheel10Generations100k(benchmark::State &state)
{
    Wheel(state, "large-100k.fdb", 75950, 9);
}
BENCHMARK(BM_Wheel10Generations100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// The deepest person: every ring the wheel holds, with the spokes of as many rings as can be
// told apart.
void BM_WheelAllRings100k(benchmark::State &state)
{
    Wheel(state, "large-100k.fdb", 61573, 0);
}
BENCHMARK(BM_WheelAllRings100k)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
