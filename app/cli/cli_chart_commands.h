// The commands of kinsheet-cli.
#pragma once

#include <QStringList>

namespace kinsheet::cli {

// ExitFailed is for a well-formed command that could not do its work, ExitUsage for a wrong
// command line: convert with one file name gives 2, with an input that does not open 1.
enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

int RunInfo(const QStringList &args);
int RunConvert(const QStringList &args);
int RunSettings(const QStringList &args);
int RunRender(const QStringList &args);
int RunFamily(const QStringList &args);
int RunPersons(const QStringList &args);
int RunPerson(const QStringList &args);
int RunImport(const QStringList &args);
int RunChart(const QStringList &args);
int RunSvg(const QStringList &args);
int RunEmf(const QStringList &args);
int RunPdf(const QStringList &args);
int RunPrint(const QStringList &args);
int RunPack(const QStringList &args);
int RunUpdate(const QStringList &args);

} // namespace kinsheet::cli
