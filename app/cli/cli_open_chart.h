// A chart file read by a command, with everything its elements need around them: the message
// tables, a selection, the text layout, a presenter that prints and a progress line.
#pragma once

#include "base/message_tables.h"
#include "cli_language.h"
#include "document/chart_document.h"
#include "document/chart_file.h"
#include "document/headless_context.h"
#include "terminal_io.h"

namespace kinsheet::cli {

struct OpenedChart
{
    MessageTables tables;
    HeadlessContext headless;
    ElementContext &ctx = headless.ctx;
    StderrPresenter presenter;
    TerminalBusyMonitor busy;
    ChartEnvironment env;
    ChartDocument doc;
    ChartReadResult details; // the file's version and resolution, once read

    // language: the one --language chose, 0 for the options file's.
    explicit OpenedChart(int language = 0)
    {
        LoadRunLanguage(tables, ComputeFolders(false), language);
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
        const int opened = OpenChart(path, doc, env, nullptr, &details);
        return opened == OpenOk || opened == OpenChanged;
    }
};

} // namespace kinsheet::cli
