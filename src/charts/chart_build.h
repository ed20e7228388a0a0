// One chart build from start to finish: the undo step, the grid question, the layout units and
// the start point, the builder of the chart's kind with its progress, then compaction,
// placement, the statistics box and the emission of the tree into the chart.
#pragma once

#include "tree_builder.h"

#include <QDate>
#include <QStringList>

namespace kinsheet {

class ChartDocument;
struct ElementContext;
struct Options;

enum class ChartKind { Descendant = 0, Ancestral = 1, Wheel = 2 };

// "descendant tree", "ancestral tree", "wheel chart".
QString ChartKindName(ChartKind kind, const MessageTables &tables);
// "%s from %s" with the kind's name and the family file's name: the text of the previous-import
// command and of the chart options dialog's caption after "Import ".
QString ChartFromText(ChartKind kind, const QString &familyFile, const MessageTables &tables);

// The previous-import command as the window shows it: enabled with "%s from %s" once a chart was
// started from a family file, otherwise disabled as "(Previous import)".
struct PreviousImport
{
    bool Enabled = false;
    ChartKind Kind = ChartKind::Descendant;
    QString Caption; // the menu item: the text with a capital first letter
    QString Hint; // the tool button: "Import " and the text
    QString FamilyFile; // as given, so that another language can make the texts again
};
// The command after a chart of the kind was started from the file (none: no file).
PreviousImport SetPrevImport(const QString &familyFile, ChartKind kind, const MessageTables &tables);

// The question whether the grid's vertical spacing should match the fonts. The window asks it
// with its option box; the command line and tests answer it themselves.
class GridQuestion
{
public:
    virtual ~GridQuestion() = default;
    // ResultYes, ResultNo or ResultCancel; dontAskAgain is set when the box was ticked.
    virtual int AskGridSpacing(const QString &question, const QString &option, bool &dontAskAgain) = 0;
};

struct ChartBuildRequest
{
    ChartKind Kind = ChartKind::Descendant;
    qint64 Root = 0;
    QString FamilyFile; // the file the texts link to
    bool Vertical = true;
    TreeOptions Tree;
    qint32 ExtraWidth = 0; // wheel charts: added to every ring
    bool Statistics = true;
    QStringList StatisticsLines;
    BlockStyle Style;
    int LinkLength = 1;
    bool GridOn = false; // snap to grid
    bool QueryGrid = true; // ask before matching the grid to the fonts
    int ProgressMaximum = 0;
    QDate Today = QDate::currentDate();
};

// A request from the saved options: the chart options, the import visuals and the grid.
ChartBuildRequest ChartBuildRequestFrom(const Options &options, const MessageTables &tables, ChartKind kind,
                                        qint64 root, const QString &familyFile);

struct ChartBuildResult
{
    bool Built = false; // false when cancelled at the grid question
    bool Aborted = false; // stopped from the progress display; what was made is kept
    // Stopped once the tree was made, while it was arranged and put into the chart: the chart
    // was taken back to its state before the build.
    bool RolledBack = false;
    // An allocation failed: the build was stopped, the message shown, and the chart taken back
    // to its state before the build (when the build had its undo step).
    bool OutOfMemory = false;
    int Persons = 0, Families = 0, Generations = 0, Duplicates = 0, PersonNodes = 0;
    bool StopAskingGrid = false; // the box of the grid question was ticked
    bool GridSwitchedOff = false; // wheel charts switch snapping off
    qint32 GridY = 0; // the chart's vertical grid spacing afterwards
};

// Builds the chart of the request into the chart document, selected; the chart's grid spacing
// may change (see the result). The presenter shows the Order and too-big messages.
ChartBuildResult BuildChart(ChartDocument &chart, ElementContext &ctx, FamilySource &source,
                            const TemplateSettings &templates, const MessageTables &tables,
                            const ChartBuildRequest &request, BusyMonitor *busy, MessagePresenter *presenter,
                            GridQuestion *grid);

} // namespace kinsheet
