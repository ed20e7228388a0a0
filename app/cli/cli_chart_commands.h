// The chart file commands of kinsheet-cli: info and convert.
#pragma once

#include <QStringList>

namespace kinsheet::cli {

enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

int RunInfo(const QStringList &args);
int RunConvert(const QStringList &args);
int RunSettings(const QStringList &args);
int RunRender(const QStringList &args);

} // namespace kinsheet::cli
