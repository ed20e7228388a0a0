// What pdf and print offer for wall charts: Scale to fit onto a number of sheets (--fit,
// --fit-width) run on the chart as read, never written back, and the whole chart on one PDF page
// (--poster).
#pragma once

#include "cli_command_line.h"
#include "output/poster_pdf.h"

namespace kinsheet {
class ChartDocument;
struct ElementContext;
class MessagePresenter;
class BusyMonitor;
} // namespace kinsheet

namespace kinsheet::cli {

QList<QCommandLineOption> FitOptions();
QList<QCommandLineOption> PosterOptions();

struct FitArguments
{
    int Columns = 0, Rows = 0; // Rows 0: as many as the width leaves (--fit-width)
    bool isSet() const { return Columns > 0; }
};
// --fit COLUMNSxROWS or --fit-width COLUMNS; false (the reason shown) when they are wrong or
// given with --pages.
bool ReadFitArguments(const CommandLine &line, FitArguments &fit, int *code);

// Scales the chart about its top-left corner so that it fills the sheets asked for (the aspect
// ratio kept), moves it to the first page and selects exactly those pages. False (the reason
// shown) when the chart is empty or its page setup does not validate.
bool ApplyFit(const char *command, const FitArguments &fit, ChartDocument &doc,
              const PaperList &papers, ElementContext &ctx, MessagePresenter &presenter,
              const MessageTables &tables);

struct PosterArguments
{
    bool Poster = false;
    qint32 MarginTenths = DefaultPosterMargin;
    bool Force = false;
};
// --poster [--margin MM] [--force]; false when they are wrong or given with page arguments.
bool ReadPosterArguments(const CommandLine &line, PosterArguments &poster, int *code);

// Writes the poster and reports it; the program's exit code.
int WritePoster(const PdfExportRequest &request, const PosterArguments &poster,
                const QString &output, BusyMonitor &busy, MessagePresenter &presenter,
                const MessageTables &tables);

} // namespace kinsheet::cli
