// --fit, --fit-width and --poster of pdf and print.
#include "cli_wall_chart.h"

#include "cli_chart_commands.h"
#include "terminal_io.h"

#include "base/message_tables.h"
#include "document/chart_document.h"
#include "document/chart_group.h"
#include "output/scale_to_fit.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace kinsheet::cli {

namespace {

// Reads and carries out the two ways to size a wall chart. For a fit, ReadFitArguments fills
// FitArguments and ApplyFit then scales and moves the elements of the open document and selects
// its pages, so it has to run before the pages are output. For a poster, ReadPosterArguments fills
// PosterArguments and WritePoster exports the one page and turns the outcome into an exit code.
// Both readers return false with the exit code in *code when the usage is wrong. A row count of 0
// carries the meaning of --fit-width from the reader to ApplyFit.
constexpr int MaxFitPages = 400; // as the Scale to fit dialog allows
// MaxPosterMargin counts tenths of a millimetre, as MarginTenths does; the option is given in
// whole or broken millimetres.
constexpr double MaxPosterMarginMm = MaxPosterMargin / 10.0;

// Writes n even when it returns false (0 for a text that is no number), so n counts only after a
// true result.
bool pageCount(const QString &text, int &n)
{
    bool ok = false;
    n = text.toInt(&ok);
    return ok && n >= 1 && n <= MaxFitPages;
}

TRect boundsOf(const ChartDocument &doc)
{
    // ElementBounds takes plain pointers; the document goes on owning the elements.
    std::vector<TChartElement *> all;
    for (const auto &e : doc.Elements())
        all.push_back(e.get());
    TRect bounds {0, 0, 0, 0};
    ElementBounds(all, bounds);
    return bounds;
}

} // namespace

QList<QCommandLineOption> FitOptions()
{
    // The help text spells out the 400, so it has to change together with MaxFitPages.
    return {Valued("fit", "COLUMNSxROWS",
                   "Scale to fit (on the chart as read, the file is not changed): the chart fills "
                   "exactly these sheets, its aspect ratio kept, from 1x1 to 400x400."),
            Valued("fit-width", "COLUMNS",
                   "Scale to fit the width of this many sheets, with as many rows as it needs.")};
}

QList<QCommandLineOption> PosterOptions()
{
    return {Flag("poster",
                 "The whole chart on one page: its extent plus the margin, at the chart's own "
                 "scale (96 units per inch), with the footer line if the page setup has one. "
                 "Pages beyond 200 inches use /UserUnit."),
            Valued("margin", "MM", "The poster's margin on every side, 0 to 1000 (default 10)."),
            Flag("force",
                 "Write a poster larger than 10 km a side (a damaged chart with an element far "
                 "away from the rest makes one).")};
}

// Without either option it returns true and leaves fit alone; Columns then stays 0 and isSet() is
// false.
bool ReadFitArguments(const CommandLine &line, FitArguments &fit, int *code)
{
    if (line.IsSet("fit") && line.IsSet("fit-width")) {
        *code = line.Wrong(QStringLiteral("give --fit or --fit-width, not both"));
        return false;
    }
    if ((line.IsSet("fit") || line.IsSet("fit-width")) && line.IsSet("pages")) {
        *code = line.Wrong(QStringLiteral("--fit and --fit-width choose the pages themselves; "
                                          "leave out --pages"));
        return false;
    }
    if (line.IsSet("fit")) {
        // Digits only, so a sign fails here, while 0x2 matches the form and is turned away by
        // pageCount. 3x2 means 3 columns and 2 rows.
        static const QRegularExpression form(QStringLiteral("^(\\d+)[xX](\\d+)$"));
        const QRegularExpressionMatch m = form.match(line.Value("fit").trimmed());
        if (!m.hasMatch() || !pageCount(m.captured(1), fit.Columns)
            || !pageCount(m.captured(2), fit.Rows)) {
            *code = line.Wrong(QStringLiteral("--fit takes COLUMNSxROWS, each 1 to 400"));
            return false;
        }
    } else if (line.IsSet("fit-width")) {
        if (!pageCount(line.Value("fit-width").trimmed(), fit.Columns)) {
            *code = line.Wrong(QStringLiteral("--fit-width takes a number of sheets, 1 to 400"));
            return false;
        }
        // Zero rows tell ApplyFit to work out the number from the scaled height.
        fit.Rows = 0;
    }
    return true;
}

// Changes the document in place, and needs at least one column because the sheets' width is a
// divisor below.
bool ApplyFit(const char *command, const FitArguments &fit, ChartDocument &doc,
              const PaperList &papers, ElementContext &ctx, MessagePresenter &presenter,
              const MessageTables &tables)
{
    // Comes first because the sheet size of the grid is taken from the validated page setup.
    const PageSetupValidation setup
        = ValidateStoredPageSetup(doc.Settings, papers, LogicalDpi, LogicalDpi, &presenter, tables);
    if (!setup.Valid)
        return false;
    if (doc.Elements().empty()) {
        PrintError(QStringLiteral("%1: the chart has nothing to fit").arg(QLatin1String(command)));
        return false;
    }
    const PageGrid grid {setup.Size};
    const TRect bounds = boundsOf(doc);
    ScaleToFitOptions options;
    options.ScaleMode = ScaleToFitOptions::FitInto;
    options.KeepAspectRatio = true;
    options.PagesWide = fit.Columns;
    // The width alone decides when the rows are left open.
    options.PagesTall = fit.Rows > 0 ? fit.Rows : MaxFitPages * 1000;
    ScaleFactors f = ScaleToFitFactors(options, bounds, grid, PageRange());
    // Each element rounds its own box; a unit less on each side keeps the rounded chart inside.
    const double wide = double(fit.Columns) * grid.Size.Width;
    const double tall = double(options.PagesTall) * grid.Size.Height;
    // The smaller ratio holds for both directions, which keeps the aspect ratio. With sheets 700
    // units wide and 3 columns, the width gives 2098 / 2100, about 0.999. The floor of 0.5 keeps
    // the factor from reaching zero or below on a tiny grid.
    f.X = f.Y = f.X * std::max(0.5, std::min((wide - 2) / wide, (tall - 2) / tall));
    // One shared origin for all elements, so the gaps between them shrink or grow along with the
    // elements.
    for (const auto &e : doc.Elements())
        e->Scale(bounds.left, bounds.top, f.X, f.Y, ctx);
    // Measured again, since scaling and rounding have changed the edges; the move then puts the
    // top-left corner at 0,0, the start of the first page.
    const TRect scaled = boundsOf(doc);
    for (const auto &e : doc.Elements())
        MoveElementBy(*e, -scaled.left, -scaled.top);
    // Still right after the move, which shifts top and bottom alike.
    const qint64 height = qint64(scaled.bottom) - scaled.top;
    // The division rounds up: with sheets 1000 high, a height of 2000 takes 2 rows and 2001 takes
    // 3. The clamp leaves at least one row for a very flat chart.
    const int rows = fit.Rows > 0
        ? fit.Rows
        : int(std::clamp<qint64>((height + grid.Size.Height - 1) / grid.Size.Height, 1,
                                 MaxFitPages * 1000));
    // Page numbers start at 0 and include the last one: 3 columns and 2 rows select {0, 0, 2, 1}.
    SetSelectedPages(doc.Settings, {0, 0, fit.Columns - 1, rows - 1});
    return true;
}

bool ReadPosterArguments(const CommandLine &line, PosterArguments &poster, int *code)
{
    poster.Poster = line.IsSet("poster");
    poster.Force = line.IsSet("force");
    // Without --poster its companion options are refused instead of ignored, so a forgotten
    // --poster is noticed.
    if (!poster.Poster) {
        if (line.IsSet("margin") || line.IsSet("force")) {
            *code = line.Wrong(QStringLiteral("--margin and --force belong to --poster"));
            return false;
        }
        return true;
    }
    // Stops at the first conflicting option in this order and names only that one.
    for (const char *name :
         {"pages", "paper", "landscape", "portrait", "fit", "fit-width", "overlap", "cut-marks"}) {
        if (line.IsSet(name)) {
            *code = line.Wrong(
                QStringLiteral("--poster makes one page of the whole chart; leave out --%1")
                    .arg(QLatin1String(name)));
            return false;
        }
    }
    if (line.IsSet("margin")) {
        bool ok = false;
        const double mm = line.Value("margin").toDouble(&ok);
        // Asked as "not within the range" because every comparison with NaN is false; a plain test
        // for too small or too large would let it through.
        if (!ok || !(mm >= 0 && mm <= MaxPosterMarginMm)) {
            *code = line.Wrong(QStringLiteral("--margin takes millimetres from 0 to 1000"));
            return false;
        }
        // Rounds to the nearest tenth: 12.34 mm becomes 123.
        poster.MarginTenths = qint32(std::lround(mm * 10));
    }
    return true;
}

int WritePoster(const PdfExportRequest &request, const PosterArguments &poster,
                const QString &output, BusyMonitor &busy, MessagePresenter &presenter,
                const MessageTables &tables)
{
    // Handed to the export by address; both the success line and the refusal take the page size
    // from it.
    PosterLayout layout;
    const PdfExportResult r
        = ExportPosterPdf(request, poster.MarginTenths, output,
                          poster.Force ? OversizePoster::Write : OversizePoster::Refuse, busy,
                          presenter, tables, &layout);
    switch (r.Outcome) {
    case PdfExportResult::Written:
        std::fprintf(stdout, "%s: 1 page, %s\n", output.toLocal8Bit().constData(),
                     PosterSizeText(layout).toLocal8Bit().constData());
        return ExitOk;
    case PdfExportResult::TooLarge:
        // The advice to use --force is given only when CheckPosterSize does not answer BeyondPdf.
        if (CheckPosterSize(layout) != PosterSizeCheck::BeyondPdf) // else the presenter has said
            PrintError(QStringLiteral("pdf: the poster page would be %1, above the limit of "
                                      "%2 m a side; a chart that reaches this far may hold an "
                                      "element far from the rest. Write it with --force.")
                           .arg(PosterSizeText(layout))
                           .arg(PosterLimitMetres));
        return ExitFailed;
    default:
        return ExitFailed; // the presenter has said why
    }
}

} // namespace kinsheet::cli
