// The tool windows following the mouse over the descendant chart of the 20,000-person fixture in
// the assembled window. One step of the magnifier dragged: the lens moved by the mouse, what it
// shows rendered again and drawn, and the view's repaint of the area it left (a copy from the
// view's bitmap). Three views: the window's own after the build (100 %, the lens at its default
// 0.7), the whole chart (zoomed to fit), and 400 % with the lens at 100 %, where the lens shows
// four times the area under it. And one tick of the navigator's joystick held off its centre: the
// view scrolled and rendered again, after the build and with the whole chart in view.
#include "base/message_presenter.h"
#include "charts/chart_build.h"
#include "editor/assembly/editor_window.h"
#include "editor/editor_test_support.h"
#include "editor/toolwindows/magnifier_lens.h"
#include "editor/toolwindows/navigator_geometry.h"
#include "editor/toolwindows/navigator_panel.h"
#include "editor/view/drawing_view.h"
#include "legacy_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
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

enum class Zoom { AfterBuild, Fit, Largest };

struct MagnifierWindow
{
    QTemporaryDir dir;
    AnswerYes grid;
    std::unique_ptr<EditorWindow> editor;
    MagnifierLens *lens = nullptr;

    bool open(bench::OpenFile &source, Zoom zoom)
    {
        editor = std::make_unique<EditorWindow>(test::FoldersIn(dir), QStringList());
        TMainForm &form = editor->Form();
        form.Hooks().ChooseRoot
            = [](FamilySource &, ChartKind, qint64) { return std::optional<qint64>(1); };
        form.Hooks().Grid = &grid;
        if (!test::ShowAndStart(form, QSize(1024, 768)))
            return false;
        form.CurrentOptions().Chart = source.options.Chart;
        form.CurrentOptions().Import = source.options.Import;
        if (!form.BuildChartFrom(source.db, ChartKind::Descendant, 1, bench::Fixture(kFile)))
            return false;
        form.SelectionState().DeselectAll();
        if (zoom == Zoom::Fit)
            form.Action(Command::ZoomToFit)->trigger();
        if (zoom == Zoom::Largest)
            editor->View()->SetZoom(QStringLiteral("400"), DrawingView::ZoomCentre::Selection);
        form.Action(Command::Magnifier)->trigger();
        lens = editor->View()->findChild<MagnifierLens *>(QStringLiteral("Magnifier"));
        if (!lens)
            return false;
        lens->setLensSize(MagnifierMaxSize);
        lens->setScale(zoom == Zoom::Largest ? 1.0 : 0.7);
        // Over the root person, where the window put the middle of the view after the build.
        const QSize area = editor->View()->areaSize();
        lens->place(QPoint(area.width(), area.height()) / 2
                    - QPoint(MagnifierMaxSize, MagnifierMaxSize) / 2);
        QCoreApplication::processEvents();
        return lens->isVisible();
    }
    void mouse(QEvent::Type type, QPoint at)
    {
        QMouseEvent e(type, QPointF(at), lens->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
        QApplication::sendEvent(lens, &e);
    }
};

void MagnifierStep(benchmark::State &state, Zoom zoom)
{
    bench::OpenFile source(kFile);
    MagnifierWindow w;
    if (!source.ok || !w.open(source, zoom)) {
        state.SkipWithError("no snapshot or no window");
        return;
    }
    const QPoint grab(MagnifierMaxSize / 2, MagnifierMaxSize / 2);
    w.mouse(QEvent::MouseButtonPress, grab);
    // How much of the lens the chart covered where it starts, so that an empty lens shows.
    const QImage &shown = w.lens->bitmap();
    qint64 ink = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ink += shown.pixel(x, y) != 0xFFFFFFFFu;
    if (qEnvironmentVariableIsSet("KINSHEET_BENCH_SHOTS")) {
        shown.save(QStringLiteral("/tmp/lens-%1.png").arg(int(zoom)));
        w.editor->View()->bitmap().save(QStringLiteral("/tmp/view-%1.png").arg(int(zoom)));
    }
    const double inkPercent = 100.0 * double(ink) / (double(shown.width()) * shown.height());
    int step = 0;
    for (auto _ : state) {
        ++step;
        // Back and forth over a stretch of the chart, a few pixels a step as a hand moves it.
        const int dx = (step / 40) % 2 ? -7 : 7;
        w.mouse(QEvent::MouseMove, grab + QPoint(dx, step % 2 ? 3 : -3));
        QCoreApplication::processEvents(); // the view repaints what the lens uncovered
    }
    w.mouse(QEvent::MouseButtonRelease, grab);
    state.counters["top_elements"] = double(w.editor->Form().Document().Elements().size());
    state.counters["lens_ink_percent"] = inkPercent; // the frame alone is about 5
    state.counters["zoom_percent"] = w.editor->View()->zoomPercent();
}

void BM_MagnifierStep20k(benchmark::State &state)
{
    MagnifierStep(state, Zoom::AfterBuild);
}
BENCHMARK(BM_MagnifierStep20k)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_MagnifierStep20kWholeChart(benchmark::State &state)
{
    MagnifierStep(state, Zoom::Fit);
}
BENCHMARK(BM_MagnifierStep20kWholeChart)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_MagnifierStep20kAt400(benchmark::State &state)
{
    MagnifierStep(state, Zoom::Largest);
}
BENCHMARK(BM_MagnifierStep20kAt400)->Unit(benchmark::kMillisecond)->Iterations(200);

void JoystickStep(benchmark::State &state, Zoom zoom)
{
    bench::OpenFile source(kFile);
    MagnifierWindow w;
    if (!source.ok || !w.open(source, zoom)) {
        state.SkipWithError("no snapshot or no window");
        return;
    }
    w.editor->Form().Action(Command::Magnifier)->trigger(); // the lens off: the view alone
    w.editor->Form().Action(Command::ChartViewControl)->trigger();
    JoystickPad *pad = w.editor->Form().findChild<JoystickPad *>();
    if (!pad) {
        state.SkipWithError("no navigator");
        return;
    }
    DrawingView &view = *w.editor->View();
    const QPoint centre = JoystickCentre(JoystickPictureSize);
    QTest::mousePress(pad, Qt::LeftButton, {}, centre);
    int step = 0;
    for (auto _ : state) {
        ++step;
        // Held a little off the centre, to and fro so that the view stays over the chart.
        const QPoint offset((step / 20) % 2 ? -12 : 12, step % 2 ? 4 : -4);
        QMouseEvent move(QEvent::MouseMove, QPointF(centre + offset),
                         pad->mapToGlobal(QPointF(centre + offset)), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(pad, &move);
        view.ScrollStep(); // the timer's tick: scrolled and painted at once
    }
    QTest::mouseRelease(pad, Qt::LeftButton, {}, centre);
    state.counters["zoom_percent"] = view.zoomPercent();
}

void BM_JoystickStep20k(benchmark::State &state)
{
    JoystickStep(state, Zoom::AfterBuild);
}
BENCHMARK(BM_JoystickStep20k)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_JoystickStep20kWholeChart(benchmark::State &state)
{
    JoystickStep(state, Zoom::Fit);
}
BENCHMARK(BM_JoystickStep20kWholeChart)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
