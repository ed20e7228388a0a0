/*
 * Builds a descendant chart by a recursion in which persons place their marriages and marriages
 * place their children. personNode picks the vertical or the horizontal pair of functions, which
 * follow much the same steps with the axes exchanged. placeRows walks both kinds of row and gives
 * each node a start on the sibling axis; the node reports its far edge through a reference
 * argument, and the next one starts beyond it. A single marriage shares the person's block and
 * branch, while several get their own. Positions are provisional, since compaction moves the
 * branches later.
 */
#include "descendant_builder.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "document/chart_document.h"
#include "document/chart_line.h"
#include "document/chart_text.h"
#include "familydata/field_template.h"

namespace kinsheet {

namespace {

constexpr int kOrderSlot = 60;
constexpr int kMarriagesOfUi = 202;
constexpr int kChildrenOfUi = 203;

} // namespace

// Only neighbours are compared. With orders 1, 2, 2, 3 the third row fails, and placeRows drops it
// and all after it. Without a presenter the result is the same and only the message is missing.
bool DescendantBuilder::orderFault(const std::vector<OrderedId> &rows, size_t i, int what, qint64 owner)
{
    if (i == 0 || rows[i].Order != rows[i - 1].Order)
        return false;
    if (m_presenter)
        ShowMessageSlot(*m_presenter, m_tables, kOrderSlot, {},
                        {m_tables.UiText(what) + QStringLiteral(" #") + QString::number(owner)}, BtnOk, MsgError);
    return true;
}

// The root has no parent branch to own it, so personNode hands it out through tree; the edge is
// not used afterwards.
std::unique_ptr<TBranchGroup> DescendantBuilder::Build(qint64 root)
{
    std::unique_ptr<TBranchGroup> tree;
    qint32 edge = 0;
    personNode(root, nullptr, 0, 0, nullptr, true, edge, &tree);
    return tree;
}

TBranchGroup *DescendantBuilder::personNode(qint64 person, TBranchGroup *parent, qint32 x, qint32 y,
                                            TChartLine *incoming, bool root, qint32 &edge,
                                            std::unique_ptr<TBranchGroup> *rootOut)
{
    if (m_aborted)
        return nullptr;
    enterNode();
    return m_units.Vertical ? personNodeV(person, parent, x, y, incoming, root, edge, rootOut)
                            : personNodeH(person, parent, x, y, incoming, root, edge, rootOut);
}

// running is where the next node starts on the sibling axis, and edge collects the farthest point
// reached. From a start of 0, a node that reports 120 puts the next at 140 with an indent of 20.
// Returns the last node placed, or null if there was none; the children's bar ends at its anchor.
TBranchGroup *DescendantBuilder::placeRows(const std::vector<OrderedId> &rows, int what, qint64 owner,
                                           TBranchGroup &into, qint32 start, qint32 &edge, bool children,
                                           const std::function<TBranchGroup *(qint64, qint32, qint32 &)> &place)
{
    qint32 running = start;
    TBranchGroup *last = nullptr;
    for (size_t i = 0; i < rows.size() && !m_aborted; ++i) {
        if (orderFault(rows, i, what, owner))
            break;
        if (children && tooDeep())
            continue;
        // Only children go a generation deeper; a marriage stays at the depth of its person. The
        // count is restored straight after the call, before the null check, so it is right for the
        // next sibling in either case.
        if (children)
            ++m_depth;
        qint32 rowEdge = running;
        TBranchGroup *b = place(rows[i].Id, running, rowEdge);
        if (children)
            --m_depth;
        if (!b)
            continue;
        into.LastBranch = b;
        if (!into.FirstBranch)
            into.FirstBranch = b;
        last = b;
        edge = std::max(edge, rowEdge);
        running = rowEdge + m_units.I;
    }
    return last;
}

// Falls back on the indicator when details are off and also when the details template adds
// nothing, so that the marriage still has a mark. A private record is tested for before its
// details could be written, and gets its own text.
void DescendantBuilder::marriageTexts(TChartGroup &g, qint64 marriage, qint32 x, qint32 &y, qint32 &right)
{
    const QString indicator = m_kit.TemplateText(TplMarriageIndicator, m_templates);
    const QString table = QStringLiteral("tblMR");
    if (!m_options.MarriageDetails) {
        m_kit.AddTextElement(g, x, y, true, right, m_style.MarriageFont, marriage, indicator, table);
    } else if (m_source.IsPrivateRecord(marriage, u"tblMR", m_style.PrivateRecords)) {
        m_kit.AddPrivateMarriage(g, x, y, true, right);
    } else if (!m_kit.AddTextElement(g, x, y, true, right, m_style.MarriageFont, marriage,
                                     m_kit.TemplateText(TplMarriageDetails, m_templates), table)) {
        m_kit.AddTextElement(g, x, y, true, right, m_style.MarriageFont, marriage, indicator, table);
    }
    if (m_style.Events)
        m_kit.AddEvents(g, x, y, true, right, marriage, OwnerKind::Family);
}

TBranchGroup *DescendantBuilder::personNodeV(qint64 person, TBranchGroup *parent, qint32 x, qint32 y,
                                             TChartLine *incoming, bool root, qint32 &callerRight,
                                             std::unique_ptr<TBranchGroup> *rootOut)
{
    const qint32 I = m_units.I, U = m_units.U, L = m_units.L;
    std::unique_ptr<TChartGroup> block = newBlock();
    TChartGroup &g = *block;
    qint32 boxTop;
    if (root) {
        boxTop = y - U;
    } else {
        // The link takes L and the margin inside the box U. With both at 8 and y at 100, the line
        // runs from 100 to 108, the box starts at 108 and the text at 116. The root has no link,
        // only the margin above its text.
        lineIn(g, incoming, {x + I, y}, {x + I, y + L}, false);
        boxTop = y + L;
        y += L + U;
    }
    qint32 right = x;
    m_kit.PersonBlock(person, g, x, incoming, y, right, !root);
    TChartElement *q = LastMember(g);

    TBranchGroup *bp = personBranch(std::move(block), parent, rootOut);
    if (!bp)
        return nullptr;
    bp->Anchor = x + I;

    qint32 boxBottom;
    bool single = false;
    // A person already placed gets only the duplicate text if flagging is on. One repeated on the
    // current line gets it regardless, since following a loop in the family file would not end.
    // The OnLine object below lives through the whole recursion for that check.
    if ((m_kit.IsPlaced(person) && m_style.FlagDuplicates) || repeatsOnLine(person)) {
        addDuplicateText(g, x, y, true, right);
        boxBottom = y + U;
    } else {
        const OnLine line(*this, person);
        const bool female = m_source.Record(u"tblIR", person).Int(u"Gender") == 1;
        const std::vector<OrderedId> marriages = m_source.Marriages(person, female);
        single = marriages.size() == 1;
        // Kept before y moves on to the marriages, so that the person's own box ends below the
        // person's texts.
        const qint32 textBottom = y;
        if (single) {
            // The family writes on into this block and draws the one box around both, from boxTop.
            // That is why the box further down is left out for a single marriage.
            familyNodeV(marriages[0].Id, female, &g, bp, x, y, boxTop, bp, right);
        } else if (!marriages.empty()) {
            if (m_options.ConnectMarriages) {
                y += L + U;
                TChartLine *line = m_kit.AddConnector(g, {x + I, y - L}, {x + I, y}, true);
                if (line && q && m_style.JoinLines)
                    q->AddJoin(line, true);
                bp->BarPos = y;
                bp->BarStart = x + I;
                bp->MarriageBar = true;
            }
            placeRows(marriages, kMarriagesOfUi, person, *bp, x, right, false,
                      [&](qint64 id, qint32 at, qint32 &edge) {
                          return familyNodeV(id, female, nullptr, nullptr, at, y, 0, bp, edge);
                      });
            if (m_options.ConnectMarriages && bp->LastBranch) {
                bp->BarEnd = bp->LastBranch->Anchor;
                bp->HasBar = bp->BarEnd != bp->BarStart;
            }
        }
        // Marked after the descendants are placed; while they are being placed, the line check
        // above is what catches this person again.
        m_kit.MarkPlaced(person);
        boxBottom = textBottom + U;
    }
    bp->Anchor = m_kit.AlignBlock(g, false, false);
    if (m_style.Boxed && !single)
        m_kit.AddBox(g, boxTop, boxBottom, true, I);
    bp->RecalcOwnBounds();
    callerRight = std::max(callerRight, snapForward(right, true));
    return bp;
}

// With shared given, writes a single marriage into the person's block and branch; otherwise makes
// its own block and a branch under parent. boxTop is taken from the caller in the first case and
// computed here in the second.
TBranchGroup *DescendantBuilder::familyNodeV(qint64 marriage, bool personFemale, TChartGroup *shared,
                                             TBranchGroup *sharedBranch, qint32 x, qint32 y, qint32 boxTop,
                                             TBranchGroup *parent, qint32 &callerRight)
{
    const qint32 I = m_units.I, U = m_units.U, L = m_units.L;
    std::unique_ptr<TChartGroup> owned;
    TChartGroup *g = shared;
    if (!g) {
        owned = newBlock();
        g = owned.get();
    }
    ++m_families;
    const qint64 spouse = m_source.FindSpouse(marriage, personFemale);

    TChartLine *down = nullptr;
    if (!shared) {
        boxTop = y + L;
        if (m_options.ConnectMarriages)
            down = m_kit.AddConnector(*g, {x + I, y}, {x + I, y + L}, true);
        y += L + U;
    }
    qint32 right = x;
    marriageTexts(*g, marriage, x, y, right);
    if (m_style.Pictures)
        m_kit.AddPictures(*g, x, y, true, right, marriage, OwnerKind::Family, U);
    if (spouse > 0)
        m_kit.PersonBlock(spouse, *g, x, nullptr, y, right, false);
    // If nothing was added after the connector, it is itself the last member and must not be
    // joined to itself.
    if (down && m_style.JoinLines && LastMember(*g) != down)
        LastMember(*g)->AddJoin(down, false);
    TChartElement *r = LastMember(*g);

    TBranchGroup *fb = sharedBranch ? sharedBranch : makeBranch(std::move(owned), parent, nullptr);
    fb->BarStart = x + I;
    fb->MarriageBar = false;
    fb->Anchor = x + I;
    fb->Block = g;
    const qint32 boxBottom = y + U;

    const std::vector<OrderedId> children = m_source.Children(marriage);
    // Begins at the bar's own start, so a family without placed children gets a bar of no length
    // and HasBar is false.
    qint32 lastAnchor = x + I;
    if (deeper() && !children.empty()) {
        y += L + U;
        TChartLine *stem = m_kit.AddConnector(*g, {x + I, y - L}, {x + I, y}, false);
        if (stem && r && m_style.JoinLines)
            r->AddJoin(stem, true);
        fb->BarPos = y;
        callerRight = std::max(callerRight, right);
        // An only child receives the stem as its incoming line; several children get null, and
        // each starts its own line from the bar.
        TChartLine *onlyChildLine = m_source.CountChildren(marriage) == 1 ? stem : nullptr;
        if (TBranchGroup *last = placeRows(children, kChildrenOfUi, marriage, *fb, x, right, true,
                                           [&](qint64 id, qint32 at, qint32 &edge) {
                                               return personNode(id, fb, at, y, onlyChildLine, false, edge, nullptr);
                                           }))
            lastAnchor = last->Anchor;
    }
    fb->BarEnd = lastAnchor;
    fb->HasBar = fb->BarEnd != fb->BarStart;
    fb->Anchor = m_kit.AlignBlock(*g, false, false);
    if (m_style.Boxed)
        m_kit.AddBox(*g, boxTop, boxBottom, true, I);
    fb->RecalcOwnBounds();
    callerRight = std::max(callerRight, snapForward(right, true));
    return fb;
}

// The counterpart of personNodeV: generations advance in x and siblings in y, so the edge reported
// back is the bottom. top keeps the starting y, from which the anchor is taken, because y moves on
// as texts are added.
TBranchGroup *DescendantBuilder::personNodeH(qint64 person, TBranchGroup *parent, qint32 x, qint32 y,
                                             TChartLine *incoming, bool root, qint32 &callerBottom,
                                             std::unique_ptr<TBranchGroup> *rootOut)
{
    const qint32 I = m_units.I, U = m_units.U, L = m_units.L;
    std::unique_ptr<TChartGroup> block = newBlock();
    TChartGroup &g = *block;
    const qint32 top = y;
    qint32 boxLeft;
    if (root) {
        boxLeft = x - U;
    } else {
        lineIn(g, incoming, {x, y + I}, {x + L, y + I}, false);
        boxLeft = x + L;
        x += L + U;
    }
    qint32 right = x;
    m_kit.PersonBlock(person, g, x, incoming, y, right, !root);
    TChartElement *q = LastMember(g);

    TBranchGroup *bp = personBranch(std::move(block), parent, rootOut);
    if (!bp)
        return nullptr;
    bp->Anchor = top + I;

    qint32 bottom = y;
    bool single = false, barDrawn = false;
    if ((m_kit.IsPlaced(person) && m_style.FlagDuplicates) || repeatsOnLine(person)) {
        addDuplicateText(g, x, y, true, right);
        bottom = y;
    } else {
        const OnLine line(*this, person);
        const bool female = m_source.Record(u"tblIR", person).Int(u"Gender") == 1;
        const std::vector<OrderedId> marriages = m_source.Marriages(person, female);
        single = marriages.size() == 1;
        if (single) {
            familyNodeH(marriages[0].Id, female, &g, bp, x, y, boxLeft, !root, bp, bottom);
        } else if (!marriages.empty()) {
            // Leaves U for the box margin and L for the line. With a right edge of 200, both units
            // 8 and no grid, the box ends at 208, the line runs from 208 to 216, and each marriage
            // starts in column 216.
            const qint32 column = SnapToGrid(m_units, {right, 0}).x + L + U;
            if (m_options.ConnectMarriages) {
                TChartLine *line = m_kit.AddConnector(g, {column - L, top + I}, {column, top + I}, true);
                if (line && q && m_style.JoinLines)
                    q->AddJoin(line, true);
                barDrawn = line != nullptr;
                bp->BarPos = column;
                bp->BarStart = top + I;
                bp->MarriageBar = true;
            }
            placeRows(marriages, kMarriagesOfUi, person, *bp, top, bottom, false,
                      [&](qint64 id, qint32 at, qint32 &edge) {
                          return familyNodeH(id, female, nullptr, nullptr, column, at, 0, true, bp, edge);
                      });
            if (m_options.ConnectMarriages && bp->LastBranch) {
                bp->BarEnd = bp->LastBranch->Anchor;
                bp->HasBar = bp->BarEnd != bp->BarStart;
            }
        }
        m_kit.MarkPlaced(person);
    }
    // For a single marriage the family has already aligned and boxed the shared block and set its
    // anchor; doing it here would box it twice.
    if (!single) {
        bp->Anchor = m_kit.AlignBlock(g, !root, barDrawn);
        if (m_style.Boxed)
            m_kit.AddBox(g, boxLeft, SnapToGrid(m_units, {right, 0}).x + U, false, I);
    }
    bp->RecalcOwnBounds();
    callerBottom = std::max(callerBottom, snapForward(bottom, false));
    return bp;
}

// Here the generation step depends on the width of the texts: the children start in a column
// beyond the right edge, not below the last row as in the vertical layout.
TBranchGroup *DescendantBuilder::familyNodeH(qint64 marriage, bool personFemale, TChartGroup *shared,
                                             TBranchGroup *sharedBranch, qint32 x, qint32 y, qint32 boxLeft,
                                             bool incoming, TBranchGroup *parent, qint32 &callerBottom)
{
    const qint32 I = m_units.I, U = m_units.U, L = m_units.L;
    std::unique_ptr<TChartGroup> owned;
    TChartGroup *g = shared;
    if (!g) {
        owned = newBlock();
        g = owned.get();
    }
    ++m_families;
    const qint64 spouse = m_source.FindSpouse(marriage, personFemale);
    const qint32 top = y;

    TChartLine *in = nullptr;
    if (!shared) {
        boxLeft = x + L;
        if (m_options.ConnectMarriages) {
            in = m_kit.AddConnector(*g, {x, y + I}, {x + L, y + I}, true);
            incoming = true;
        }
        x += L + U;
    }
    // A single marriage continues the person's block: its column starts beyond the person's texts.
    qint32 right = shared && !shared->Members.empty() ? std::max(x, shared->GetRight()) : x;
    marriageTexts(*g, marriage, x, y, right);
    if (in && m_style.JoinLines && LastMember(*g) != in)
        LastMember(*g)->AddJoin(in, false);
    if (m_style.Pictures)
        m_kit.AddPictures(*g, x, y, true, right, marriage, OwnerKind::Family, U);
    if (spouse > 0)
        m_kit.PersonBlock(spouse, *g, x, nullptr, y, right, false);
    TChartElement *r = LastMember(*g);

    TBranchGroup *fb = sharedBranch ? sharedBranch : makeBranch(std::move(owned), parent, nullptr);
    fb->BarStart = top + I;
    fb->MarriageBar = false;
    fb->Anchor = top + I;
    fb->Block = g;
    // Fixed before the children are placed, so that they share one column and the box ends exactly
    // where the stem starts.
    const qint32 boxRight = SnapToGrid(m_units, {right, 0}).x + U;
    const qint32 column = boxRight + L;

    // The marriage's own texts do not count towards its bottom; compaction keeps them clear.
    qint32 bottom = top;
    const std::vector<OrderedId> children = m_source.Children(marriage);
    qint32 lastAnchor = top + I;
    bool hasChildren = false;
    if (deeper() && !children.empty()) {
        fb->BarPos = column;
        TChartLine *stem = m_kit.AddConnector(*g, {column - L, top + I}, {column, top + I}, false);
        if (stem && r && m_style.JoinLines)
            r->AddJoin(stem, true);
        // Tells AlignBlock whether a line leaves the block, so it follows the stem and not the
        // number of children.
        hasChildren = stem != nullptr;
        TChartLine *onlyChildLine = m_source.CountChildren(marriage) == 1 ? stem : nullptr;
        if (TBranchGroup *last = placeRows(children, kChildrenOfUi, marriage, *fb, top, bottom, true,
                                           [&](qint64 id, qint32 at, qint32 &edge) {
                                               return personNode(id, fb, column, at, onlyChildLine, false, edge,
                                                                 nullptr);
                                           }))
            lastAnchor = last->Anchor;
    }
    fb->BarEnd = lastAnchor;
    fb->HasBar = fb->BarEnd != fb->BarStart;
    fb->Anchor = m_kit.AlignBlock(*g, incoming, hasChildren);
    if (m_style.Boxed)
        m_kit.AddBox(*g, boxLeft, boxRight, false, I);
    fb->RecalcOwnBounds();
    // The caller's edge is raised but not lowered, so a marriage that ends higher leaves the reach
    // of the person's texts standing.
    callerBottom = std::max(callerBottom, snapForward(bottom, false));
    return fb;
}

} // namespace kinsheet
