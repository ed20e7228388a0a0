// info prints what a chart file holds; convert reads a chart of any version and writes it back
// in the current one.
#include "cli_chart_commands.h"

#include "cli_command_line.h"
#include "cli_open_chart.h"
#include "document/chart_json.h"

#include <QJsonDocument>
#include <cstdio>

namespace kinsheet::cli {

namespace {

// The text is passed as the argument of %s, not as the format, so percent signs in a path or a
// footer text print as they are.
void print(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
}

QString yesNo(bool b)
{
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

// Takes the paper and page settings from the document, the version and resolution from
// chart.details, and the element numbers from one CountElements pass made up front.
void printSummary(const QString &path, const OpenedChart &chart)
{
    const ChartSettings &s = chart.doc.Settings;
    const ChartCounts c = CountElements(chart.doc.Elements());
    print(QStringLiteral("File: %1").arg(path));
    print(QStringLiteral("Version: %1").arg(chart.details.Version));
    print(QStringLiteral("Resolution: %1x%2 dpi").arg(chart.details.FileDpiX).arg(chart.details.FileDpiY));
    print(QStringLiteral("Paper: %1 (%2 x %3), %4")
              .arg(s.PaperName)
              .arg(s.PaperWidth)
              .arg(s.PaperHeight)
              .arg(s.Portrait ? QStringLiteral("portrait") : QStringLiteral("landscape")));
    print(QStringLiteral("Margins: left %1, top %2, right %3, bottom %4, footer %5")
              .arg(s.LeftMargin)
              .arg(s.TopMargin)
              .arg(s.RightMargin)
              .arg(s.BottomMargin)
              .arg(s.FooterDistance));
    print(QStringLiteral("Footer: \"%1\", revision %2, date %3, alignment %4")
              .arg(s.FooterText, yesNo(s.IncludeRevision), yesNo(s.WithDate))
              .arg(s.FooterAlignment));
    print(QStringLiteral("Page numbers: %1, \"%2\", alignment %3")
              .arg(yesNo(s.IncludePageNumbers), s.PageNumberText)
              .arg(s.PageNumberAlignment));
    print(QStringLiteral("Grid: %1 x %2").arg(s.GridX).arg(s.GridY));
    print(QStringLiteral("Selected pages: %1,%2 to %3,%4")
              .arg(s.SelPageLeft)
              .arg(s.SelPageTop)
              .arg(s.SelPageRight)
              .arg(s.SelPageBottom));
    print(QStringLiteral("Auto-update text: %1").arg(yesNo(s.AutoUpdateText)));
    print(QStringLiteral("Image folder: %1").arg(s.ImageFolder));
    print(QStringLiteral("Elements: %1 (%2 top level)").arg(c.Total).arg(c.TopLevel));
    // The type number picks both the name and the count, so the bound of 6 has to fit
    // ElementTypeName and PerType alike.
    for (quint8 t = 0; t < 6; ++t)
        print(QStringLiteral("  %1: %2").arg(QLatin1String(ElementTypeName(t))).arg(c.PerType[t]));
    print(QStringLiteral("Joins: %1").arg(c.Joins));
    print(QStringLiteral("Database links: %1").arg(chart.doc.DatabaseLinks().size()));
    for (const TDBLink &l : chart.doc.DatabaseLinks())
        print(QStringLiteral("  %1 (%2 linked texts)").arg(l.Path).arg(l.LinkCount));
}

} // namespace

// Parse and OneFile fill code whenever they return false, so a wrong line or --help ends the
// command before the chart is opened. A chart that does not open gives ExitFailed.
int RunInfo(const QStringList &args)
{
    CommandLine line("info", "FILE.ksc", "Describes a chart file.",
                     {Flag("json", "Print every element of the chart as JSON.")});
    int code = ExitOk;
    if (!line.Parse(args, &code))
        return code;
    QString file;
    if (!line.OneFile("chart file", &file, &code))
        return code;
    OpenedChart chart(line.Language());
    if (!chart.Open(file))
        return ExitFailed;
    if (line.IsSet("json")) {
        const QByteArray text = QJsonDocument(ChartToJson(chart.doc, chart.details.Version))
                                    .toJson(QJsonDocument::Indented);
        // Written by its length, byte for byte; the indented form already ends with a line break,
        // so none is added.
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    } else {
        printSummary(file, chart);
    }
    return ExitOk;
}

// One OpenedChart serves both halves: the document and the env that SaveChart gets belong to the
// object that read the input.
int RunConvert(const QStringList &args)
{
    CommandLine line("convert", "IN.ksc OUT.ksc",
                     "Reads a chart of any version and writes it in the current one.", {});
    int code = ExitOk;
    if (!line.Parse(args, &code))
        return code;
    const QStringList files = line.Positional();
    // Exactly two names, the input first: with one or three the command ends with ExitUsage before
    // it touches a file.
    if (files.size() != 2)
        return line.Wrong(QStringLiteral("an input and an output chart file are required"));
    OpenedChart chart(line.Language());
    if (!chart.Open(files[0]))
        return ExitFailed;
    // Reached only once the input has opened, so an unreadable input leaves an existing output
    // file as it was.
    if (!SaveChart(files[1], chart.doc, chart.env))
        return ExitFailed;
    return ExitOk;
}

} // namespace kinsheet::cli
