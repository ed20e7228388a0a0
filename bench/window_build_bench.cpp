// The descendant chart of the 20,000-person fixture built twice: as the command line builds it
// (no window, a progress display that shows nothing) and as the window builds it (the assembled
// editor shown, its drawing view, progress bar and abort polling), so that the cost of the
// window stands beside the cost of the build itself.
#include "base/message_presenter.h"
#include "charts/chart_build.h"
#include "document/chart_document.h"
#include "document/headless_context.h"
#include "editor/assembly/editor_window.h"
#include "legacy_fixtures.h"

#include <QDir>
#include <QProgressBar>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace kinsheet;

namespace {

constexpr const char *kFile = "large-20k.fdb";

class AnswerYes final : public GridQuestion
{
public:
    int AskGridSpacing(const QString &, const QString &, bool &) override { return ResultYes; }
};

ChartBuildRequest RequestFor(bench::OpenFile &source, const Options &options)
{
    ChartBuildRequest request = ChartBuildRequestFrom(options, source.tables, ChartKind::Descendant,
                                                      1, bench::Fixture(kFile));
    request.ProgressMaximum = 20000 / 4;
    return request;
}

void BM_Descendant20kHeadless(benchmark::State &state)
{
    bench::OpenFile source(kFile);
    if (!source.ok) {
        state.SkipWithError("no snapshot");
        return;
    }
    AnswerYes grid;
    double elements = 0;
    for (auto _ : state) {
        ChartDocument chart;
        HeadlessContext headless;
        NullBusyMonitor busy;
        BuildChart(chart, headless.ctx, source.db, source.templates, source.tables,
                   RequestFor(source, source.options), &busy, nullptr, &grid);
        elements = double(chart.Elements().size());
    }
    state.counters["top_elements"] = elements;
}
BENCHMARK(BM_Descendant20kHeadless)->Unit(benchmark::kMillisecond)->Iterations(2);

ProgramFolders FoldersIn(const QTemporaryDir &dir)
{
    ProgramFolders f = ComputeFolders(false);
    const QString root = dir.path() + QLatin1Char('/');
    for (const char *sub : {"data", "documents", "work", "shared"})
        QDir().mkpath(root + QLatin1String(sub));
    f.DataFolder = root + QStringLiteral("data/");
    f.DocumentsFolder = root + QStringLiteral("documents/");
    f.TempFolder = root + QStringLiteral("work/Kinsheet_Temp");
    f.OptionsFile = f.DataFolder + QStringLiteral("Kinsheet.ini");
    f.SharedOptionsFile = root + QStringLiteral("shared/Kinsheet.ini");
    f.DefaultProfile = f.DataFolder + QStringLiteral("Default.ksp");
    f.ErrorLog = f.DocumentsFolder + QStringLiteral("GedErr.txt");
    return f;
}

// Each round starts in a window that was shown and has run its start-up, with an empty chart,
// or (again) with the chart of a first build still in it, as when the build is repeated.
void WindowBuild(benchmark::State &state, bool again)
{
    bench::OpenFile source(kFile);
    if (!source.ok) {
        state.SkipWithError("no snapshot");
        return;
    }
    AnswerYes grid;
    double elements = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto editor = std::make_unique<EditorWindow>(FoldersIn(dir), QStringList());
        TMainForm &form = editor->Form();
        form.Hooks().ChooseRoot
            = [](FamilySource &, ChartKind, qint64) { return std::optional<qint64>(1); };
        form.Hooks().Grid = &grid;
        form.resize(1024, 768);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)
            || !QTest::qWaitFor([&] { return form.StartupDone(); }, 5000)) {
            state.SkipWithError("the window did not start");
            return;
        }
        // The options the headless build uses, so that both build the same chart.
        form.CurrentOptions().Chart = source.options.Chart;
        form.CurrentOptions().Import = source.options.Import;
        form.CurrentOptions().Prefs.GridOn = source.options.Prefs.GridOn;
        if (again) {
            form.BuildChartFrom(source.db, ChartKind::Descendant, 1, bench::Fixture(kFile));
            QCoreApplication::processEvents();
        }
        int values = 0;
        QObject::connect(form.ProgressBar(), &QProgressBar::valueChanged, [&values] { ++values; });
        state.ResumeTiming();
        form.BuildChartFrom(source.db, ChartKind::Descendant, 1, bench::Fixture(kFile));
        QCoreApplication::processEvents(); // the first paint of the finished chart
        state.PauseTiming();
        elements = double(form.Document().Elements().size());
        steps = values;
        editor.reset();
        state.ResumeTiming();
    }
    state.counters["top_elements"] = elements;
    state.counters["bar_values"] = steps;
}
void BM_Descendant20kWindow(benchmark::State &state)
{
    WindowBuild(state, false);
}
BENCHMARK(BM_Descendant20kWindow)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Descendant20kWindowAgain(benchmark::State &state)
{
    WindowBuild(state, true);
}
BENCHMARK(BM_Descendant20kWindowAgain)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
