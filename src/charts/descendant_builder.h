// The descendant chart: a person, each marriage with its spouse, the children of every
// marriage, their marriages and children, down to the generation limit; generations follow
// each other downward, or to the right.
#pragma once

#include "tree_builder.h"

#include <functional>

namespace kinsheet {

class DescendantBuilder : public TreeBuilder
{
public:
    DescendantBuilder(BlockToolkit &kit, FamilySource &source, const TemplateSettings &templates,
                      const BlockStyle &style, const LayoutUnits &units, const TreeOptions &options,
                      BusyMonitor *busy, MessagePresenter *presenter, const MessageTables &tables)
        : TreeBuilder(kit, source, templates, style, units, options, busy, presenter, tables)
    {
    }

    // The branch tree of the person's descendants; null when the build was aborted at once.
    std::unique_ptr<TBranchGroup> Build(qint64 root);

private:
    // A person at (x, y) with the person's marriages; reports the right edge (vertical) or the
    // bottom (horizontal) of the subtree.
    TBranchGroup *personNode(qint64 person, TBranchGroup *parent, qint32 x, qint32 y, TChartLine *incoming,
                             bool root, qint32 &edge, std::unique_ptr<TBranchGroup> *rootOut);
    TBranchGroup *personNodeV(qint64 person, TBranchGroup *parent, qint32 x, qint32 y, TChartLine *incoming,
                              bool root, qint32 &right, std::unique_ptr<TBranchGroup> *rootOut);
    TBranchGroup *personNodeH(qint64 person, TBranchGroup *parent, qint32 x, qint32 y, TChartLine *incoming,
                              bool root, qint32 &bottom, std::unique_ptr<TBranchGroup> *rootOut);
    // A marriage with its spouse and children, in the person's block (single marriage) or its own.
    TBranchGroup *familyNodeV(qint64 marriage, bool personFemale, TChartGroup *shared, TBranchGroup *sharedBranch,
                              qint32 x, qint32 y, qint32 boxTop, TBranchGroup *parent, qint32 &right);
    TBranchGroup *familyNodeH(qint64 marriage, bool personFemale, TChartGroup *shared, TBranchGroup *sharedBranch,
                              qint32 x, qint32 y, qint32 boxLeft, bool incoming, TBranchGroup *parent,
                              qint32 &bottom);
    // The marriage's text and events, downward at x.
    void marriageTexts(TChartGroup &g, qint64 marriage, qint32 x, qint32 &y, qint32 &right);
    // Places the rows side by side (stacked) from start: place gives a row's branch and the edge
    // its subtree reaches; the next row starts I beyond it. Stops at an Order fault.
    TBranchGroup *placeRows(const std::vector<OrderedId> &rows, int what, qint64 owner, TBranchGroup &into,
                            qint32 start, qint32 &edge, bool children,
                            const std::function<TBranchGroup *(qint64 id, qint32 at, qint32 &edge)> &place);
    bool orderFault(const std::vector<OrderedId> &rows, size_t i, int what, qint64 owner);
};

} // namespace kinsheet
