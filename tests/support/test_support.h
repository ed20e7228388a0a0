// Helpers shared by the tests: a scripted message presenter, a busy monitor that can abort, a
// byte builder for hand-made streams, and a small chart builder.
#pragma once

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "document/chart_document.h"
#include "document/chart_group.h"
#include "document/chart_line.h"
#include "document/chart_shape.h"
#include "document/chart_stream.h"
#include "document/chart_text.h"
#include "document/render_context.h"
#include "document/selection.h"

#include <QByteArray>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <deque>
#include <vector>

namespace kinsheet::test {

struct ShownMessage
{
    QString text, why, what;
    int buttons = 0, kind = 0;
};

class ScriptedPresenter final : public MessagePresenter
{
public:
    std::vector<ShownMessage> shown;
    std::deque<int> answers; // taken in turn; the default is OK

    int ShowHelpMessage(const QString &message, const QString &more, const QString &what, int,
                        int buttons, int kind) override
    {
        shown.push_back({message, more, what, buttons, kind});
        if (answers.empty())
            return ResultOk;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

class RecordingBusyMonitor final : public BusyMonitor
{
public:
    int abortAt = -1; // StepBusy returns false from this position on
    int begun = 0, ended = 0, steps = 0, maximum = 0;
    QString message;
    std::vector<int> positions; // every position stepped to, in order

    void BeginBusy(int max, const QString &msg, bool) override
    {
        ++begun;
        maximum = max;
        message = msg;
    }
    bool StepBusy(int position) override
    {
        ++steps;
        positions.push_back(position);
        return abortAt < 0 || position < abortAt;
    }
    void EndBusy() override { ++ended; }
};

// Makes the locale the default for the scope's life: output that follows the user's locale is
// tested in one that writes two-digit years in its own short dates.
class ScopedDefaultLocale
{
public:
    explicit ScopedDefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_previous); }
    ScopedDefaultLocale(const ScopedDefaultLocale &) = delete;
    ScopedDefaultLocale &operator=(const ScopedDefaultLocale &) = delete;

private:
    QLocale m_previous;
};

// Writes the primitives of chart streams, so tests can spell out a file field by field.
class Bytes
{
public:
    Bytes &i8(quint8 v);
    Bytes &i16(qint16 v);
    Bytes &i32(qint32 v);
    Bytes &str(const char *latin1);
    Bytes &raw(const QByteArray &b);
    QByteArray data;
};

// The environment most tests use: English tables, a scripted presenter, a selection.
struct TestEnv
{
    MessageTables tables;
    ScriptedPresenter presenter;
    RecordingBusyMonitor busy;
    Selection selection;
    ElementContext ctx;
    ChartEnvironment env;
    TestEnv()
    {
        ctx.selection = &selection;
        env.ctx = &ctx;
        env.presenter = &presenter;
        env.tables = &tables;
        env.busy = &busy;
    }
};

TChartShape *AddBox(ChartDocument &doc, qint32 left, qint32 top, qint32 width, qint32 height);
TChartText *AddText(ChartDocument &doc, const QString &text, qint32 left, qint32 top);
// A line between two points, joined at its ends to the given elements (none for free ends).
TChartLine *AddLine(ChartDocument &doc, TPoint from, TPoint to, TChartElement *startAt = nullptr,
                    TChartElement *endAt = nullptr, const ElementContext &ctx = ElementContext());

// Writes and reads back a chart through a stream.
QByteArray WriteChart(const ChartDocument &doc, TestEnv &t);
ChartReadResult ReadChart(const QByteArray &bytes, ChartDocument &doc, TestEnv &t);

// One element of every class, laid out on a 400 x 300 area: a yellow box, a text, a group with a
// blue ellipse at (200, 20), a red picture at (300, 200), an arc and a dashed line.
void BuildEveryClass(ChartDocument &doc);

// Names that Windows-1252 cannot hold: Polish, Greek, Cyrillic and Chinese.
QStringList NamesBeyondWin1252();
// A chart holding those names in its texts (one inside a group), a font face, a picture file
// name, a database link path, the footer and a text's link template, with a box joined by a line.
void BuildChartBeyondWin1252(ChartDocument &doc);

// Draws every top-level element on an output page at one logical unit per device unit.
void DrawOnOutputPage(QPainter &painter, const ChartDocument &doc, OutputKind kind, QRect clip);

// The first page of a PDF file as an image at 96 dots per inch (through pdftoppm); null when it
// could not be made.
QImage RasterisePdf(const QString &pdfPath, const QString &workFolder);

// A 430 header up to and including the element count.
Bytes HeaderBytes(qint32 version, qint32 elementCount, qint32 dpi = 96);

// A file or folder below the public fixtures kept beside the source tree, which a clone of the
// project on its own does not have.
inline QString SharedPath(const QString &relative)
{
    return QDir::cleanPath(qEnvironmentVariable("KINSHEET_SHARED") + QLatin1Char('/') + relative);
}

// Skips the test, naming the folder, when a folder it reads is absent.
#define KINSHEET_SKIP_WITHOUT_FOLDER(folder)                                                       \
    if (const QString folder_ = (folder); !QDir(folder_).exists())                                 \
    GTEST_SKIP() << qPrintable(folder_) << " (missing folder)"

} // namespace kinsheet::test
