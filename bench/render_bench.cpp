// Rendering a chart of 50,000 elements (texts of one to three lines, boxes, connectors) into a
// 1920 x 1080 back buffer at 100 % and at 2 %, and laying out 100,000 texts of three lines.
#include "document/chart_document.h"
#include "document/chart_line.h"
#include "document/chart_shape.h"
#include "document/chart_text.h"
#include "document/element_rendering.h"
#include "document/text_layout.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace kinsheet;

namespace {

// Person blocks on a grid: a box, a text of 1-3 lines in it, and a connector to the block above.
void BuildChart(ChartDocument &doc, int elements, TextLayouter &layouter)
{
    ElementContext ctx;
    ctx.Layouter = &layouter;
    // Each block adds three elements and the division drops the remainder: 50,000 gives 16,666
    // blocks and 49,998 elements.
    const int blocks = elements / 3;
    for (int b = 0; b < blocks; ++b) {
        // Rows hold 150 blocks in cells of 160 x 120. Block 151 lands in column 1 of row 1, at x
        // 160 and y 120.
        const qint32 x = (b % 150) * 160, y = (b / 150) * 120;
        auto box = std::make_unique<TChartShape>(doc.CreateId(0));
        box->Left = x, box->Top = y, box->Width = 140, box->Height = 70;
        doc.AddElement(std::move(box));
        auto text = std::make_unique<TChartText>(doc.CreateId(0));
        QStringList lines{QStringLiteral("Person %1 Surname").arg(b)};
        // The name line is followed by b % 3 more, so blocks 0, 1 and 2 have one, two and three
        // lines, and the pattern repeats.
        for (int i = 1; i <= b % 3; ++i)
            lines << QStringLiteral("b. %1 Jan 18%2 Springfield").arg(i).arg(b % 100, 2, 10, QLatin1Char('0'));
        text->Text = lines.join(QStringLiteral("\r\n"));
        text->Left = x + 4, text->Top = y + 4, text->TextWidth = 130;
        // Comes after the text and its width are set, since the layout depends on both.
        text->Layout(ctx);
        doc.AddElement(std::move(text));
        auto line = std::make_unique<TChartLine>(doc.CreateId(0));
        // The box above ends 50 pixels higher, at y - 120 + 70, so the connector spans just the
        // gap, at the middle of the 140-wide box. In the top row it starts at -50 with no box
        // above.
        line->StartPoint = {x + 70, y - 50};
        line->EndPoint = {x + 70, y};
        line->Changed(ctx);
        doc.AddElement(std::move(line));
    }
}

struct Chart
{
    // Declared before doc, so it exists when the constructor body lays out the texts.
    FontTextLayouter layouter;
    ChartDocument doc;
    Chart() { BuildChart(doc, 50000, layouter); }
};

Chart &SharedChart()
{
    static Chart chart;
    return chart;
}

void BM_RenderAtZoom(benchmark::State &state)
{
    // The first call builds the chart, which is why it stays outside the timing loop.
    Chart &chart = SharedChart();
    const double percent = double(state.range(0));
    ScreenRenderOptions o;
    o.zoomDivisor = float(100.0 / percent);
    // The chart area that fills the buffer grows as the zoom shrinks. At 2 % the divisor is 50 and
    // the area 96,000 x 54,000, which takes in all the blocks, as they end near 23,980 x 13,390;
    // at 100 % only a corner shows.
    o.area = {0, 0, RoundHalfAway(1920 * 100.0 / percent), RoundHalfAway(1080 * 100.0 / percent)};
    for (auto _ : state) {
        QImage image = RenderChartImage(chart.doc.Elements(), o);
        // Keeps the compiler from dropping a rendering whose image is not otherwise used.
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["elements"] = double(chart.doc.Elements().size());
}
BENCHMARK(BM_RenderAtZoom)->Arg(100)->Arg(2)->Unit(benchmark::kMillisecond);

// The culling pass alone: what the view pays for the elements it does not draw.
void BM_CullAt100(benchmark::State &state)
{
    Chart &chart = SharedChart();
    // The same area that BM_RenderAtZoom draws at 100 %, so the two times can be compared.
    const TRect area{0, 0, 1920, 1080};
    for (auto _ : state) {
        int visible = 0;
        for (const auto &e : chart.doc.Elements())
            visible += e->IntersectsRect(area, false);
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_CullAt100)->Unit(benchmark::kMicrosecond);

void BM_LayoutTexts(benchmark::State &state)
{
    FontTextLayouter layouter;
    std::vector<std::unique_ptr<TChartText>> texts;
    for (int i = 0; i < 100000; ++i) {
        auto t = std::make_unique<TChartText>(i + 1);
        // The number makes every text different, so no two layouts have the same input.
        t->Text = QStringLiteral("Person %1 Surname\r\nb. 12 Mar 1850 Springfield\r\nd. 3 Apr 1920 Shelbyville").arg(i);
        t->TextWidth = 200;
        texts.push_back(std::move(t));
    }
    // The texts are made once beforehand; each iteration lays out the same 100,000 again, so only
    // layout is timed.
    for (auto _ : state) {
        for (auto &t : texts)
            layouter.Layout(*t);
    }
    state.counters["texts"] = double(texts.size());
}
BENCHMARK(BM_LayoutTexts)->Unit(benchmark::kMillisecond);

} // namespace
