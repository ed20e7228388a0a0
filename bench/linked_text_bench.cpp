// Update text over a chart of 100,000 texts linked to the 20,000 persons of the large fixture,
// through the family file's connection as the window and kinsheet-cli open it.
#include "document/chart_document.h"
#include "document/chart_text.h"
#include "document/headless_context.h"
#include "familydata/linked_text.h"
#include "legacy_fixtures.h"

#include "base/busy_monitor.h"

#include <QDir>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace kinsheet;
using kinsheet::bench::Fixture;

namespace {

// Measures how long UpdateText takes to refill a chart's texts from a family file. Connection,
// template settings and chart are made once, outside the timed loop; each round then empties the
// texts and updates them through an opener that hands back that same connection. With these two
// numbers each person is linked from five texts.
constexpr int kTexts = 100000;
constexpr int kPersons = 20000;

void BM_UpdateText100kTexts(benchmark::State &state)
{
    QTemporaryDir dir;
    MessageTables tables;
    SnapshotCache cache(dir.path(), QStringLiteral(KINSHEET_BINARY_DIR "/bin/kinsheet-fdbsnap"));
    LegacyConnection db(cache, tables);
    const QString family = Fixture("large-20k.fdb");
    // Opened here so that the first opening of the fixture stays out of the timed rounds.
    if (!db.OpenLegacyDatabase(family, true, true)) {
        state.SkipWithError("the large fixture could not be opened");
        return;
    }
    Options options;
    options.Import = DefaultImportOptions(tables);
    const TemplateSettings templates = TemplateSettingsFromOptions(options, tables);
    ChartDocument doc;
    doc.DatabaseLinks().push_back({family, kTexts, true});
    const QString format = QStringLiteral("<GivenName> <Surname>");
    for (int i = 0; i < kTexts; ++i) {
        auto text = std::make_unique<TChartText>(doc.CreateId(0));
        // Person numbers start at 1 and wrap: i = 19,999 links person 20,000, and i = 20,000 links
        // person 1 again.
        text->Link = TTreeLink(0, QStringLiteral("tblIR"), 1 + i % kPersons, format, false);
        doc.AddElement(std::move(text));
    }
    HeadlessContext headless;
    NullBusyMonitor busy;
    // Holds db by reference and returns its address, so it must not outlive this function. Null
    // tells the caller that the file could not be opened.
    FamilySourceOpener opener = [&db](const QString &path) -> FamilySource * {
        return db.OpenLegacyDatabase(path, true, true) ? &db : nullptr;
    };
    int changed = 0;
    for (auto _ : state) {
        // Without emptying, later rounds would find the texts already filled in. The cast holds
        // because the loop above adds nothing but TChartText; the clearing itself is timed too.
        for (auto &e : doc.Elements())
            static_cast<TChartText &>(*e).Text.clear();
        changed = UpdateText(doc, false, headless.ctx, opener, templates, busy, tables, nullptr)
                      .Changed;
    }
    state.counters["texts_changed"] = changed;
    // Rate and invert together give seconds per text: 300,000 texts in 1.5 s come out as 0.000005,
    // which is 5 microseconds.
    state.counters["us_per_text"]
        = benchmark::Counter(double(kTexts) * double(state.iterations()),
                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateText100kTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
