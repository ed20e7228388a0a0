// Output of a large chart: the descendant chart of the 20,000-person fixture scaled to fit 60
// pages of one row, written as a PDF file through QPdfWriter and the finishing pass, and printed
// through QPrinter into a PDF file. Counters give the pages and the file size in MB.
#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "charts/descendant_builder.h"
#include "document/chart_document.h"
#include "document/headless_context.h"
#include "document/text_layout.h"
#include "familydata/field_template.h"
#include "familydata/legacy_connection.h"
#include "familydata/snapshot_cache.h"
#include "output/pdf_export.h"
#include "output/print_command.h"
#include "output/scale_to_fit.h"
#include "settings/import_options.h"
#include "settings/options.h"

#include "descendant_fixture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace kinsheet;
using kinsheet::bench::Fixture;
using kinsheet::bench::SnapshotOf;

namespace {

// Times two ways of turning one chart into pages: the PDF export and a print run into a PDF file.
// Both benchmarks fetch the chart before their timed loop, so building it is not measured and both
// work on the same elements and page settings. If the build failed they skip, and messages raised
// during a run get a fixed answer, so none waits for a user.
constexpr int PagesWide = 60;
constexpr double ChartScale = 0.2;

// The chart, built once: every element scaled to 20 % and a custom paper that makes the whole
// chart 60 pages wide and one page tall, all 60 pages selected.
struct LargeChart
{
    MessageTables tables;
    ChartDocument doc;
    // Becomes true only at the end of the constructor, so an early return leaves the chart marked
    // as unusable.
    bool ok = false;

    LargeChart()
    {
        HeadlessContext headless;
        ElementContext &ctx = headless.ctx;
        if (!bench::BuildDescendantChart("large-20k.fdb", doc, ctx, tables))
            return;

        ScaleToFitOptions scale;
        scale.ScaleMode = ScaleToFitOptions::ScaleTo;
        // The cast cuts and does not round: 0.2 gives 20, but a scale of 0.29 would give 28.
        scale.Percent = int(ChartScale * 100);
        // Scaling has to come before the bounds are taken, because the paper size is worked out
        // from the scaled chart.
        ScaleToFit(doc, nullptr, scale, PageGrid(), ctx, tables);
        std::vector<TChartElement *> all;
        for (const auto &e : doc.Elements())
            all.push_back(e.get());
        TRect bounds;
        ElementBounds(all, bounds);
        ChartSettings &s = doc.Settings;
        // Turns pixels at 96 to the inch into tenths of a millimetre, 254 to the inch. Rounding up
        // keeps the paper from falling short of the chart: 100 pixels are 264.58 tenths and become
        // 265.
        const auto tenths = [](double pixels) { return qint32(std::ceil(pixels / 96 * 254)); };
        // Width and height are measured from the origin, so only the right and bottom edges count.
        // The margins are added because they take room from the paper: a right edge at 57,600
        // pixels gives 960 per page, or 2540 tenths plus both side margins.
        s.selectPaper(PaperList(), PaperList::CustomEntry,
                      tenths(double(bounds.right) / PagesWide) + s.LeftMargin + s.RightMargin,
                      tenths(bounds.bottom) + s.TopMargin + s.BottomMargin);
        // Page numbers start at 0 and the last one is included, so 0 to 59 in row 0 selects all
        // 60.
        SetSelectedPages(s, {0, 0, PagesWide - 1, 0});
        ok = true;
    }
};

LargeChart &chart()
{
    // Built on the first call, by whichever benchmark runs first, and kept for the rest of the
    // run.
    static LargeChart c;
    return c;
}

void BM_Pdf60Pages(benchmark::State &state)
{
    LargeChart &c = chart();
    if (!c.ok) {
        state.SkipWithError("no chart");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    PdfExportRequest request;
    // Only a pointer to the chart's own elements, which stay alive because chart() keeps them in a
    // static.
    request.elements = &c.doc.Elements();
    request.settings = c.doc.Settings;
    request.pdf.JpegQuality = 0;
    int pages = 0;
    for (auto _ : state) {
        NullBusyMonitor busy;
        // Answers each message with OK and shows nothing.
        struct : MessagePresenter
        {
            int ShowHelpMessage(const QString &, const QString &, const QString &, int, int,
                                int) override
            {
                return ResultOk;
            }
        } quiet;
        const PdfExportResult r = ExportPdf(request, path, busy, quiet, c.tables);
        // A failed export ends the benchmark with an error, so its time is not reported as a
        // result.
        if (r.Outcome != PdfExportResult::Written) {
            state.SkipWithError("export failed");
            return;
        }
        pages = r.Pages;
    }
    state.counters["pages"] = pages;
    // Taken after the loop, so it is the size of the file left by the last round.
    state.counters["MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["top_elements"] = double(c.doc.Elements().size());
}
BENCHMARK(BM_Pdf60Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Print60PagesThroughQPrinter(benchmark::State &state)
{
    LargeChart &c = chart();
    if (!c.ok) {
        state.SkipWithError("no chart");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    int sheets = 0;
    for (auto _ : state) {
        // The printer is made anew in each round, so its setup is part of the measured time.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        PrintRequest request;
        request.elements = &c.doc.Elements();
        request.settings = c.doc.Settings;
        NullBusyMonitor busy;
        // Answers Yes, where the export's presenter answers OK, so a yes-or-no question lets the
        // printing go on.
        struct : MessagePresenter
        {
            int ShowHelpMessage(const QString &, const QString &, const QString &, int, int,
                                int) override
            {
                return ResultYes;
            }
        } yes;
        const PrintCommandResult r
            = RunPrintCommand(printer, request, PrintCommandHooks(), busy, yes, c.tables);
        if (r.Outcome != PrintOutcome::Printed) {
            state.SkipWithError("printing failed");
            return;
        }
        sheets = r.Sheets;
    }
    // Sheets are reported under the same counter name as the export's pages, so the two results
    // can be set side by side.
    state.counters["pages"] = sheets;
    state.counters["MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Print60PagesThroughQPrinter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
