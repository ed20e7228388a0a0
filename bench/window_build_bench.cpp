// The descendant chart of the 20,000-person fixture built twice: as the command line builds it
// (no window, a progress display that shows nothing) and as the window builds it (the assembled
// editor shown, its drawing view, progress bar and abort polling), so that the cost of the
// window stands beside the cost of the build itself. Then the whole chart, selected, is dragged
// in the window: one mouse step of the move (outlines placed and drawn) and the release (the
// move applied as one undo step).
#include "base/message_presenter.h"
#include "charts/chart_build.h"
#include "document/chart_document.h"
#include "document/headless_context.h"
#include "editor/assembly/editor_window.h"
#include "editor/view/drawing_view.h"
#include "document/selection.h"
#include "editor/editor_test_support.h"
#include "legacy_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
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

// A window of its own folders, shown and started, that builds without asking.
std::unique_ptr<EditorWindow> StartedWindow(const QTemporaryDir &dir, GridQuestion &grid,
                                            bench::OpenFile &source)
{
    auto editor = std::make_unique<EditorWindow>(test::FoldersIn(dir), QStringList());
    TMainForm &form = editor->Form();
    form.Hooks().ChooseRoot = [](FamilySource &, ChartKind, qint64) { return std::optional<qint64>(1); };
    form.Hooks().Grid = &grid;
    if (!test::ShowAndStart(form, QSize(1024, 768)))
        return nullptr;
    // The options the headless build uses, so that both build the same chart.
    form.CurrentOptions().Chart = source.options.Chart;
    form.CurrentOptions().Import = source.options.Import;
    form.CurrentOptions().Prefs.GridOn = source.options.Prefs.GridOn;
    return editor;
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
        auto editor = StartedWindow(dir, grid, source);
        if (!editor) {
            state.SkipWithError("the window did not start");
            return;
        }
        TMainForm &form = editor->Form();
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

// A shown window holding the built chart, zoomed out to show all of it, everything selected.
struct SelectedChartWindow
{
    QTemporaryDir dir;
    AnswerYes grid;
    std::unique_ptr<EditorWindow> editor;
    QPoint grab;

    bool open(bench::OpenFile &source)
    {
        editor = StartedWindow(dir, grid, source);
        if (!editor)
            return false;
        TMainForm &form = editor->Form();
        form.BuildChartFrom(source.db, ChartKind::Descendant, 1, bench::Fixture(kFile));
        form.Action(Command::ZoomToFit)->trigger();
        form.Action(Command::SelectAll)->trigger();
        QCoreApplication::processEvents();
        const TChartElement &first = *form.Document().Elements().front();
        grab = view().toScreen({first.GetLeft() + 1, first.GetTop() + 1});
        return true;
    }
    DrawingView &view() { return *editor->View(); }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(at), view().mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(&view(), &e);
    }
};

void BM_MoveDragStep20k(benchmark::State &state)
{
    bench::OpenFile source(kFile);
    SelectedChartWindow w;
    if (!source.ok || !w.open(source)) {
        state.SkipWithError("no snapshot or no window");
        return;
    }
    w.mouse(QEvent::MouseButtonPress, w.grab, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        ++step;
        w.mouse(QEvent::MouseMove, w.grab + QPoint(step % 40, step % 30), Qt::LeftButton);
        w.view().repaint(); // the outlines as the screen shows them
    }
    w.mouse(QEvent::MouseButtonRelease, w.grab, Qt::NoButton);
    state.counters["outlines"] = double(w.editor->Form().SelectionState().SelectionList().size());
}
BENCHMARK(BM_MoveDragStep20k)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_MoveRelease20k(benchmark::State &state)
{
    bench::OpenFile source(kFile);
    SelectedChartWindow w;
    if (!source.ok || !w.open(source)) {
        state.SkipWithError("no snapshot or no window");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        w.mouse(QEvent::MouseButtonPress, w.grab, Qt::LeftButton);
        w.mouse(QEvent::MouseMove, w.grab + QPoint(25, 15), Qt::LeftButton);
        state.ResumeTiming();
        w.mouse(QEvent::MouseButtonRelease, w.grab + QPoint(25, 15), Qt::NoButton);
        state.PauseTiming();
        QCoreApplication::processEvents(); // the repaint the move asked for, outside the figure
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MoveRelease20k)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
