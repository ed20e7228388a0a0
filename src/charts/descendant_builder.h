// The descendant chart: a person, each marriage with its spouse, the children of every
// marriage, their marriages and children, down to the generation limit, laid out vertically.
#pragma once

#include "block_toolkit.h"

#include <memory>

namespace kinsheet {

class BusyMonitor;
class MessagePresenter;
class MessageTables;

struct DescendantOptions
{
    bool AllGenerations = true;
    int Generations = 0; // the limit when not all generations
    bool MarriageDetails = true;
    bool ConnectMarriages = true; // a bar joins a person's several marriages
    bool Centre = true; // parents over the middle of their children; else over the first
};

struct ChartOptions;
DescendantOptions DescendantOptionsFrom(const ChartOptions &options);

class DescendantBuilder
{
public:
    DescendantBuilder(BlockToolkit &kit, FamilySource &source, const TemplateSettings &templates,
                      const BlockStyle &style, const LayoutUnits &units, const DescendantOptions &options,
                      BusyMonitor *busy, MessagePresenter *presenter, const MessageTables &tables);

    // The branch tree of the person's descendants; null when the build was aborted at once.
    std::unique_ptr<TBranchGroup> Build(qint64 root);

    int PersonNodes() const { return m_personNodes; }
    int Duplicates() const { return m_duplicates; }
    int Families() const { return m_families; }
    int LargestDepth() const { return m_largestDepth; }

private:
    TBranchGroup *personNode(qint64 person, TBranchGroup *parent, qint32 x, qint32 y, TChartLine *incoming,
                             bool root, qint32 &right, std::unique_ptr<TBranchGroup> *rootOut);
    TBranchGroup *familyNode(qint64 marriage, bool personFemale, TChartGroup *shared, TBranchGroup *sharedBranch,
                             qint32 x, qint32 y, qint32 boxTop, TBranchGroup *parent, qint32 &right);
    qint32 snapRight(qint32 right) const;
    bool orderFault(const std::vector<OrderedId> &rows, size_t i, int what, qint64 owner);
    std::unique_ptr<TChartGroup> newBlock();

    BlockToolkit &m_kit;
    FamilySource &m_source;
    const TemplateSettings &m_templates;
    BlockStyle m_style;
    LayoutUnits m_units;
    DescendantOptions m_options;
    BusyMonitor *m_busy;
    MessagePresenter *m_presenter;
    const MessageTables &m_tables;
    int m_depth = 0, m_largestDepth = 0;
    int m_personNodes = 0, m_duplicates = 0, m_families = 0, m_branches = 0;
    bool m_aborted = false, m_tooBigShown = false;
};

} // namespace kinsheet
