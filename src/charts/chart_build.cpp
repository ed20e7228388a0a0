/*
 * Runs a chart import in a fixed order. The text rows settle the grid spacing, the undo step is
 * taken, and after that the file link and the tree go in. A builder chosen by kind makes the tree,
 * its counts are read, and FinishTree arranges the tree and passes it to the toolkit for emission.
 * A stop during that last stage and a failed allocation fall back on the undo step, whereas a stop
 * during the walk keeps what was made. The small functions at the top make the command texts and
 * fill a request from the options.
 */
#include "chart_build.h"

#include "base/undo_words.h"

#include "ancestral_builder.h"
#include "build_progress.h"
#include "descendant_builder.h"
#include "wheel_builder.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "base/short_date.h"
#include "document/chart_document.h"
#include "document/selection.h"
#include "familydata/linked_text.h"
#include "settings/options.h"

#include <QFileInfo>

namespace kinsheet {

namespace {

constexpr int kKindNameUi = 46; // 46-48
constexpr int kFromUi = 45;
constexpr int kImportUi = 49;
constexpr int kPreviousImportUi = 144;
constexpr int kArrangingUi = 99;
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

PreviousImport SetPrevImport(const QString &familyFile, ChartKind kind, const MessageTables &tables)
{
    PreviousImport p;
    p.Kind = kind;
    p.FamilyFile = familyFile;
    if (familyFile.isEmpty()) {
        p.Caption = p.Hint = tables.UiText(kPreviousImportUi);
        return p;
    }
    const QString text = ChartFromText(kind, QFileInfo(familyFile).fileName(), tables);
    p.Enabled = true;
    p.Hint = tables.UiText(kImportUi) + text;
    // The hint above takes the text as it stands; the capital is for the caption. The empty check
    // is needed because front() may not be called on an empty string.
    p.Caption = text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
    return p;
}

// ProgressMaximum and Today keep their defaults here. Unless the caller sets the first,
// BuildProgress takes the 0 as a guess of 1, and the bar stands still during the walk.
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
    r.LinkLength = options.Import.LinkLength;
    r.GridOn = options.Prefs.GridOn;
    r.QueryGrid = options.Prefs.AdjustGrid;
    return r;
}

namespace {

// Reads the counts out of result, so TakeCounts and the assignment of Persons must come before the
// call.
StatisticsFigures FiguresOf(const ChartBuildRequest &request, const ChartBuildResult &result,
                            const MessageTables &tables)
{
    StatisticsFigures figures;
    figures.Lines = request.StatisticsLines;
    figures.SourceFile = QFileInfo(request.FamilyFile).fileName();
    figures.Date = ShortDate(request.Today);
    figures.People = result.Persons;
    figures.Families = result.Families;
    figures.Generations = result.Generations;
    figures.SourceLabel = tables.UiText(kSourceFileUi);
    figures.DateLabel = tables.UiText(kSourceFileUi + 1);
    figures.PeopleLabel = tables.UiText(kSourceFileUi + 2);
    figures.FamiliesLabel = tables.UiText(kSourceFileUi + 3);
    figures.GenerationsLabel = tables.UiText(kSourceFileUi + 4);
    return figures;
}

void TakeCounts(const TreeBuilder &builder, ChartBuildResult &result, int &branches)
{
    branches = builder.Branches();
    result.Families = builder.Families();
    // The depth counts from 0, so a largest depth of 3 means four generations.
    result.Generations = builder.LargestDepth() + 1;
    result.Duplicates = builder.Duplicates();
    result.PersonNodes = builder.PersonNodes();
    result.Aborted = builder.Aborted();
}

// Where the finished tree goes.
struct TreePlace
{
    LayoutUnits units;
    qint32 x0 = 0, y0 = 0;
    bool keepGridPhase = false;
};

// Compaction, placement, the statistics box and the emission. False when the user stopped it;
// it is stoppable only when the chart can be taken back to its state before the build (the
// build has its undo step).
bool FinishTree(ChartDocument &chart, BlockToolkit &kit, std::unique_ptr<TBranchGroup> tree,
                int branches, BuildProgress &progress, const TreePlace &place,
                const ChartBuildRequest &request, const StatisticsFigures &figures)
{
    const bool wheel = request.Kind == ChartKind::Wheel;
    // Compaction and emission visit each node once; placement counts as one node more.
    progress.BeginFinishing(branches + 1, wheel ? 1 : 2);
    const bool canTakeBack = chart.History().UndoLevels() > 0 && chart.History().Current() > 0;
    // Without an undo step a refusal is overruled and the tree goes in completely, because a
    // half-emitted tree could not be taken back. FinishStep stands first in the condition so that
    // the bar advances in either case.
    const std::function<bool()> step
        = [&progress, canTakeBack] { return progress.FinishStep() || !canTakeBack; };
    if (!wheel) {
        if (!CompactBranches(*tree, place.units, request.Tree.Centre, step))
            return false;
        PlaceTree(*tree, place.x0, place.y0, place.units, place.keepGridPhase);
        if (!step())
            return false;
    }
    // The statistics box is placed from Top and Height, which must therefore match the members
    // after compaction and placement.
    tree->RecalcBounds();
    if (request.Statistics) {
        const qint32 bottom = SaturatingAdd(tree->Top, tree->Height);
        // A wheel's box starts at its bottom edge, a tree's y0 further down: with a bottom of 700
        // and y0 of 100, at 800. The additions saturate so that a huge tree cannot wrap round to a
        // negative position.
        kit.AddStatisticsBox(wheel ? 50 : place.x0,
                             wheel ? bottom : SaturatingAdd(bottom, place.y0), figures);
    }
    return kit.EmitBranch(std::move(tree), step);
}

// snapshotTaken is a reference and not part of the result because BuildChart needs it when an
// exception leaves this function without a result.
ChartBuildResult buildChart(ChartDocument &chart, ElementContext &ctx, FamilySource &source,
                            const TemplateSettings &templates, const MessageTables &tables,
                            const ChartBuildRequest &request, BusyMonitor *busy,
                            MessagePresenter *presenter, GridQuestion *grid, bool &snapshotTaken)
{
    ChartBuildResult result;
    BlockStyle style = request.Style;
    // Bars are joined the other way round in ancestral charts; the kind decides, not the caller.
    style.Descendant = request.Kind != ChartKind::Ancestral;
    const bool wheel = request.Kind == ChartKind::Wheel;
    // Joining lines is not offered for wheels: their spokes stay in the rings group, drawn over
    // the circles, instead of becoming loose lines behind them.
    if (wheel)
        style.JoinLines = false;
    // A wheel is never snapped: snapping is switched off as the user would switch it off.
    const bool gridOn = request.GridOn && !wheel;
    result.GridSwitchedOff = request.GridOn && wheel;
    // Measured with the grid off on purpose: with it on, R would be the grid's own vertical
    // spacing and the comparison below would find no difference.
    LayoutUnits units = ComputeLayoutUnits(style.NamesFont, style.DetailsFont, request.Vertical, request.LinkLength,
                                           false, chart.Settings.GridX, chart.Settings.GridY);

    // The grid's vertical spacing follows the text rows, if the user agrees.
    if (gridOn && units.R != chart.Settings.GridY) {
        // Yes stands when nobody is asked, so with the question switched off or no GridQuestion
        // given the spacing is matched silently.
        int answer = ResultYes;
        if (request.QueryGrid && grid) {
            bool dontAsk = false;
            answer = grid->AskGridSpacing(tables.UiText(kGridQuestionUi), tables.UiText(kGridOptionUi), dontAsk);
            result.StopAskingGrid = dontAsk;
        }
        // Cancel leaves before the undo step and before any change to the chart, with Built still
        // false.
        if (answer == ResultCancel) {
            result.GridY = chart.Settings.GridY;
            return result;
        }
        if (answer == ResultYes)
            chart.Settings.GridY = std::clamp(units.R, 1, 999);
    }
    result.GridY = chart.Settings.GridY;
    // Computed again now that the spacing is settled. With rows of 15 and a spacing of 10, Yes
    // makes both the spacing and R 15, while No keeps the spacing and R becomes 10.
    units = wheel ? WheelUnits(style.NamesFont, style.DetailsFont)
                  : ComputeLayoutUnits(style.NamesFont, style.DetailsFont, request.Vertical, request.LinkLength, gridOn,
                                       chart.Settings.GridX, chart.Settings.GridY);
    // On the grid the tree starts one column in and six rows down, at 10 and 60 with a spacing of
    // 10 each way.
    const qint32 x0 = units.GridOn ? units.GridX : 30;
    const qint32 y0 = units.GridOn ? 6 * units.GridY : 100;

    const QString fromText = ChartFromText(request.Kind, QFileInfo(request.FamilyFile).fileName(), tables);
    // The step has to record the chart before the link and the elements go in, or Undo would bring
    // back a state that already holds them.
    chart.TakeSnapshot(tables, UndoImport, fromText);
    snapshotTaken = chart.History().UndoLevels() > 0 && chart.History().Current() > 0;
    if (ctx.selection)
        ctx.selection->DeselectAll();
    const int linkIndex = AddNewLinkDB(chart.DatabaseLinks(), request.FamilyFile);
    chart.DatabaseLinks()[size_t(linkIndex)].Active = true;

    NullBusyMonitor noProgress;
    BuildProgress progress(busy, request.ProgressMaximum);
    // The display is begun here with the whole length of the bar. The builders get progress
    // instead, whose begin and end do nothing, so they cannot restart it. noProgress is declared
    // first so that it outlives scope.
    BusyScope scope(
        busy ? *busy : noProgress, progress.Maximum(),
        FormatMessage(tables.UiText(kArrangingUi), {ChartKindName(request.Kind, tables)}), true);
    BlockToolkit kit(chart, ctx, units, style);
    kit.SetTextSource(&source, &templates, linkIndex);

    std::unique_ptr<TBranchGroup> tree;
    int branches = 0;
    if (wheel) {
        WheelOptions options;
        options.AllGenerations = request.Tree.AllGenerations;
        options.Generations = request.Tree.Generations;
        options.MarriageDetails = request.Tree.MarriageDetails;
        options.ExtraWidth = request.ExtraWidth;
        WheelBuilder builder(kit, source, templates, style, units, options, &progress, tables);
        tree = builder.Build(request.Root);
        TakeCounts(builder, result, branches);
    } else if (request.Kind == ChartKind::Ancestral) {
        AncestralBuilder builder(kit, source, templates, style, units, request.Tree, &progress,
                                 presenter, tables);
        tree = builder.Build(request.Root);
        TakeCounts(builder, result, branches);
    } else {
        DescendantBuilder builder(kit, source, templates, style, units, request.Tree, &progress,
                                  presenter, tables);
        tree = builder.Build(request.Root);
        TakeCounts(builder, result, branches);
    }
    result.Persons = kit.PersonsCounted();
    const TreePlace place {units, x0, y0, style.Alignment != 0};
    // After a stop in the walk FinishStep agrees to every step, so the partial tree is still
    // finished and kept, with Aborted set and RolledBack not. A null tree skips this stage.
    if (tree
        && !FinishTree(chart, kit, std::move(tree), branches, progress, place, request,
                       FiguresOf(request, result, tables))) {
        // Stopped while the tree went into the chart: the chart is as it was before the build.
        chart.Undo(ctx.selection, true);
        result.Aborted = result.RolledBack = true;
    }
    // Set after a rollback too, so a caller has to look at RolledBack to know whether the chart
    // holds the tree.
    result.Built = true;
    return result;
}

} // namespace

ChartBuildResult BuildChart(ChartDocument &chart, ElementContext &ctx, FamilySource &source,
                            const TemplateSettings &templates, const MessageTables &tables,
                            const ChartBuildRequest &request, BusyMonitor *busy,
                            MessagePresenter *presenter, GridQuestion *grid)
{
    bool snapshotTaken = false;
    try {
        return buildChart(chart, ctx, source, templates, tables, request, busy, presenter, grid,
                          snapshotTaken);
    } catch (const std::bad_alloc &) {
        // The tree under construction is gone with the stack; what reached the chart goes back
        // with the build's undo step.
        ChartBuildResult result;
        result.OutOfMemory = true;
        // Without the step of this build, Undo would take back an earlier action of the user.
        if (snapshotTaken) {
            chart.Undo(ctx.selection, true);
            result.RolledBack = true;
        }
        result.GridY = chart.Settings.GridY;
        if (presenter)
            ShowNotEnoughMemory(*presenter, tables, QStringLiteral("build the chart"));
        return result;
    }
}

} // namespace kinsheet
