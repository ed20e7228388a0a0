// libFuzzer target: any bytes given to the chart stream reader end in a status, never a crash,
// and whatever reads back can be written, cloned and freed.
#include "document/chart_stream.h"
#include "document/joins.h"
#include "document/selection.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kinsheet;
    Selection selection;
    ElementContext ctx;
    ctx.selection = &selection;
    ChartEnvironment env;
    env.ctx = &ctx;
    for (bool merge : {false, true}) {
        ElementList read;
        qint32 next = merge ? 1000 : 1;
        const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
        const ChartReadResult r = ReadChartStream(bytes, read, merge, next, env);
        if (r.Status != ReadOk)
            continue;
        ChartDocument doc;
        doc.Replace(std::move(read), r.Links, r.Settings);
        for (auto &e : doc.Elements())
            e->Select(ctx, true);
        QByteArray out;
        WriteChartStream(out, doc, &selection, true, env);
        doc.History().TakeSnapshot(doc.NextElementId, QStringLiteral("fuzz"), {});
        while (!doc.Elements().empty())
            doc.DeleteElement(doc.Elements().back().get());
        doc.Undo(&selection);
    }
    return 0;
}
