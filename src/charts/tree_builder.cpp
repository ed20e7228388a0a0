/*
 * Supplies the steps that tree chart builders share while they recurse from person to person. A
 * finished block passes through personBranch, which counts it, lets the user abort, and hands it
 * to makeBranch to be owned by the tree. The loop and depth checks read m_line and m_depth, which
 * must describe the node being built at the time of the call. Counters and the "already shown"
 * flags last as long as the builder.
 */
#include "tree_builder.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "document/chart_document.h"
#include "document/chart_line.h"
#include "familydata/field_template.h"
#include "settings/options.h"

#include <algorithm>

namespace kinsheet {

namespace {

constexpr int kDuplicateUi = 115;
constexpr int kTooBigSlot = 9;
// Deeper than this a branch is left out, so that the call stack holds.
constexpr int kMaxDepth = 1000;

} // namespace

// A negative limit becomes 0, and with AllGenerations off deeper() is then false even at depth 0.
TreeOptions TreeOptionsFrom(const ChartOptions &options)
{
    TreeOptions t;
    t.AllGenerations = options.AllGenerations;
    t.Generations = std::max(options.Generations, 0);
    t.MarriageDetails = options.MarriageDetails;
    t.ConnectMarriages = options.MarriageLine;
    t.Centre = options.Centre;
    return t;
}

// The kit, source, templates and tables are kept by reference and must outlive the builder; style,
// units and options are copied. busy and presenter may be null, which means no abort and no
// messages.
TreeBuilder::TreeBuilder(BlockToolkit &kit, FamilySource &source, const TemplateSettings &templates,
                         const BlockStyle &style, const LayoutUnits &units, const TreeOptions &options,
                         BusyMonitor *busy, MessagePresenter *presenter, const MessageTables &tables)
    : m_kit(kit), m_source(source), m_templates(templates), m_style(style), m_units(units), m_options(options),
      m_busy(busy), m_presenter(presenter), m_tables(tables)
{
}

std::unique_ptr<TChartGroup> TreeBuilder::newBlock()
{
    return std::make_unique<TChartGroup>(m_kit.Chart().CreateId(0));
}

// Nothing here clears m_aborted once it is set, so Aborted() still reports it after the recursion
// has unwound.
bool TreeBuilder::stepBusy()
{
    if (m_busy && !m_busy->StepBusy(m_branches)) {
        m_aborted = true;
        return false;
    }
    return true;
}

// A parent takes ownership in preference to rootOut. One of the two must be given, or the branch
// is freed on return and the returned pointer dangles.
TBranchGroup *TreeBuilder::makeBranch(std::unique_ptr<TChartGroup> block, TBranchGroup *parent,
                                      std::unique_ptr<TBranchGroup> *rootOut)
{
    ++m_branches;
    auto branch = std::make_unique<TBranchGroup>(m_kit.Chart().CreateId(0));
    TBranchGroup *made = branch.get();
    made->Vertical = m_units.Vertical;
    if (block) {
        // Block is a plain pointer to a member the branch owns; it must be read before the move
        // empties the unique_ptr.
        made->Block = block.get();
        made->AddMember(std::move(block));
    }
    if (parent)
        parent->AddMember(std::move(branch));
    else if (rootOut)
        *rootOut = std::move(branch);
    return made;
}

// On abort the node has already been counted and the block dies with the parameter, so pointers
// into the block must not be used after a null result.
TBranchGroup *TreeBuilder::personBranch(std::unique_ptr<TChartGroup> block, TBranchGroup *parent,
                                        std::unique_ptr<TBranchGroup> *rootOut)
{
    ++m_personNodes;
    if (!stepBusy())
        return nullptr;
    return makeBranch(std::move(block), parent, rootOut);
}

// Only the coordinate on the generation axis moves, which keeps the line straight along it. In a
// vertical chart an incoming end at (50, 80) with to = (60, 120) becomes (50, 120).
void TreeBuilder::lineIn(TChartGroup &g, TChartLine *incoming, TPoint from, TPoint to, bool moveStart)
{
    if (!incoming) {
        m_kit.AddConnector(g, from, to, false);
        return;
    }
    TPoint &end = moveStart ? incoming->StartPoint : incoming->EndPoint;
    const TPoint &at = moveStart ? from : to;
    (m_units.Vertical ? end.y : end.x) = m_units.Vertical ? at.y : at.x;
    incoming->Changed(m_kit.Context());
}

void TreeBuilder::addDuplicateText(TChartGroup &g, qint32 x, qint32 &y, bool downward, qint32 &edge)
{
    ++m_duplicates;
    m_kit.AddDuplicateMark(g, x, y, downward, edge, m_tables.UiText(kDuplicateUi));
}

// Ask before the person's own OnLine is created, or the person would be found as their own repeat.
// With 1, 5, 9 on the line, 5 is a repeat and 7 is not.
bool TreeBuilder::repeatsOnLine(qint64 person)
{
    if (std::find(m_line.begin(), m_line.end(), person) == m_line.end())
        return false;
    if (!m_loopShown && m_presenter) {
        const FamilyRecord r = m_source.Record(u"tblIR", person);
        const QString name = QStringLiteral("%1 %2").arg(r.Text(u"GivenName"), r.Text(u"Surname")).trimmed();
        m_presenter->ShowHelpMessage(
            QStringLiteral("The family data holds a loop: %1 (RIN %2) is their own ancestor.")
                .arg(name.isEmpty() ? QStringLiteral("a person") : name)
                .arg(person),
            QStringLiteral("Following the line of descent further would repeat the same people "
                           "without end, so the chart shows \"%1\" where the person comes round "
                           "again.")
                .arg(m_tables.UiText(kDuplicateUi)),
            QStringLiteral("Check the parents and children of this person in the family file."), 0,
            BtnOk, MsgWarning);
    }
    // Set even without a presenter; the result stays true for every repeat, only the message is
    // limited to one.
    m_loopShown = true;
    return true;
}

// At depth 999 one more generation is allowed; at 1000 it is refused, on every call, though the
// message appears once.
bool TreeBuilder::tooDeep()
{
    if (m_depth + 1 <= kMaxDepth)
        return false;
    if (!m_tooBigShown && m_presenter)
        ShowMessageSlot(*m_presenter, m_tables, kTooBigSlot, {}, {}, BtnOk, MsgWarning);
    m_tooBigShown = true;
    return true;
}

// If 23 snaps back to 20 on a grid of 10, one step is added and 30 is returned, so the next
// sibling cannot overlap the edge. An edge already on the grid stays put.
qint32 TreeBuilder::snapForward(qint32 edge, bool xAxis) const
{
    if (xAxis) {
        const qint32 snapped = SnapToGrid(m_units, {edge, 0}).x;
        return snapped < edge ? snapped + m_units.GridX : snapped;
    }
    const qint32 snapped = SnapToGrid(m_units, {0, edge}).y;
    return snapped < edge ? snapped + m_units.GridY : snapped;
}

} // namespace kinsheet
