// chart: builds a chart from a family file or a GEDCOM file without the window, with the saved
// chart options unless the arguments say otherwise, and saves it (and a picture of it).
#include "cli_chart_commands.h"
#include "cli_family_session.h"

#include "charts/descendant_builder.h"
#include "document/chart_document.h"
#include "document/chart_file.h"
#include "document/chart_stream.h"
#include "document/selection.h"
#include "document/text_layout.h"
#include "familydata/linked_text.h"

#include <QFileInfo>

namespace kinsheet::cli {

int RunChart(const QStringList &args)
{
    static const char kUsage[] = "kinsheet-cli chart --kind descendant --root IDIR [--generations N] "
                                 "[--align left|centre] [--boxed] [--no-group] [--no-join] [--no-events] "
                                 "[--pictures] [--private] SOURCE -o OUT.ksc [--png OUT.png]";
    auto usage = [&] {
        PrintError(QStringLiteral("chart: %1").arg(QLatin1String(kUsage)));
        return int(ExitUsage);
    };
    FamilySession session;
    const Options &saved = session.SavedOptions();
    const ChartOptions &chartOptions = saved.Chart;
    QString kind = QStringLiteral("descendant"), source, output, png;
    qint64 root = -1;
    DescendantOptions options = DescendantOptionsFrom(chartOptions);
    BlockStyle style = BlockStyleFromOptions(saved, session.Tables());
    const ImportOptions &visuals = saved.Import;

    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        auto next = [&](QString &into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--kind") && next(kind)) {
        } else if (a == QLatin1String("--root") && next(v)) {
            bool ok = false;
            root = v.toLongLong(&ok);
            if (!ok || root < 0)
                return usage();
        } else if (a == QLatin1String("--generations") && next(v)) {
            bool ok = false;
            options.Generations = v.toInt(&ok);
            options.AllGenerations = false;
            if (!ok || options.Generations < 0)
                return usage();
        } else if (a == QLatin1String("--align") && next(v)) {
            if (v != QLatin1String("left") && v != QLatin1String("centre"))
                return usage();
            options.Centre = v == QLatin1String("centre");
        } else if (a == QLatin1String("--boxed")) {
            style.Boxed = true;
        } else if (a == QLatin1String("--no-group")) {
            style.GroupTree = false;
        } else if (a == QLatin1String("--no-join")) {
            style.JoinLines = false;
        } else if (a == QLatin1String("--no-events")) {
            style.Events = false;
        } else if (a == QLatin1String("--pictures")) {
            style.Pictures = true;
        } else if (a == QLatin1String("--private")) {
            style.PrivateRecords = true;
        } else if (a == QLatin1String("-o") && next(output)) {
        } else if (a == QLatin1String("--png") && next(png)) {
        } else if (!a.startsWith(QLatin1Char('-')) && source.isEmpty()) {
            source = a;
        } else {
            return usage();
        }
    }
    if (source.isEmpty() || output.isEmpty() || root < 0)
        return usage();
    if (kind != QLatin1String("descendant")) {
        PrintError(QStringLiteral("chart: only descendant charts can be built so far"));
        return ExitFailed;
    }
    FamilySource *family = session.OpenSource(source);
    if (!family)
        return ExitFailed;
    if (!family->Record(u"tblIR", root)) {
        PrintError(QStringLiteral("chart: there is no person with RIN %1").arg(root));
        return ExitFailed;
    }

    ChartDocument chart;
    Selection selection;
    FontTextLayouter layouter;
    ElementContext ctx;
    ctx.selection = &selection;
    ctx.Layouter = &layouter;
    const int linkIndex = AddNewLinkDB(chart.DatabaseLinks(), QFileInfo(source).absoluteFilePath());
    chart.DatabaseLinks()[size_t(linkIndex)].Active = true;
    const LayoutUnits units = ComputeLayoutUnits(style.NamesFont, style.DetailsFont, true, visuals.LinkLength,
                                                 false, 10, 10);
    BlockToolkit kit(chart, ctx, units, style);
    kit.SetTextSource(family, &session.Settings(), linkIndex);
    TerminalBusyMonitor busy;
    DescendantBuilder builder(kit, *family, session.Settings(), style, units, options, &busy,
                              &session.Presenter(), session.Tables());
    {
        BusyScope scope(busy, 1000, QStringLiteral("Building chart"), true);
        std::unique_ptr<TBranchGroup> tree = builder.Build(root);
        if (tree) {
            CompactBranches(*tree, units, options.Centre);
            PlaceTree(*tree, 30, 100, units, false);
            kit.EmitBranch(std::move(tree));
        }
    }
    ChartEnvironment env;
    env.ctx = &ctx;
    env.presenter = &session.Presenter();
    env.tables = &session.Tables();
    QString error;
    if (!SaveChart(output, chart, env, &error)) {
        PrintError(QStringLiteral("chart: could not write %1: %2").arg(output, error));
        return ExitFailed;
    }
    std::printf("%d persons, %d families, %d generations, %d elements\n", kit.PersonsCounted(),
                builder.Families(), builder.LargestDepth() + 1, int(chart.Elements().size()));
    if (!png.isEmpty())
        return RunRender({output, QStringLiteral("--png"), png});
    return ExitOk;
}

} // namespace kinsheet::cli
