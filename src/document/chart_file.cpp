// Opening and saving chart files.
#include "chart_file.h"

#include "base/busy_monitor.h"
#include "base/input_file.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "base/save_file.h"
#include "base/save_file_stream.h"
#include "selection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace kinsheet {

namespace {

// Moves a chart between disk and memory, with a complete byte array as the middle step in both
// directions. Opening parses the bytes into a separate element list and hands it to the document
// only after every check has passed, so each earlier exit leaves the document alone. Saving
// serialises the document first and turns to the disk only once the bytes are complete. Failures
// on both paths end in a message slot, if the environment has a presenter.
void showOpenFailure(ChartEnvironment &env, int status, const QString &errorText,
                     const QString &fileName)
{
    if (!env.presenter)
        return;
    const int slot = status == ReadNotAChart ? 20 : status == ReadFirstGeneration ? 21 : 19;
    ShowMessageSlot(*env.presenter, EnvironmentTables(env), slot, {errorText}, {fileName}, BtnOk,
                    MsgError);
}

// An image folder given relative to the chart (as a prepared copy carries it) is taken from the
// folder the chart was opened from. Folder names of another system ("C:\Pictures",
// "\\server\share") are kept as they stand.
QString imageFolderOpenedFrom(const QString &folder, const QString &chartFile)
{
    if (folder.isEmpty() || !QDir::isRelativePath(folder) || folder.contains(u':')
        || folder.startsWith(u'\\'))
        return folder;
    return QDir::cleanPath(QFileInfo(chartFile).absoluteDir().filePath(folder));
}

} // namespace

namespace {

// Reads the file into a fresh list; an allocation that fails is a read error of its own, and
// whatever was read is freed on the way out.
ChartReadResult readChartFile(const QString &fileName, ElementList &read, ChartEnvironment &env)
{
    ChartReadResult result;
    try {
        QByteArray bytes;
        if (!ReadInputFile(fileName, MaxChartFileSize, bytes, &result.ErrorText,
                           QStringLiteral("The file is too large to be a chart."))) {
            result.Status = ReadError;
            return result;
        }
        qint32 unusedNextId = 1;
        return ReadChartStream(bytes, read, false, unusedNextId, env,
                               QStringLiteral("Opening chart"));
    } catch (const std::bad_alloc &) {
        read.clear();
        result = ChartReadResult();
        result.Status = ReadError;
        result.ErrorText
            = NotEnoughMemoryText(EnvironmentTables(env), QStringLiteral("open the chart"));
        return result;
    }
}

// A device or a pipe is written straight into and cannot take back what a Windows-1252 stream
// wrote before it met a character the code page lacks, so it gets the finished stream.
bool writeWholeChart(const QString &fileName, const ChartDocument &doc, ChartEnvironment &env,
                     QString &error)
{
    QByteArray bytes;
    if (!WriteChartStream(bytes, doc, nullptr, false, env)) {
        error = QStringLiteral("Stream write error");
        return false;
    }
    return SaveFileBytes(fileName, bytes, &error);
}

// A file goes to its temporary file piece by piece instead of being held whole in memory; the
// temporary file replaces the old one only once the whole stream is in it.
bool writeChartFile(const QString &fileName, const ChartDocument &doc, ChartEnvironment &env,
                    QString &error)
{
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile() && !info.isDir())
        return writeWholeChart(fileName, doc, env, error);
    auto file = std::make_unique<SaveFileStream>(fileName);
    if (!file->open()) {
        error = file->errorString();
        return false;
    }
    ChartPieces pieces;
    pieces.put
        = [&](const QByteArray &bytes) { return file->write(bytes.constData(), bytes.size()); };
    pieces.restart = [&] {
        file = std::make_unique<SaveFileStream>(fileName);
        return file->open();
    };
    if (!WriteChartStreamInPieces(doc, pieces, env)) {
        error = file->failed() ? file->errorString() : QStringLiteral("Stream write error");
        return false;
    }
    if (!file->commit()) {
        error = file->errorString();
        return false;
    }
    return true;
}

} // namespace

int OpenChart(const QString &fileName, ChartDocument &doc, ChartEnvironment &env,
              LinkedTextUpdater *updater, ChartReadResult *details)
{
    ElementList read;
    ChartReadResult result = readChartFile(fileName, read, env);
    if (details)
        *details = result;
    if (result.Cancelled)
        return OpenCancelled;
    if (result.Status != ReadOk) {
        showOpenFailure(env, result.Status, result.ErrorText, fileName);
        return OpenFailed;
    }
    if (env.ctx && env.ctx->selection)
        env.ctx->selection->DeselectAll();
    result.Settings.ImageFolder = imageFolderOpenedFrom(result.Settings.ImageFolder, fileName);
    doc.Replace(std::move(read), std::move(result.Links), result.Settings);
    if (doc.Settings.AutoUpdateText && updater) {
        ElementContext fallback;
        ElementContext &ctx = env.ctx ? *env.ctx : fallback;
        for (auto &e : doc.Elements())
            e->UpdateLinkedText(*updater, ctx);
        return OpenChanged;
    }
    return OpenOk;
}

bool SaveChart(const QString &fileName, const ChartDocument &doc, ChartEnvironment &env,
               QString *errorText)
{
    QString error;
    bool ok = false;
    {
        NullBusyMonitor quiet;
        BusyScope busy(env.busy ? *env.busy : quiet, int(doc.Elements().size()),
                       QStringLiteral("Saving chart"), false);
        ChartEnvironment writeEnv = env;
        writeEnv.busy = env.busy ? env.busy : &quiet;
        try {
            ok = writeChartFile(fileName, doc, writeEnv, error);
        } catch (const std::bad_alloc &) {
            error = NotEnoughMemoryText(EnvironmentTables(env), QStringLiteral("save the chart"));
        }
    }
    if (!ok && env.presenter)
        ShowMessageSlot(*env.presenter, EnvironmentTables(env), 16, {error}, {fileName}, BtnOk, MsgError);
    if (errorText)
        *errorText = error;
    return ok;
}

} // namespace kinsheet
