#include "descendant_builder.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "document/chart_document.h"
#include "document/chart_line.h"
#include "document/chart_text.h"
#include "familydata/field_template.h"
#include "settings/options.h"

namespace kinsheet {

namespace {

constexpr int kTooBigSlot = 9;
constexpr int kOrderSlot = 60;
constexpr int kDuplicateUi = 115;
constexpr int kMarriagesOfUi = 202;
constexpr int kChildrenOfUi = 203;
// Deeper than this a child is left out with the too-big message, so that the call stack holds.
constexpr int kMaxDepth = 4000;

} // namespace

DescendantOptions DescendantOptionsFrom(const ChartOptions &options)
{
    DescendantOptions d;
    d.AllGenerations = options.AllGenerations;
    d.Generations = options.Generations;
    d.MarriageDetails = options.MarriageDetails;
    d.ConnectMarriages = options.MarriageLine;
    d.Centre = options.Centre;
    return d;
}

DescendantBuilder::DescendantBuilder(BlockToolkit &kit, FamilySource &source, const TemplateSettings &templates,
                                     const BlockStyle &style, const LayoutUnits &units,
                                     const DescendantOptions &options, BusyMonitor *busy,
                                     MessagePresenter *presenter, const MessageTables &tables)
    : m_kit(kit), m_source(source), m_templates(templates), m_style(style), m_units(units), m_options(options),
      m_busy(busy), m_presenter(presenter), m_tables(tables)
{
}

std::unique_ptr<TChartGroup> DescendantBuilder::newBlock()
{
    return std::make_unique<TChartGroup>(m_kit.Chart().CreateId(0));
}

qint32 DescendantBuilder::snapRight(qint32 right) const
{
    const qint32 snapped = SnapToGrid(m_units, {right, 0}).x;
    return snapped < right ? snapped + m_units.GridX : snapped;
}

bool DescendantBuilder::orderFault(const std::vector<OrderedId> &rows, size_t i, int what, qint64 owner)
{
    if (i == 0 || rows[i].Order != rows[i - 1].Order)
        return false;
    if (m_presenter)
        ShowMessageSlot(*m_presenter, m_tables, kOrderSlot, {},
                        {m_tables.UiText(what) + QStringLiteral(" #") + QString::number(owner)}, BtnOk, MsgError);
    return true;
}

std::unique_ptr<TBranchGroup> DescendantBuilder::Build(qint64 root)
{
    std::unique_ptr<TBranchGroup> tree;
    qint32 right = 0;
    personNode(root, nullptr, 0, 0, nullptr, true, right, &tree);
    return tree;
}

TBranchGroup *DescendantBuilder::personNode(qint64 person, TBranchGroup *parent, qint32 x, qint32 y,
                                            TChartLine *incoming, bool root, qint32 &callerRight,
                                            std::unique_ptr<TBranchGroup> *rootOut)
{
    if (m_aborted)
        return nullptr;
    m_largestDepth = std::max(m_largestDepth, m_depth);
    const qint32 I = m_units.I, U = m_units.U, L = m_units.L;
    std::unique_ptr<TChartGroup> block = newBlock();
    TChartGroup &g = *block;
    qint32 boxTop;
    if (root) {
        boxTop = y - U;
    } else {
        if (incoming) {
            incoming->EndPoint.y = y + L;
            incoming->Changed(m_kit.Context());
        } else {
            m_kit.AddConnector(g, {x + I, y}, {x + I, y + L}, false);
        }
        boxTop = y + L;
        y += L + U;
    }
    qint32 right = x;
    m_kit.PersonBlock(person, g, x, incoming, y, right, !root);
    TChartElement *q = g.Members.empty() ? nullptr : g.Members.back().get();

    ++m_personNodes;
    if (m_busy && !m_busy->StepBusy(m_branches)) {
        m_aborted = true;
        return nullptr;
    }
    ++m_branches;
    auto branch = std::make_unique<TBranchGroup>(m_kit.Chart().CreateId(0));
    TBranchGroup *bp = branch.get();
    bp->Vertical = true;
    bp->Block = &g;
    bp->AddMember(std::move(block));
    bp->Anchor = x + I;
    if (parent)
        parent->AddMember(std::move(branch));
    else if (rootOut)
        *rootOut = std::move(branch);

    qint32 boxBottom;
    bool single = false;
    if (m_kit.IsPlaced(person) && m_style.FlagDuplicates) {
        ++m_duplicates;
        if (m_kit.AddTextElement(g, x, y, true, right, m_style.NamesFont, -1, m_tables.UiText(kDuplicateUi), QString()))
            g.Members.back()->SetPenColour(255, false, m_kit.Context());
        boxBottom = y + U;
    } else {
        const FamilyRecord record = m_source.Record(u"tblIR", person);
        const bool female = record.Int(u"Gender") == 1;
        const std::vector<OrderedId> marriages = m_source.Marriages(person, female);
        single = marriages.size() == 1;
        const qint32 textBottom = y;
        if (single) {
            familyNode(marriages[0].Id, female, &g, bp, x, y, boxTop, bp, right);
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
            qint32 running = x;
            for (size_t i = 0; i < marriages.size() && !m_aborted; ++i) {
                if (orderFault(marriages, i, kMarriagesOfUi, person))
                    break;
                qint32 branchRight = running;
                TBranchGroup *fb = familyNode(marriages[i].Id, female, nullptr, nullptr, running, y, 0, bp, branchRight);
                if (!fb)
                    continue;
                bp->LastBranch = fb;
                if (!bp->FirstBranch)
                    bp->FirstBranch = fb;
                right = std::max(right, branchRight);
                running = branchRight + I;
            }
            if (m_options.ConnectMarriages && bp->LastBranch) {
                bp->BarEnd = bp->LastBranch->Anchor;
                bp->HasBar = bp->BarEnd != bp->BarStart;
            }
        }
        m_kit.MarkPlaced(person);
        boxBottom = textBottom + U;
    }
    bp->Anchor = m_kit.AlignBlock(g, false, false);
    if (m_style.Boxed && !single)
        m_kit.AddBox(g, boxTop, boxBottom, true, I);
    bp->RecalcOwnBounds();
    callerRight = std::max(callerRight, snapRight(right));
    return bp;
}

TBranchGroup *DescendantBuilder::familyNode(qint64 marriage, bool personFemale, TChartGroup *shared,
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
    const QString indicator = JoinTemplate(m_templates.Templates[TplMarriageIndicator]);
    if (m_options.MarriageDetails) {
        if (m_source.IsPrivateRecord(marriage, u"tblMR", m_style.PrivateRecords)) {
            QString literal;
            for (const QString &line : m_templates.Templates[TplMarriageIndicator])
                literal += line + QStringLiteral("\r\n");
            m_kit.AddTextElement(*g, x, y, true, right, m_style.MarriageFont, -1,
                                 literal + QLatin1Char(' ') + m_style.PrivateText, QString());
        } else if (!m_kit.AddTextElement(*g, x, y, true, right, m_style.MarriageFont, marriage,
                                         JoinTemplate(m_templates.Templates[TplMarriageDetails]), QStringLiteral("tblMR"))) {
            m_kit.AddTextElement(*g, x, y, true, right, m_style.MarriageFont, marriage, indicator, QStringLiteral("tblMR"));
        }
    } else {
        m_kit.AddTextElement(*g, x, y, true, right, m_style.MarriageFont, marriage, indicator, QStringLiteral("tblMR"));
    }
    if (m_style.Events)
        m_kit.AddEvents(*g, x, y, true, right, marriage, OwnerKind::Family);
    if (m_style.Pictures)
        m_kit.AddPictures(*g, x, y, true, right, marriage, OwnerKind::Family, U);
    if (spouse > 0)
        m_kit.PersonBlock(spouse, *g, x, nullptr, y, right, false);
    if (down && m_style.JoinLines && !g->Members.empty() && g->Members.back().get() != down)
        g->Members.back()->AddJoin(down, false);
    TChartElement *r = g->Members.empty() ? nullptr : g->Members.back().get();

    TBranchGroup *fb = sharedBranch;
    if (!fb) {
        ++m_branches;
        auto branch = std::make_unique<TBranchGroup>(m_kit.Chart().CreateId(0));
        fb = branch.get();
        fb->Vertical = true;
        fb->AddMember(std::move(owned));
        parent->AddMember(std::move(branch));
    }
    fb->BarStart = x + I;
    fb->MarriageBar = false;
    fb->Anchor = x + I;
    fb->Block = g;
    const qint32 boxBottom = y + U;

    const std::vector<OrderedId> children = m_source.Children(marriage);
    const bool deeper = m_options.AllGenerations || m_depth < m_options.Generations;
    qint32 lastAnchor = x + I;
    if (deeper && !children.empty()) {
        y += L + U;
        TChartLine *stem = m_kit.AddConnector(*g, {x + I, y - L}, {x + I, y}, false);
        if (stem && r && m_style.JoinLines)
            r->AddJoin(stem, true);
        fb->BarPos = y;
        callerRight = std::max(callerRight, right);
        qint32 running = x;
        const bool onlyChild = m_source.CountChildren(marriage) == 1;
        for (size_t i = 0; i < children.size() && !m_aborted; ++i) {
            if (orderFault(children, i, kChildrenOfUi, marriage))
                break;
            if (m_depth + 1 > kMaxDepth) {
                if (!m_tooBigShown && m_presenter)
                    ShowMessageSlot(*m_presenter, m_tables, kTooBigSlot, {}, {}, BtnOk, MsgWarning);
                m_tooBigShown = true;
                continue;
            }
            ++m_depth;
            qint32 childRight = running;
            TBranchGroup *cb = personNode(children[i].Id, fb, running, y, onlyChild ? stem : nullptr, false, childRight, nullptr);
            --m_depth;
            if (!cb)
                continue;
            fb->LastBranch = cb;
            if (!fb->FirstBranch)
                fb->FirstBranch = cb;
            lastAnchor = cb->Anchor;
            right = std::max(right, childRight);
            running = childRight + I;
        }
    }
    fb->BarEnd = lastAnchor;
    fb->HasBar = fb->BarEnd != fb->BarStart;
    fb->Anchor = m_kit.AlignBlock(*g, false, false);
    if (m_style.Boxed)
        m_kit.AddBox(*g, boxTop, boxBottom, true, I);
    fb->RecalcOwnBounds();
    callerRight = std::max(callerRight, snapRight(right));
    return fb;
}

} // namespace kinsheet
