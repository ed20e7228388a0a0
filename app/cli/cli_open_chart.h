// A chart file read by a command, with everything its elements need around them: the message
// tables, a selection, the text layout, a presenter that prints and a progress line.
#pragma once

#include "base/message_tables.h"
#include "document/chart_document.h"
#include "document/chart_file.h"
#include "document/selection.h"
#include "document/text_layout.h"
#include "terminal_io.h"

namespace kinsheet::cli {

struct OpenedChart
{
    MessageTables tables;
    Selection selection;
    FontTextLayouter layouter;
    ElementContext ctx;
    StderrPresenter presenter;
    TerminalBusyMonitor busy;
    ChartEnvironment env;
    ChartDocument doc;

    OpenedChart()
    {
        ctx.selection = &selection;
        ctx.Layouter = &layouter;
        env.ctx = &ctx;
        env.presenter = &presenter;
        env.tables = &tables;
        env.busy = &busy;
    }
    OpenedChart(const OpenedChart &) = delete;
    OpenedChart &operator=(const OpenedChart &) = delete;

    // Reads the chart; false (the reason shown) when it cannot be read.
    bool Open(const QString &path)
    {
        const int opened = OpenChart(path, doc, env);
        return opened == OpenOk || opened == OpenChanged;
    }
};

} // namespace kinsheet::cli
