// svg and emf: a chart's elements (all of them, or the top-level ones named by Id) exported as the
// Metafile command exports a selection.
#include "cli_chart_commands.h"
#include "cli_command_line.h"
#include "cli_open_chart.h"

#include "base/message_tables.h"
#include "document/chart_file.h"
#include "document/selection.h"
#include "document/text_layout.h"
#include "output/metafile_export.h"
#include "terminal_io.h"

#include <QSet>

namespace kinsheet::cli {

namespace {

// Writes a chart's elements as one picture, SVG or EMF. RunSvg and RunEmf differ only in the
// format they pass to runPictureExport, which reads the arguments, opens the chart, gathers the
// elements and calls the matching exporter. The arguments are checked before the chart is opened,
// and each Id asked for must be found before an exporter runs, so a wrong Id writes no picture.
enum class PictureFormat { Svg, Emf };

// Blanks around an Id are allowed and repeats fall together: "3, 7,3" gives 3 and 7. An empty part
// is not a number, so "3," fails; ids may then already hold the earlier parts.
bool parseIds(const QString &text, QSet<qint32> &ids)
{
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const qint32 id = part.trimmed().toInt(&ok);
        if (!ok)
            return false;
        ids.insert(id);
    }
    return !ids.isEmpty();
}

int runPictureExport(const QStringList &args, PictureFormat format)
{
    const QString name
        = format == PictureFormat::Svg ? QStringLiteral("svg") : QStringLiteral("emf");
    CommandLine line(format == PictureFormat::Svg ? "svg" : "emf",
                     format == PictureFormat::Svg ? "IN.ksc OUT.svg" : "IN.ksc OUT.emf",
                     format == PictureFormat::Svg
                         ? "Exports the chart (or the top-level elements named) as SVG."
                         : "Exports the chart (or the top-level elements named) as an enhanced "
                           "metafile.",
                     {Valued("ids", "ID,...", "Only the top-level elements of these Ids.")});
    int code = ExitOk;
    if (!line.Parse(args, &code))
        return code;
    QSet<qint32> ids;
    // An empty set means every element further down. parseIds never succeeds with an empty set, so
    // a bad --ids cannot turn into an export of the whole chart.
    if (line.IsSet("ids") && !parseIds(line.Value("ids"), ids))
        return line.Wrong(QStringLiteral("--ids takes element Ids separated by commas"));
    const QStringList files = line.Positional();
    if (files.size() != 2)
        return line.Wrong(QStringLiteral("an input chart and an output file are required"));
    OpenedChart chart(line.Language());
    if (!chart.Open(files[0]))
        return ExitFailed;
    ChartDocument &doc = chart.doc;

    // Chart files keep no selection: the picture takes every element, or the ones asked for.
    std::vector<TChartElement *> chosen;
    // Starts as all the Ids asked for, and each one found is crossed off. With 3 and 7 asked for
    // and only 3 in the chart, 7 is left and reported. Without --ids it is empty from the start,
    // so the check below passes.
    QSet<qint32> missing = ids;
    // The elements are gathered in the order of the document, not in the order of the --ids list.
    for (const auto &e : doc.Elements()) {
        if (ids.isEmpty() || ids.contains(e->Id)) {
            // These are plain pointers to elements the document owns, so chart must stay alive
            // until the export returns.
            chosen.push_back(e.get());
            missing.remove(e->Id);
        }
    }
    if (!missing.isEmpty()) {
        // A QSet has no fixed order; sorting makes the message the same on each run.
        QList<qint32> sorted(missing.begin(), missing.end());
        std::sort(sorted.begin(), sorted.end());
        QStringList names;
        for (qint32 id : sorted)
            names << QString::number(id);
        PrintError(QStringLiteral("%1: no top-level element has the Id %2")
                       .arg(name, names.join(QStringLiteral(", "))));
        return ExitFailed;
    }
    const bool ok = format == PictureFormat::Svg
        ? ExportSelectionSvg(chosen, files[1], &chart.busy, &chart.presenter, chart.tables)
        : ExportSelectionMetafile(chosen, files[1], &chart.busy, &chart.presenter, chart.tables);
    return ok ? ExitOk : ExitFailed;
}

} // namespace

int RunSvg(const QStringList &args)
{
    return runPictureExport(args, PictureFormat::Svg);
}

int RunEmf(const QStringList &args)
{
    return runPictureExport(args, PictureFormat::Emf);
}

} // namespace kinsheet::cli
