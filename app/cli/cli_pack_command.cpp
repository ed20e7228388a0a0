// pack: Prepare to send from the command line. The chart and its full-sized picture files go
// into a folder, or into one zip archive, as a copy that finds its pictures wherever it is
// unpacked.
#include "cli_chart_commands.h"

#include "cli_command_line.h"
#include "cli_open_chart.h"
#include "output/prepare_send.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace kinsheet::cli {

int RunPack(const QStringList &args)
{
    CommandLine line("pack", "IN.ksc OUT.zip|OUT/",
                     "Copies the chart and the full-sized picture files it uses into a folder, or "
                     "into one zip archive when OUT ends in .zip, with the copy's picture paths "
                     "pointing at the copied files.",
                     {Flag("clear", "Delete the files already in the folder OUT/ first.")});
    int code = ExitOk;
    if (!line.Parse(args, &code))
        return code;
    const QStringList files = line.Positional();
    if (files.size() != 2)
        return line.Wrong(
            QStringLiteral("a chart file and an output zip file or folder are required"));
    const QString out = files[1];
    const bool zip = out.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
    if (zip && line.IsSet("clear"))
        return line.Wrong(QStringLiteral("--clear is for an output folder"));
    OpenedChart chart;
    if (!chart.Open(files[0]))
        return ExitFailed;

    PrepareSendRequest request;
    request.CopyChart = true;
    request.ChartFileName = QFileInfo(files[0]).fileName();
    request.CurrentFile = files[0];
    request.ClearFirst = line.IsSet("clear");
    // An archive is made from a folder of its own name, which then holds its files.
    std::optional<QTemporaryDir> staging;
    if (zip) {
        staging.emplace();
        if (!staging->isValid()) {
            PrintError(QStringLiteral("no temporary folder: %1").arg(staging->errorString()));
            return ExitFailed;
        }
        request.Folder = staging->filePath(QFileInfo(out).completeBaseName());
        request.ZipPath = out;
    } else {
        request.Folder = out;
    }
    const PrepareSendResult result = PrepareToSend(chart.doc, request, chart.env);
    for (const QString &missing : result.Missing)
        PrintError(QStringLiteral("picture file not found, left out: %1").arg(missing));
    if (!result.Ok)
        return ExitFailed;
    PrintOut(QStringLiteral("%1: the chart and %2 picture file(s)\n")
                 .arg(zip ? result.Zip : QFileInfo(result.ChartCopy).absolutePath())
                 .arg(result.Copied.size()));
    return ExitOk;
}

} // namespace kinsheet::cli
