// render: a chart drawn as the screen shows it, written as PNG of any size: the picture is drawn
// in bands and streamed into the file, so memory stays bounded by one band.
#include "cli_chart_commands.h"
#include "cli_command_line.h"
#include "cli_open_chart.h"

#include "base/message_tables.h"
#include "base/save_file.h"
#include "document/chart_file.h"
#include "document/element_rendering.h"
#include "document/selection.h"
#include "document/text_layout.h"
#include "output/png_stream.h"
#include "terminal_io.h"

namespace kinsheet::cli {

namespace {

// The command line becomes one ChartPngRequest, which WriteChartPng draws and writes. Usage is
// checked in full before the chart is opened, so a mistyped option ends the run without reading a
// file. What depends on the chart, its bounds and its picture folder, is filled in only after Open
// has succeeded. These two percentages bound --zoom directly, and MaxZoom also sets the upper
// limit of --dpi.
constexpr double MinZoom = 0.1, MaxZoom = 3200;

// Writes area only when all four numbers are good, so a refused text leaves the caller's rectangle
// as it was. Spaces around a number are accepted.
bool parseArea(const QString &text, TRect &area)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    qint32 v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    // An area without width or height would give a picture without pixels.
    if (v[2] <= 0 || v[3] <= 0)
        return false;
    // Width and height turn into right and bottom edges: 10,20,300,200 becomes {10, 20, 310, 220}.
    // A plain qint32 sum of a large offset and a large size could overflow.
    area = {v[0], v[1], SaturatingAdd(v[0], v[2]), SaturatingAdd(v[1], v[3])};
    return true;
}

TRect chartBounds(const ElementList &elements)
{
    // An empty chart has no extent, so a fixed square stands in and there is still something to
    // draw.
    if (elements.empty())
        return {0, 0, 100, 100};
    // The edges start inside out, so the first element replaces them. They are 64 bits wide
    // because Left plus Width may exceed a qint32.
    qint64 l = MaxCoord, t = MaxCoord, r = -qint64(MaxCoord), b = -qint64(MaxCoord);
    for (const auto &e : elements) {
        l = std::min<qint64>(l, e->Left);
        t = std::min<qint64>(t, e->Top);
        r = std::max<qint64>(r, qint64(e->Left) + e->Width);
        b = std::max<qint64>(b, qint64(e->Top) + e->Height);
    }
    // Ten units of margin go on each side: one element with Left 50 and Width 200 gives the edges
    // 40 and 260. Right and bottom are capped at MaxCoord before they are narrowed.
    return {qint32(l - 10), qint32(t - 10), qint32(std::min<qint64>(r + 10, MaxCoord)),
            qint32(std::min<qint64>(b + 10, MaxCoord))};
}

} // namespace

int RunRender(const QStringList &args)
{
    CommandLine line("render", "IN.ksc --png OUT.png",
                     "Draws a chart as the screen shows it, as a PNG picture of any size (drawn "
                     "in bands, so memory stays small whatever the size).",
                     {Valued("png", "OUT.png", "The picture to write (required)."),
                      Valued("zoom", "PERCENT", "The zoom, 0.1 to 3200 (default 100)."),
                      Valued("dpi", "N",
                             "Instead of --zoom: the picture's resolution, the chart at 96 logical "
                             "units per inch (96 is 100 %), 1 to 3072."),
                      Valued("area", "x,y,w,h",
                             "The part of the chart, in logical units "
                             "(default: the whole chart)."),
                      Flag("no-images", "Show the placeholders of the pictures."),
                      Flag("thin-lines", "Turn off \"Display thick lines\".")});
    int code = ExitOk;
    if (!line.Parse(args, &code))
        return code;
    ChartPngRequest request;
    ScreenRenderOptions &options = request.render;
    const QString output = line.Value("png");
    if (line.IsSet("zoom") && line.IsSet("dpi"))
        return line.Wrong(QStringLiteral("give --zoom or --dpi, not both"));
    if (line.IsSet("zoom")) {
        bool ok = false;
        const double percent = line.Value("zoom").toDouble(&ok);
        if (!ok || percent < MinZoom || percent > MaxZoom)
            return line.Wrong(QStringLiteral("--zoom takes a percentage from 0.1 to 3200"));
        // The renderer takes a divisor, the inverse of the zoom: 200 percent gives 0.5 and 50
        // percent gives 2.
        options.zoomDivisor = float(100.0 / percent);
    }
    if (line.IsSet("dpi")) {
        bool ok = false;
        const double dpi = line.Value("dpi").toDouble(&ok);
        // The upper limit is the largest zoom said in dots per inch: 3200 / 100 * 96 = 3072.
        if (!ok || dpi < 1 || dpi > MaxZoom / 100 * LogicalDpi)
            return line.Wrong(QStringLiteral("--dpi takes a resolution from 1 to 3072"));
        // 192 dpi gives 96 / 192 = 0.5, the same size as --zoom 200. Only --dpi sets dotsPerInch
        // as well; with --zoom the request keeps its default.
        options.zoomDivisor = float(LogicalDpi / dpi);
        request.dotsPerInch = dpi;
    }
    const bool haveArea = line.IsSet("area");
    if (haveArea && !parseArea(line.Value("area"), options.area))
        return line.Wrong(QStringLiteral("--area takes x,y,width,height"));
    options.displayImages = !line.IsSet("no-images");
    options.thickLines = !line.IsSet("thin-lines");
    const QStringList files = line.Positional();
    if (files.size() > 1)
        return line.Wrong(QStringLiteral("unexpected argument \"%1\"").arg(files[1]));
    if (files.isEmpty() || output.isEmpty())
        return line.Wrong(QStringLiteral("a chart file and --png OUT.png are required"));
    const QString &input = files[0];
    OpenedChart chart(line.Language());
    if (!chart.Open(input))
        return ExitFailed;
    ChartDocument &doc = chart.doc;
    // The default area needs the elements, so it has to wait until the chart is open.
    if (!haveArea)
        options.area = chartBounds(doc.Elements());
    options.imageFolder = doc.Settings.ImageFolder;
    request.progressText = QStringLiteral("Drawing %1").arg(output);
    QString error;
    // A false result with an empty error text means the drawing was stopped rather than failed.
    // Both end with ExitFailed, so a script does not take the picture as written.
    if (!WriteChartPng(doc.Elements(), request, output, chart.busy, &error)) {
        PrintError(error.isEmpty()
                       ? QStringLiteral("render: stopped; %1 was left as it was").arg(output)
                       : QStringLiteral("render: could not write %1: %2").arg(output, error));
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace kinsheet::cli
