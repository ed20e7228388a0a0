// What the descendant and ancestral builders share: the chart options they obey, the build
// counters, and the small steps every node takes (a new block, its branch group, the progress
// step, the duplicate mark, a private marriage, the snapped edge it reports).
#pragma once

#include "block_toolkit.h"

#include <memory>
#include <vector>

namespace kinsheet {

class BusyMonitor;
class MessagePresenter;
class MessageTables;
struct ChartOptions;

struct TreeOptions
{
    bool AllGenerations = true;
    int Generations = 0; // the limit when not all generations
    bool MarriageDetails = true;
    bool ConnectMarriages = true; // descendant charts: a bar joins a person's several marriages
    bool Centre = true; // parents over the middle of their children; else over the first
};

TreeOptions TreeOptionsFrom(const ChartOptions &options);

class TreeBuilder
{
public:
    int PersonNodes() const { return m_personNodes; }
    int Duplicates() const { return m_duplicates; }
    int Families() const { return m_families; }
    int LargestDepth() const { return m_largestDepth; }
    bool Aborted() const { return m_aborted; }
    int Branches() const { return m_branches; } // the branch groups made

protected:
    TreeBuilder(BlockToolkit &kit, FamilySource &source, const TemplateSettings &templates, const BlockStyle &style,
                const LayoutUnits &units, const TreeOptions &options, BusyMonitor *busy,
                MessagePresenter *presenter, const MessageTables &tables);

    std::unique_ptr<TChartGroup> newBlock();
    // Whether the node may go on: false once the user asked to abort.
    bool stepBusy();
    // The node's branch group, owning its block, added to the parent (or handed out as the root).
    TBranchGroup *makeBranch(std::unique_ptr<TChartGroup> block, TBranchGroup *parent,
                             std::unique_ptr<TBranchGroup> *rootOut);
    // A person node's block becomes its branch group: counted, then null when the user asked to
    // abort (the block is freed), else the branch added to the parent.
    TBranchGroup *personBranch(std::unique_ptr<TChartGroup> block, TBranchGroup *parent,
                               std::unique_ptr<TBranchGroup> *rootOut);
    // The line into a node: the line handed down is extended to the block (its start or end
    // moved along the generation axis to the point given), or a connector from..to is added.
    void lineIn(TChartGroup &g, TChartLine *incoming, TPoint from, TPoint to, bool moveStart);
    // The red "Duplicate" text.
    void addDuplicateText(TChartGroup &g, qint32 x, qint32 &y, bool downward, qint32 &edge);
    // An edge snapped to the grid on the sibling axis, never moved back.
    qint32 snapForward(qint32 edge, bool xAxis) const;
    // True, with the too-big message the first time, when one more generation would go deeper
    // than the call stack allows.
    bool tooDeep();
    bool deeper() const { return m_options.AllGenerations || m_depth < m_options.Generations; }
    // Whether the person stands already on the line of descent being built (the family data
    // holds a loop: someone is their own ancestor). The line stops there, whatever the option
    // for duplicates says; the loop is reported once, naming the person.
    bool repeatsOnLine(qint64 person);
    // The person stands on the line while their own branch is built.
    class OnLine
    {
    public:
        OnLine(TreeBuilder &builder, qint64 person)
            : m_line(builder.m_line)
        {
            m_line.push_back(person);
        }
        ~OnLine() { m_line.pop_back(); }
        OnLine(const OnLine &) = delete;
        OnLine &operator=(const OnLine &) = delete;

    private:
        std::vector<qint64> &m_line;
    };
    void enterNode() { m_largestDepth = std::max(m_largestDepth, m_depth); }
    // The element added to the block last; null in an empty block.
    static TChartElement *LastMember(TChartGroup &g) { return g.Members.empty() ? nullptr : g.Members.back().get(); }

    BlockToolkit &m_kit;
    FamilySource &m_source;
    const TemplateSettings &m_templates;
    BlockStyle m_style;
    LayoutUnits m_units;
    TreeOptions m_options;
    BusyMonitor *m_busy;
    MessagePresenter *m_presenter;
    const MessageTables &m_tables;
    int m_depth = 0, m_largestDepth = 0;
    int m_personNodes = 0, m_duplicates = 0, m_families = 0, m_branches = 0;
    bool m_aborted = false, m_tooBigShown = false, m_loopShown = false;
    std::vector<qint64> m_line; // the persons from the root to the node being built
};

} // namespace kinsheet
