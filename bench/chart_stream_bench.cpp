// A chart of 100,000 elements (person blocks as groups of five, linked by joined lines):
// writing, reading, undo snapshots, and the memory an element takes.
#include "base/message_tables.h"
#include "document/chart_stream.h"
#include "document/chart_text.h"
#include "document/chart_shape.h"
#include "document/chart_line.h"
#include "document/joins.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unordered_set>

using namespace kinsheet;

namespace {

// Builds one synthetic chart in memory and measures what streaming and keeping it cost. Each
// benchmark calls BuildChart() before its loop, so the building stays out of the timings. The
// reading and memory benchmarks first write that chart to a byte array and then read it into a
// separate ElementList. HeapBytes() and its set of seen blocks split the memory figure into
// strings and the rest.
constexpr int ElementsPerBlock = 7; // group, box, four texts, one line
// 100000 / 7 is 14285, and one more makes 14286 blocks. The first has no line, so the chart gets
// 14286 * 7 - 1 = 100001 elements.
constexpr int Blocks = 100000 / ElementsPerBlock + 1;

void BuildChart(ChartDocument &doc, int blocks)
{
    ElementContext ctx;
    TChartShape *previous = nullptr;
    for (int b = 0; b < blocks; ++b) {
        // There are 200 blocks to a row, 150 by 120 apart, so boxes of 120 by 80 don't overlap:
        // block 201 lies at 150, 120.
        const qint32 x = (b % 200) * 150, y = (b / 200) * 120;
        auto group = std::make_unique<TChartGroup>(doc.CreateId(0));
        auto box = std::make_unique<TChartShape>(doc.CreateId(0));
        box->Left = x, box->Top = y, box->Width = 120, box->Height = 80;
        // The pointer is taken before the move empties box; the joins below and the next block
        // need it.
        TChartShape *boxRaw = box.get();
        group->AddMember(std::move(box));
        static const char *const templates[] = {"<GivenName> <Surname>", "b. <BirthD> <'LocationBirth>",
                                                "d. <DeathD> <'LocationDeath>", "m. <MarD> <'LocationMar>"};
        for (int i = 0; i < 4; ++i) {
            auto text = std::make_unique<TChartText>(doc.CreateId(0));
            text->Text = QStringLiteral("Person %1 line %2").arg(b).arg(i);
            text->Lines = {text->Text};
            // Rows are 18 apart; the last starts at y + 56 and ends at y + 72, inside the box.
            text->Left = x + 2, text->Top = y + 2 + i * 18, text->Width = 110, text->Height = 16;
            text->TextWidth = 108;
            text->ResetCorners();
            text->Link = {0, QStringLiteral("tblIR"), b, QString::fromLatin1(templates[i]), false};
            group->AddMember(std::move(text));
        }
        group->RecalcBounds();
        doc.AddElement(std::move(group));
        if (previous) {
            auto line = std::make_unique<TChartLine>(doc.CreateId(0));
            // The line runs from the middle of the previous box's lower edge (60 is half its
            // width, 80 its height) to the middle of this box's upper edge.
            line->StartPoint = {previous->Left + 60, previous->Top + 80};
            line->EndPoint = {boxRaw->Left + 60, boxRaw->Top};
            line->Changed(ctx);
            TChartLine *raw = static_cast<TChartLine *>(doc.AddElement(std::move(line)));
            // Both boxes are joined to the line: true goes with the box at its StartPoint, false
            // with the one at its EndPoint.
            previous->AddJoin(raw, true);
            boxRaw->AddJoin(raw, false);
        }
        previous = boxRaw;
    }
}

int ElementCount(const ChartDocument &doc)
{
    int n = 0;
    ForEachElement(doc.Elements(), [&n](const TChartElement &) { ++n; });
    return n;
}

void BM_WriteChart(benchmark::State &state)
{
    ChartDocument doc;
    BuildChart(doc, Blocks);
    ElementContext ctx;
    ChartEnvironment env;
    env.ctx = &ctx;
    QByteArray out;
    for (auto _ : state) {
        WriteChartStream(out, doc, nullptr, false, env);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["elements"] = ElementCount(doc);
    state.counters["bytes"] = double(out.size());
}
BENCHMARK(BM_WriteChart)->Unit(benchmark::kMillisecond);

void BM_ReadChart(benchmark::State &state)
{
    ChartDocument doc;
    BuildChart(doc, Blocks);
    ElementContext ctx;
    ChartEnvironment env;
    env.ctx = &ctx;
    QByteArray bytes;
    WriteChartStream(bytes, doc, nullptr, false, env);
    for (auto _ : state) {
        ElementList read;
        qint32 next = 1;
        const ChartReadResult r = ReadChartStream(bytes, read, false, next, env);
        if (r.Status != ReadOk)
            state.SkipWithError("read failed");
        // Freeing the elements is kept off the clock, or the reading time would include it.
        state.PauseTiming();
        read.clear();
        state.ResumeTiming();
    }
    state.counters["elements"] = ElementCount(doc);
}
BENCHMARK(BM_ReadChart)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshot(benchmark::State &state)
{
    ChartDocument doc;
    BuildChart(doc, Blocks);
    doc.History().SetUndoLevels(1); // each snapshot drops the previous one
    MessageTables tables;
    for (auto _ : state) {
        doc.TakeSnapshot(tables, 64, QStringLiteral("move"));
        state.PauseTiming();
        doc.ClearUndoCache();
        state.ResumeTiming();
    }
    state.counters["elements"] = ElementCount(doc);
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

// The heap block behind an implicitly shared Qt container, counted once however often shared.
template<typename Container>
qint64 HeapBytes(const Container &c, std::unordered_set<const void *> &seen)
{
    // Qt keeps a 16-byte header right before the elements of a heap block.
    if (c.capacity() <= 0)
        return 0;
    // malloc knows the block by its start, which is the header's address. This holds only while
    // the elements begin right after the header, with no free space before them.
    const void *block = reinterpret_cast<const char *>(c.constData()) - sizeof(QArrayData);
    if (!seen.insert(block).second)
        return 0;
    // malloc_usable_size() leaves out the allocator's size word, so one pointer's size is added:
    // 24 usable bytes count as 32 on a 64-bit system.
    return qint64(malloc_usable_size(const_cast<void *>(block))) + qint64(sizeof(void *));
}

// Heap bytes per element of a chart as read from a file, with the strings' share apart.
void BM_MemoryPerElement(benchmark::State &state)
{
    ChartDocument source;
    BuildChart(source, Blocks);
    ElementContext ctx;
    ChartEnvironment env;
    env.ctx = &ctx;
    QByteArray bytes;
    WriteChartStream(bytes, source, nullptr, false, env);
    double perElement = 0, stringsPerElement = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        ElementList read;
        qint32 next = 1;
        ReadChartStream(bytes, read, false, next, env);
        // Taken before seen is filled, so the set's own nodes are not counted as chart memory.
        const size_t after = mallinfo2().uordblks;
        qint64 strings = 0, count = 0;
        std::unordered_set<const void *> seen;
        ForEachElement(read, [&](const TChartElement &e) {
            ++count;
            if (e.ElementType != TChartElement::TextType)
                return;
            const auto &t = static_cast<const TChartText &>(e);
            // Only distinct blocks add up, so a line that shares its data with Text counts once.
            strings += HeapBytes(t.Text, seen) + HeapBytes(t.Lines, seen)
                + HeapBytes(t.Font.Name, seen) + HeapBytes(t.Link.TableName, seen)
                + HeapBytes(t.Link.ImportFormat, seen);
            for (const QString &line : t.Lines)
                strings += HeapBytes(line, seen);
        });
        perElement = double(after - before) / double(count);
        stringsPerElement = double(strings) / double(count);
    }
    state.counters["bytes_per_element"] = perElement;
    state.counters["string_bytes_per_element"] = stringsPerElement;
    state.counters["beyond_strings"] = perElement - stringsPerElement;
}
// One pass is enough, as the result is memory and not time.
BENCHMARK(BM_MemoryPerElement)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
