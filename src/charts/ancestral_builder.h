// The ancestral chart: a person, the person's parents, their parents and so on up to the
// generation limit; generations grow upward from the root, or to the right. A couple's marriage
// is shown once, with the father (with the mother when there is no father).
#pragma once

#include "tree_builder.h"

namespace kinsheet {

class AncestralBuilder : public TreeBuilder
{
public:
    AncestralBuilder(BlockToolkit &kit, FamilySource &source, const TemplateSettings &templates,
                     const BlockStyle &style, const LayoutUnits &units, const TreeOptions &options,
                     BusyMonitor *busy, MessagePresenter *presenter, const MessageTables &tables)
        : TreeBuilder(kit, source, templates, style, units, options, busy, presenter, tables)
    {
    }

    // The branch tree of the person's ancestors; null when the build was aborted at once.
    std::unique_ptr<TBranchGroup> Build(qint64 root);

private:
    // One ancestor at (x, y): vertically its block ends at y and grows upward and the right edge
    // is reported; horizontally it starts at y and the bottom is reported.
    TBranchGroup *ancestorNode(qint64 person, qint64 marriage, TBranchGroup *parent, qint32 x, qint32 y,
                               TChartLine *incoming, bool root, qint32 &edge, std::unique_ptr<TBranchGroup> *rootOut);
    TBranchGroup *verticalNode(qint64 person, qint64 marriage, TBranchGroup *parent, qint32 x, qint32 y,
                               TChartLine *incoming, bool root, qint32 &callerRight,
                               std::unique_ptr<TBranchGroup> *rootOut);
    TBranchGroup *horizontalNode(qint64 person, qint64 marriage, TBranchGroup *parent, qint32 x, qint32 y,
                                 TChartLine *incoming, bool root, qint32 &callerBottom,
                                 std::unique_ptr<TBranchGroup> *rootOut);
    // The person's texts and the marriage's, in reading order top to bottom either way.
    void ancestorBlock(qint64 person, qint64 marriage, TChartGroup &g, TChartLine *incoming, qint32 &y,
                       qint32 &right, qint32 x);
    void personPart(qint64 person, TChartGroup &g, qint32 x, qint32 &y, bool downward, qint32 &right);
    void marriagePart(qint64 marriage, TChartGroup &g, qint32 x, qint32 &y, bool downward, qint32 &right);
    // Both parents' nodes above (beside) the person; sets the bar of the branch.
    void parentNodes(qint64 father, qint64 mother, qint64 family, TBranchGroup &bp, qint32 x, qint32 y,
                     TChartLine *line, qint32 &edge);
};

} // namespace kinsheet
