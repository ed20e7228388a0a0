/*
 * Builds a tree of branches for a person's ancestors by recursion. Each node fills a block with
 * the person's texts, hands it to a new branch and lets parentNodes call back into ancestorNode
 * for the father and then the mother. Every node reports the far edge of all it placed through a
 * reference, and the next parent starts beyond that edge, which keeps the two subtrees apart.
 * Vertical charts grow towards smaller y, horizontal ones towards larger x. Depth, the abort flag
 * and the list of placed persons are shared by the whole recursion, so the order of the steps in a
 * node matters.
 */
#include "ancestral_builder.h"

#include "document/chart_document.h"
#include "document/chart_line.h"
#include "familydata/field_template.h"

namespace kinsheet {

std::unique_ptr<TBranchGroup> AncestralBuilder::Build(qint64 root)
{
    std::unique_ptr<TBranchGroup> tree;
    qint32 edge = 0;
    // The root has no child below it, so it gets no marriage, no incoming line and no parent
    // branch. It alone passes rootOut, through which the tree comes back; the edge it reports is
    // not used.
    ancestorNode(root, 0, nullptr, 0, 0, nullptr, true, edge, &tree);
    return tree;
}

TBranchGroup *AncestralBuilder::ancestorNode(qint64 person, qint64 marriage, TBranchGroup *parent, qint32 x,
                                             qint32 y, TChartLine *incoming, bool root, qint32 &edge,
                                             std::unique_ptr<TBranchGroup> *rootOut)
{
    // A null result means no branch was made; parentNodes then leaves that parent out of the bar
    // and reserves no room for it.
    if (m_aborted)
        return nullptr;
    return m_units.Vertical ? verticalNode(person, marriage, parent, x, y, incoming, root, edge, rootOut)
                            : horizontalNode(person, marriage, parent, x, y, incoming, root, edge, rootOut);
}

void AncestralBuilder::personPart(qint64 person, TChartGroup &g, qint32 x, qint32 &y, bool downward,
                                  qint32 &right)
{
    // Record id -1 makes AddTextElement take the text literally and set no link, so nothing of the
    // private record, not even its id, reaches the chart.
    if (m_source.IsPrivateRecord(person, u"tblIR", m_style.PrivateRecords)) {
        m_kit.AddTextElement(g, x, y, downward, right, m_style.DetailsFont, -1, m_style.PrivateText, QString());
        return;
    }
    const QString name = m_kit.TemplateText(TplName, m_templates);
    const QString details = m_kit.TemplateText(TplPersonDetails, m_templates);
    const QString table = QStringLiteral("tblIR");
    // Upward the lowest element is made first.
    if (downward) {
        m_kit.AddTextElement(g, x, y, true, right, m_style.NamesFont, person, name, table);
        if (m_style.PersonDetails)
            m_kit.AddTextElement(g, x, y, true, right, m_style.DetailsFont, person, details, table);
        if (m_style.Events)
            m_kit.AddEvents(g, x, y, true, right, person, OwnerKind::Person);
        if (m_style.Pictures)
            m_kit.AddPictures(g, x, y, true, right, person, OwnerKind::Person, m_units.U);
    } else {
        if (m_style.Pictures)
            m_kit.AddPictures(g, x, y, false, right, person, OwnerKind::Person, m_units.U);
        if (m_style.Events)
            m_kit.AddEvents(g, x, y, false, right, person, OwnerKind::Person);
        if (m_style.PersonDetails)
            m_kit.AddTextElement(g, x, y, false, right, m_style.DetailsFont, person, details, table);
        m_kit.AddTextElement(g, x, y, false, right, m_style.NamesFont, person, name, table);
    }
}

void AncestralBuilder::marriagePart(qint64 marriage, TChartGroup &g, qint32 x, qint32 &y, bool downward,
                                    qint32 &right)
{
    // The marriage is 0 for the root, and for a mother whose husband's node already carries it.
    if (marriage < 1)
        return;
    if (m_source.IsPrivateRecord(marriage, u"tblMR", m_style.PrivateRecords)) {
        m_kit.AddPrivateMarriage(g, x, y, downward, right);
        return;
    }
    // Called before the events and pictures when going downward and after them when going upward,
    // so the details stand above both either way.
    auto details = [&] {
        if (m_options.MarriageDetails)
            m_kit.AddTextElement(g, x, y, downward, right, m_style.MarriageFont, marriage,
                                 m_kit.TemplateText(TplMarriageDetails, m_templates),
                                 QStringLiteral("tblMR"));
    };
    if (downward)
        details();
    if (m_style.Events)
        m_kit.AddEvents(g, x, y, downward, right, marriage, OwnerKind::Family);
    if (m_style.Pictures)
        m_kit.AddPictures(g, x, y, downward, right, marriage, OwnerKind::Family, m_units.U);
    if (!downward)
        details();
}

void AncestralBuilder::ancestorBlock(qint64 person, qint64 marriage, TChartGroup &g, TChartLine *incoming,
                                     qint32 &y, qint32 &right, qint32 x)
{
    const bool downward = !m_units.Vertical;
    // The block may already hold members when this runs, so the position is remembered and the
    // join goes to the first element made here, not to Members[0].
    const size_t before = g.Members.size();
    if (downward) {
        personPart(person, g, x, y, true, right);
        marriagePart(marriage, g, x, y, true, right);
    } else {
        marriagePart(marriage, g, x, y, false, right);
        personPart(person, g, x, y, false, right);
    }
    // The line from the child meets the first element this block made: the lowest one upward,
    // the name downward.
    if (m_style.JoinLines && incoming && g.Members.size() > before)
        g.Members[before]->AddJoin(incoming, true);
    // Counting has to come before the caller marks the person as placed: with FlagDuplicates on,
    // CountPerson skips anyone already placed.
    m_kit.CountPerson(person);
}

void AncestralBuilder::parentNodes(qint64 father, qint64 mother, qint64 family, TBranchGroup &bp, qint32 x,
                                   qint32 y, TChartLine *line, qint32 &edge)
{
    const bool vertical = m_units.Vertical;
    const qint32 I = m_units.I;
    // Only one parent takes over the child's connector; two draw their own.
    TChartLine *passed = father > 0 && mother > 0 ? nullptr : line;
    if (tooDeep())
        return;
    qint32 runX = x, runY = y;
    TBranchGroup *fatherBranch = nullptr, *motherBranch = nullptr;
    ++m_depth;
    if (father > 0) {
        qint32 fatherEdge = vertical ? runX : runY;
        fatherBranch = ancestorNode(father, family, &bp, runX, runY, passed, false, fatherEdge, nullptr);
        edge = std::max(edge, fatherEdge);
        if (fatherBranch) {
            if (vertical)
                runX = fatherEdge + I;
            else
                runY = fatherEdge + I;
            bp.FirstBranch = fatherBranch;
        }
    }
    // The father's subtree may have been aborted halfway, so the flag is looked at again before
    // the mother's is begun.
    if (mother > 0 && !m_aborted) {
        qint32 motherEdge = vertical ? runX : runY;
        // The family goes along only when there is no father, so that the marriage is not shown
        // twice.
        motherBranch = ancestorNode(mother, father > 0 ? 0 : family, &bp, runX, runY, passed, false, motherEdge, nullptr);
        edge = std::max(edge, motherEdge);
        if (motherBranch) {
            if (bp.FirstBranch)
                bp.LastBranch = motherBranch;
            else
                bp.FirstBranch = motherBranch;
        }
    }
    --m_depth;
    // Both nodes have returned, so their anchors are the final ones from AlignBlock. The bar runs
    // from one to the other across the generations, along x vertically and along y horizontally;
    // equal anchors would give a bar without length, and none is drawn.
    if (fatherBranch && motherBranch) {
        bp.MarriageBar = false;
        bp.BarStart = fatherBranch->Anchor;
        bp.BarEnd = motherBranch->Anchor;
        bp.HasBar = bp.BarStart != bp.BarEnd;
    }
}

// Works upward from y: incoming line, texts, then the connector to the parents. With L 30, U 10
// and y 500, a node other than the root has its line from 470 to 500, its box bottom at 470 and
// its texts ending at 460.
TBranchGroup *AncestralBuilder::verticalNode(qint64 person, qint64 marriage, TBranchGroup *parent, qint32 x,
                                             qint32 y, TChartLine *incoming, bool root, qint32 &callerRight,
                                             std::unique_ptr<TBranchGroup> *rootOut)
{
    enterNode();
    const qint32 I = m_units.I, U = m_units.U, L = m_units.L;
    std::unique_ptr<TChartGroup> block = newBlock();
    TChartGroup &g = *block;
    qint32 right = x;
    qint32 boxBottom;
    if (root) {
        boxBottom = y + U;
    } else {
        lineIn(g, incoming, {x + I, y - L}, {x + I, y}, true);
        boxBottom = y - L;
        y -= L + U;
    }
    ancestorBlock(person, marriage, g, incoming, y, right, x);
    // Taken before any duplicate text or connector is added; going upward, the last member made is
    // the highest, which is where the line to the parents leaves.
    TChartElement *top = LastMember(g);

    // The code below goes on using g after the move, so the branch has to keep this same group
    // object.
    TBranchGroup *bp = personBranch(std::move(block), parent, rootOut);
    if (!bp)
        return nullptr;
    bp->Anchor = x + I;

    qint32 boxTop;
    // Either case ends the branch without looking up parents. The second one applies even when
    // FlagDuplicates is off.
    if ((m_kit.IsPlaced(person) && m_style.FlagDuplicates) || repeatsOnLine(person)) {
        addDuplicateText(g, x, y, false, right);
        boxTop = y - U;
    } else {
        const OnLine line(*this, person);
        boxTop = y - U;
        if (deeper()) {
            y -= L;
            const qint64 family = m_source.FindParentFamily(person);
            if (family != 0) {
                const qint64 father = m_source.FindSpouse(family, true);
                const qint64 mother = m_source.FindSpouse(family, false);
                if (father > 0 || mother > 0) {
                    y -= U;
                    // With the texts ending at 300, U 10 and L 30, y is now 260: the line runs
                    // from 260 down to 290, the box top is 290, and the parents start at 260.
                    TChartLine *line = m_kit.AddConnector(g, {x + I, y}, {x + I, y + L}, false);
                    // The child's line always meets the block it leaves.
                    if (line && top)
                        top->AddJoin(line, false);
                    bp->BarPos = y;
                    boxTop = y + L;
                    ++m_families;
                    parentNodes(father, mother, family, *bp, x, y, line, right);
                }
            }
        }
        // Marked only once the parents are built; the person was counted in ancestorBlock, and the
        // duplicate test above had to see the state before this node.
        m_kit.MarkPlaced(person);
    }
    bp->Anchor = m_kit.AlignBlock(g, false, false);
    // The box comes after AlignBlock, because AddBox measures the texts where they finally stand.
    if (m_style.Boxed)
        m_kit.AddBox(g, boxTop, boxBottom, true, I);
    bp->RecalcOwnBounds();
    callerRight = std::max(callerRight, snapForward(right, true));
    return bp;
}

// The same steps as verticalNode with the axes exchanged: the block starts at y and grows down,
// the parents stand in a column to the right, and the bottom is the edge reported.
TBranchGroup *AncestralBuilder::horizontalNode(qint64 person, qint64 marriage, TBranchGroup *parent, qint32 x,
                                               qint32 y, TChartLine *incoming, bool root, qint32 &callerBottom,
                                               std::unique_ptr<TBranchGroup> *rootOut)
{
    enterNode();
    const qint32 I = m_units.I, U = m_units.U, L = m_units.L;
    std::unique_ptr<TChartGroup> block = newBlock();
    TChartGroup &g = *block;
    const qint32 top = y;
    qint32 boxLeft;
    if (root) {
        boxLeft = x - U;
    } else {
        lineIn(g, incoming, {x + L, y + I}, {x, y + I}, true);
        boxLeft = x + L;
        x += L + U;
    }
    qint32 right = x;
    qint32 bottom = y;
    ancestorBlock(person, marriage, g, incoming, bottom, right, x);
    TChartElement *last = LastMember(g);

    TBranchGroup *bp = personBranch(std::move(block), parent, rootOut);
    if (!bp)
        return nullptr;
    bp->Anchor = top + I;
    qint32 boxRight = right + U;
    bool outgoing = false;
    if ((m_kit.IsPlaced(person) && m_style.FlagDuplicates) || repeatsOnLine(person)) {
        addDuplicateText(g, x, bottom, true, right);
    } else {
        const OnLine line(*this, person);
        if (deeper()) {
            // With the right edge snapped to 200, L 30 and U 10, the column is 230 and the bar
            // 240; the connector runs from 240 back to 210, which is also the box's right side, U
            // away from the texts.
            const qint32 column = SnapToGrid(m_units, {right, 0}).x + L;
            const qint64 family = m_source.FindParentFamily(person);
            const qint64 father = family != 0 ? m_source.FindSpouse(family, true) : 0;
            const qint64 mother = family != 0 ? m_source.FindSpouse(family, false) : 0;
            if (father > 0 || mother > 0) {
                const qint32 bar = column + U;
                TChartLine *line = m_kit.AddConnector(g, {bar, top + I}, {bar - L, top + I}, false);
                if (line && last)
                    last->AddJoin(line, false);
                // AddConnector gives null beyond the coordinate limit, and AlignBlock must not
                // allow for a line that does not exist.
                outgoing = line != nullptr;
                bp->BarPos = bar;
                boxRight = bar - L;
                ++m_families;
                // The parents start at this person's own top, not below the texts, and bottom
                // grows to cover whichever reaches further down.
                parentNodes(father, mother, family, *bp, bar, top, line, bottom);
            }
        }
        m_kit.MarkPlaced(person);
    }
    bp->Anchor = m_kit.AlignBlock(g, !root, outgoing);
    if (m_style.Boxed)
        m_kit.AddBox(g, boxLeft, boxRight, false, I);
    bp->RecalcOwnBounds();
    callerBottom = std::max(callerBottom, snapForward(bottom, false));
    return bp;
}

} // namespace kinsheet
