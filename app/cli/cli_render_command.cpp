// render: a chart drawn as the screen shows it, written as PNG.
#include "cli_chart_commands.h"
#include "cli_open_chart.h"

#include "base/message_tables.h"
#include "document/chart_file.h"
#include "document/element_rendering.h"
#include "document/selection.h"
#include "document/text_layout.h"
#include "terminal_io.h"

#include <QImageWriter>

namespace kinsheet::cli {

namespace {

// 100 shifted left by 20 is 104,857,600 pixels. The 64-bit type matches the pixel count it is
// compared with.
constexpr qint64 MaxRenderPixels = qint64(100) << 20;

// Turns x, y, width and height into edges: "10,20,300,200" becomes left 10, top 20, right 310,
// bottom 220. The area is written only once all four numbers have passed.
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
    // The position may be negative, but a width or height of zero or less is refused.
    if (v[2] <= 0 || v[3] <= 0)
        return false;
    area = {v[0], v[1], SaturatingAdd(v[0], v[2]), SaturatingAdd(v[1], v[3])};
    return true;
}

// The smallest rectangle around the elements, widened by 10 on each side. One element at 50,20 of
// size 30 by 40 gives {40, 10, 90, 70}. An empty chart gets a fixed 100 by 100 area, so there is
// still something to draw.
TRect chartBounds(const ElementList &elements)
{
    if (elements.empty())
        return {0, 0, 100, 100};
    // The edges start inside out, so that the first element replaces them. They are 64-bit because
    // a left edge plus a width may exceed 32 bits.
    qint64 l = MaxCoord, t = MaxCoord, r = -qint64(MaxCoord), b = -qint64(MaxCoord);
    for (const auto &e : elements) {
        l = std::min<qint64>(l, e->Left);
        t = std::min<qint64>(t, e->Top);
        r = std::max<qint64>(r, qint64(e->Left) + e->Width);
        b = std::max<qint64>(b, qint64(e->Top) + e->Height);
    }
    // The right and bottom edges are held to MaxCoord before they are narrowed to 32 bits.
    return {qint32(l - 10), qint32(t - 10), qint32(std::min<qint64>(r + 10, MaxCoord)),
            qint32(std::min<qint64>(b + 10, MaxCoord))};
}

} // namespace

int RunRender(const QStringList &args)
{
    QString input, output;
    ScreenRenderOptions options;
    bool haveArea = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        auto value = [&](QString &out) { return TakeValue(args, i, out); };
        QString v;
        if (a == QLatin1String("--png")) {
            if (!value(output))
                return PrintError(QStringLiteral("render: --png needs a file name")), ExitUsage;
        } else if (a == QLatin1String("--zoom")) {
            bool ok = false;
            const double percent = value(v) ? v.toDouble(&ok) : 0;
            if (!ok || percent < 0.1 || percent > 3200)
                return PrintError(QStringLiteral("render: --zoom takes a percentage from 0.1 to 3200")),
                       ExitUsage;
            // The renderer takes a divisor, the inverse of the percentage: 200 percent gives 0.5
            // and 50 percent gives 2.
            options.zoomDivisor = float(100.0 / percent);
        } else if (a == QLatin1String("--area")) {
            if (!value(v) || !parseArea(v, options.area))
                return PrintError(QStringLiteral("render: --area takes x,y,width,height")), ExitUsage;
            haveArea = true;
        } else if (a == QLatin1String("--no-images")) {
            options.displayImages = false;
        } else if (a == QLatin1String("--thin-lines")) {
            options.thickLines = false;
        } else if (input.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            input = a;
        } else {
            return PrintError(QStringLiteral("render: unexpected argument \"%1\"").arg(a)), ExitUsage;
        }
    }
    if (input.isEmpty() || output.isEmpty()) {
        PrintError(QStringLiteral("render: usage: kinsheet-cli render IN.ksc --png OUT.png "
                                  "[--zoom PERCENT] [--area x,y,w,h] [--no-images] [--thin-lines]"));
        return ExitUsage;
    }
    OpenedChart chart;
    if (!chart.Open(input))
        return ExitFailed;
    ChartDocument &doc = chart.doc;
    // The bounds come from the elements, so this default has to wait until the chart is open.
    if (!haveArea)
        options.area = chartBounds(doc.Elements());
    options.imageFolder = doc.Settings.ImageFolder;
    const double zoom = double(options.zoomDivisor);
    // Chart units divided by the divisor give pixels: 1000 by 500 at 200 percent is 2000 by 1000,
    // or 2,000,000. The count is checked before the drawing starts.
    const qint64 pixels = qint64((double(options.area.right) - options.area.left) / zoom)
        * qint64((double(options.area.bottom) - options.area.top) / zoom);
    if (pixels > MaxRenderPixels) {
        PrintError(QStringLiteral("render: the picture would have %1 pixels; choose a smaller "
                                  "--area or --zoom")
                       .arg(pixels));
        return ExitFailed;
    }
    const QImage image = RenderChartImage(doc.Elements(), options);
    // The format is fixed here, so the output is PNG whatever extension the file name has.
    QImageWriter writer(output, "png");
    if (!writer.write(image)) {
        PrintError(QStringLiteral("render: could not write %1: %2").arg(output, writer.errorString()));
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace kinsheet::cli
