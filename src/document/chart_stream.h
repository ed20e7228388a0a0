// Chart streams: the byte layout of chart files and of the private clipboard format, written
// from and read into the element model.
#pragma once

#include "chart_document.h"
#include "chart_io.h"

#include <QByteArrayView>

#include <functional>

namespace kinsheet {

class BusyMonitor;
class MessagePresenter;
class MessageTables;

// Asked for the sizes of the current printer's papers, to read the paper field of old files.
class PrinterPaperQuery
{
public:
    virtual ~PrinterPaperQuery() = default;
    // False when no printer can be queried.
    virtual bool available() const = 0;
    // The paper of a printer paper code, in tenths of a millimetre; false when unknown.
    virtual bool paperSize(qint32 code, qint32 &width, qint32 &height) const = 0;
};

// What reading and writing a chart needs from the program around it. Every pointer may be left
// empty: no messages (the default answer is taken), no progress, the built-in paper list.
struct ChartEnvironment
{
    ElementContext *ctx = nullptr;
    MessagePresenter *presenter = nullptr;
    const MessageTables *tables = nullptr;
    BusyMonitor *busy = nullptr;
    const PaperList *papers = nullptr;
    const PrinterPaperQuery *printer = nullptr;
    qint32 ScreenDpiX = LogicalDpi, ScreenDpiY = LogicalDpi;
};

enum ChartReadStatus {
    ReadOk = 0,
    ReadError = 1, // or cancelled
    ReadNotAChart = 2,
    ReadFirstGeneration = 3,
};

struct ChartReadResult
{
    int Status = ReadOk;
    bool Cancelled = false; // the user aborted or refused the newer-version warning
    QString ErrorText;
    qint32 Version = 0;
    qint32 FileDpiX = 0, FileDpiY = 0;
    ChartSettings Settings; // fields 7-20, when not merging
    std::vector<TDBLink> Links; // pending: not yet active
};

// The message tables of the environment, or the English ones when it has none.
const MessageTables &EnvironmentTables(const ChartEnvironment &env);

extern const char ChartMarker[]; // "##Kinsheet2_Data##"
extern const char FirstGenerationMarker[]; // "##Kinsheet_Data##"

// Writes the chart, or with selectionOnly the selected top-level elements in selection order.
bool WriteChartStream(QByteArray &out, const ChartDocument &doc, const Selection *selection,
                      bool selectionOnly, ChartEnvironment &env);

// Where a stream too large to hold whole goes, piece by piece: put takes the next bytes, restart
// throws away everything put so far (the Windows-1252 stream met a character the code page
// lacks, and the UTF-8 stream starts again from the top). Either returns false to stop.
struct ChartPieces
{
    std::function<bool(const QByteArray &)> put;
    std::function<bool()> restart;
};

// Writes the whole chart as WriteChartStream does, handing it on in pieces of about a megabyte.
bool WriteChartStreamInPieces(const ChartDocument &doc, const ChartPieces &pieces,
                              ChartEnvironment &env);

// Reads a stream and appends its elements to target. With merge the header settings are read
// and discarded and every Id is raised by nextElementId, which then moves past the largest.
ChartReadResult ReadChartStream(QByteArrayView stream, ElementList &target, bool merge,
                                qint32 &nextElementId, ChartEnvironment &env,
                                const QString &busyText = QString());

// Reads one element record (tag, Id when the version has one, then the element's own part)
// and appends it to target; group members get their group set.
bool ReadElement(ChartReader &in, ElementList &target, TChartGroup *group = nullptr);

} // namespace kinsheet
