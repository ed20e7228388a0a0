// Chart files on disk: opening into the open chart and saving it, with the progress display and
// the messages of each failure.
#pragma once

#include "chart_stream.h"

namespace kinsheet {

enum OpenChartResult {
    OpenOk = 0,
    OpenChanged = 1, // opened, and linked text was regenerated
    OpenCancelled = 2, // cancelled or refused; any message was shown
    OpenFailed = 3, // the failure message was shown
};

// Reads the file into a fresh list; on success the chart is replaced by it, on failure the open
// chart stays exactly as it was.
int OpenChart(const QString &fileName, ChartDocument &doc, ChartEnvironment &env,
              LinkedTextUpdater *updater = nullptr, ChartReadResult *details = nullptr);

// Writes the whole chart to a temporary file beside the target and renames it over the target
// only when complete, so a failed save leaves the previous file as it was.
bool SaveChart(const QString &fileName, const ChartDocument &doc, ChartEnvironment &env,
               QString *errorText = nullptr);

// Largest chart file read; anything bigger is refused before it is loaded into memory.
constexpr qint64 MaxChartFileSize = qint64(1) << 30;

} // namespace kinsheet
