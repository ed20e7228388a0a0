#include "chart_build.h"

#include "ancestral_builder.h"
#include "descendant_builder.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "document/chart_document.h"
#include "document/selection.h"
#include "familydata/linked_text.h"
#include "settings/options.h"

#include <QFileInfo>
#include <QLocale>

namespace kinsheet {

namespace {

constexpr int kKindNameUi = 46; // 46-48
constexpr int kFromUi = 45;
constexpr int kArrangingUi = 99;
constexpr int kImportActionUi = 80;
constexpr int kGridQuestionUi = 116;
constexpr int kGridOptionUi = 117;
constexpr int kSourceFileUi = 110; // 110-114: the statistics labels

} // namespace

QString ChartKindName(ChartKind kind, const MessageTables &tables)
{
    return tables.UiText(kKindNameUi + std::clamp(int(kind), 0, 2));
}

QString ChartFromText(ChartKind kind, const QString &familyFile, const MessageTables &tables)
{
    return FormatMessage(tables.UiText(kFromUi), {ChartKindName(kind, tables), familyFile});
}

ChartBuildRequest ChartBuildRequestFrom(const Options &options, const MessageTables &tables, ChartKind kind,
                                        qint64 root, const QString &familyFile)
{
    ChartBuildRequest r;
    r.Kind = kind;
    r.Root = root;
    r.FamilyFile = familyFile;
    r.Vertical = options.Chart.Vertical;
    r.Tree = TreeOptionsFrom(options.Chart);
    r.ExtraWidth = options.Chart.ColumnWidth;
    r.Statistics = options.Chart.Statistics;
    r.StatisticsLines = options.Import.StatisticsLines;
    r.Style = BlockStyleFromOptions(options, tables);
    r.Style.Descendant = kind != ChartKind::Ancestral;
    r.LinkLength = options.Import.LinkLength;
    r.GridOn = options.Prefs.GridOn;
    r.QueryGrid = options.Prefs.AdjustGrid;
    return r;
}

ChartBuildResult BuildChart(ChartDocument &chart, ElementContext &ctx, FamilySource &source,
                            const TemplateSettings &templates, const MessageTables &tables,
                            const ChartBuildRequest &request, BusyMonitor *busy, MessagePresenter *presenter,
                            GridQuestion *grid)
{
    ChartBuildResult result;
    BlockStyle style = request.Style;
    style.Descendant = request.Kind != ChartKind::Ancestral;
    const bool gridOn = request.GridOn;
    LayoutUnits units = ComputeLayoutUnits(style.NamesFont, style.DetailsFont, request.Vertical, request.LinkLength,
                                           false, chart.Settings.GridX, chart.Settings.GridY);

    // The grid's vertical spacing follows the text rows, if the user agrees.
    if (gridOn && units.R != chart.Settings.GridY) {
        int answer = ResultYes;
        if (request.QueryGrid && grid) {
            bool dontAsk = false;
            answer = grid->AskGridSpacing(tables.UiText(kGridQuestionUi), tables.UiText(kGridOptionUi), dontAsk);
            result.StopAskingGrid = dontAsk;
        }
        if (answer == ResultCancel) {
            result.GridY = chart.Settings.GridY;
            return result;
        }
        if (answer == ResultYes)
            chart.Settings.GridY = std::clamp(units.R, 1, 999);
    }
    result.GridY = chart.Settings.GridY;
    units = ComputeLayoutUnits(style.NamesFont, style.DetailsFont, request.Vertical, request.LinkLength, gridOn,
                               chart.Settings.GridX, chart.Settings.GridY);
    const qint32 x0 = units.GridOn ? units.GridX : 30;
    const qint32 y0 = units.GridOn ? 6 * units.GridY : 100;

    const QString fromText = ChartFromText(request.Kind, QFileInfo(request.FamilyFile).fileName(), tables);
    chart.TakeSnapshot(tables, kImportActionUi, fromText);
    if (ctx.selection)
        ctx.selection->DeselectAll();
    const int linkIndex = AddNewLinkDB(chart.DatabaseLinks(), request.FamilyFile);
    chart.DatabaseLinks()[size_t(linkIndex)].Active = true;

    NullBusyMonitor noProgress;
    BusyScope scope(busy ? *busy : noProgress, request.ProgressMaximum,
                    FormatMessage(tables.UiText(kArrangingUi), {ChartKindName(request.Kind, tables)}), true);
    BlockToolkit kit(chart, ctx, units, style);
    kit.SetTextSource(&source, &templates, linkIndex);

    std::unique_ptr<TBranchGroup> tree;
    auto run = [&](TreeBuilder &builder, auto build) {
        tree = build();
        result.Families = builder.Families();
        result.Generations = builder.LargestDepth() + 1;
        result.Duplicates = builder.Duplicates();
        result.PersonNodes = builder.PersonNodes();
        result.Aborted = builder.Aborted();
    };
    if (request.Kind == ChartKind::Ancestral) {
        AncestralBuilder builder(kit, source, templates, style, units, request.Tree, busy, presenter, tables);
        run(builder, [&] { return builder.Build(request.Root); });
    } else {
        DescendantBuilder builder(kit, source, templates, style, units, request.Tree, busy, presenter, tables);
        run(builder, [&] { return builder.Build(request.Root); });
    }
    result.Persons = kit.PersonsCounted();
    if (tree) {
        CompactBranches(*tree, units, request.Tree.Centre);
        PlaceTree(*tree, x0, y0, units, style.Alignment != 0);
        if (request.Statistics) {
            StatisticsFigures figures;
            figures.Lines = request.StatisticsLines;
            figures.SourceFile = QFileInfo(request.FamilyFile).fileName();
            figures.Date = QLocale::system().toString(request.Today, QLocale::ShortFormat);
            figures.People = result.Persons;
            figures.Families = result.Families;
            figures.Generations = result.Generations;
            figures.SourceLabel = tables.UiText(kSourceFileUi);
            figures.DateLabel = tables.UiText(kSourceFileUi + 1);
            figures.PeopleLabel = tables.UiText(kSourceFileUi + 2);
            figures.FamiliesLabel = tables.UiText(kSourceFileUi + 3);
            figures.GenerationsLabel = tables.UiText(kSourceFileUi + 4);
            tree->RecalcBounds();
            kit.AddStatisticsBox(x0, SaturatingAdd(SaturatingAdd(tree->Top, tree->Height), y0), figures);
        }
        kit.EmitBranch(std::move(tree));
    }
    result.Built = true;
    return result;
}

} // namespace kinsheet
