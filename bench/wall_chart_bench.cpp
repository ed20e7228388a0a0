// Wall charts of a large chart: the descendant chart of the 20,000-person fixture at its own
// scale as one poster page (PDF), and as a PNG picture at 10 % drawn in bands. Counters give the
// poster's size, the picture's pixels and the files' sizes; the memory of a whole run is measured
// on kinsheet-cli (render, pdf --poster) with /usr/bin/time -v.
#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "charts/descendant_builder.h"
#include "document/chart_document.h"
#include "document/headless_context.h"
#include "output/png_stream.h"
#include "output/poster_pdf.h"
#include "output/scale_to_fit.h"

#include "descendant_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kinsheet;

namespace {

// The chart as the chart command builds it, at 100 %.
struct LargeChart
{
    MessageTables tables;
    ChartDocument doc;
    bool ok = false;

    LargeChart()
    {
        HeadlessContext headless;
        ok = bench::BuildDescendantChart("large-20k.fdb", doc, headless.ctx, tables);
    }
};

LargeChart &chart()
{
    static LargeChart c;
    return c;
}

struct Quiet : MessagePresenter
{
    int ShowHelpMessage(const QString &, const QString &, const QString &, int, int, int) override
    {
        return ResultYes;
    }
};

void BM_PosterPdf(benchmark::State &state)
{
    LargeChart &c = chart();
    if (!c.ok) {
        state.SkipWithError("no chart");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("poster.pdf"));
    PdfExportRequest request;
    request.elements = &c.doc.Elements();
    request.settings = c.doc.Settings;
    PosterLayout layout;
    for (auto _ : state) {
        NullBusyMonitor busy;
        Quiet quiet;
        const PdfExportResult r
            = ExportPosterPdf(request, DefaultPosterMargin, path, OversizePoster::Write, busy,
                              quiet, c.tables, &layout);
        if (r.Outcome != PdfExportResult::Written) {
            state.SkipWithError("export failed");
            return;
        }
    }
    state.counters["width_m"] = layout.widthMetres();
    state.counters["height_m"] = layout.heightMetres();
    state.counters["MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["top_elements"] = double(c.doc.Elements().size());
}
BENCHMARK(BM_PosterPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Png10Percent(benchmark::State &state)
{
    LargeChart &c = chart();
    if (!c.ok) {
        state.SkipWithError("no chart");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.png"));
    ChartPngRequest request;
    std::vector<TChartElement *> all;
    for (const auto &e : c.doc.Elements())
        all.push_back(e.get());
    ElementBounds(all, request.render.area);
    request.render.zoomDivisor = 10.0f;
    const PictureSize size = ChartPictureSize(request.render);
    for (auto _ : state) {
        NullBusyMonitor busy;
        QString error;
        if (!WriteChartPng(c.doc.Elements(), request, path, busy, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
    }
    state.counters["Mpixels"] = double(size.Width) * double(size.Height) / 1e6;
    state.counters["band_rows"] = BandRows(size.Width, size.Height, request.bandBytes);
    state.counters["MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Png10Percent)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
