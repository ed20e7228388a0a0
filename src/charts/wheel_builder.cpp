// The wheel chart's two passes over the ancestors, the re-laying of a block on its arc, and the
// rings and spokes drawn behind a boxed wheel.
#include "wheel_builder.h"

#include "base/busy_monitor.h"
#include "base/message_tables.h"
#include "base/rounding.h"
#include "document/chart_document.h"
#include "document/chart_line.h"
#include "document/chart_shape.h"
#include "document/chart_text.h"
#include "familydata/field_template.h"
#include "settings/options.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kinsheet {

namespace {

constexpr double kDegreesPerRadian = 57.296;
constexpr double kFullTurn = 360.0;
// Spokes closer together than this at the inner edge of their ring would merge into a solid
// disc; such rings get none. This also keeps the number of spokes (which doubles from ring to
// ring) within what a chart can hold when the wheel is many generations deep.
constexpr double kMinSpokeGap = 1.0;

double Radians(double degrees)
{
    return degrees / kDegreesPerRadian;
}

// An angle brought into [0, 360).
double WrapAngle(double degrees)
{
    double a = std::fmod(degrees, kFullTurn);
    if (a < 0)
        a += kFullTurn;
    return a >= kFullTurn ? 0.0 : a;
}

qint32 ClampCoord32(qint64 v)
{
    return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

qint32 Truncate(double v)
{
    if (std::isnan(v))
        return 0;
    return qint32(std::clamp(std::trunc(v), double(std::numeric_limits<qint32>::min()),
                             double(std::numeric_limits<qint32>::max())));
}

qint32 LineHeightOf(const FontRecord &font, ElementContext &ctx)
{
    return ctx.Layouter ? ctx.Layouter->LineHeight(font)
                        : qint32(std::min<qint64>(std::abs(qint64(font.Height)), 999));
}

} // namespace

WheelOptions WheelOptionsFrom(const ChartOptions &options)
{
    WheelOptions w;
    w.AllGenerations = options.AllGenerations;
    w.Generations = options.Generations;
    w.MarriageDetails = options.MarriageDetails;
    w.ExtraWidth = options.ColumnWidth;
    return w;
}

LayoutUnits WheelUnits(const FontRecord &names, const FontRecord &details)
{
    LayoutUnits units = ComputeLayoutUnits(names, details, true, 1, false, 10, 10);
    units.U = std::max(units.R, 2);
    units.L = units.U; // the wheel draws no links
    return units;
}

std::unique_ptr<TChartGroup> PlaceOnArc(BlockToolkit &kit, const TChartGroup &block, double radius,
                                        double angle, bool left, TPoint centre)
{
    ElementContext &ctx = kit.Context();
    qint32 rowHeight = 0;
    qsizetype lines = 0;
    for (const auto &m : block.Members) {
        if (m->ElementType != TChartElement::TextType)
            continue;
        const auto &text = static_cast<const TChartText &>(*m);
        rowHeight = std::max(rowHeight, LineHeightOf(text.Font, ctx));
        lines += text.Lines.size();
    }
    // Lines are one row apart along the arc where they are nearest to the centre: their start
    // on the right half, their end on the left half.
    const double nearRadius = left ? radius - block.Width : radius;
    const double sine = nearRadius > 0 ? std::min(rowHeight / 2.0 / nearRadius, 1.0) : 1.0;
    const double step = 2 * std::asin(sine) * kDegreesPerRadian;
    const double turn = left ? -step : step;
    double a = angle - double(lines) / 2.0 * turn;

    auto arc = std::make_unique<TChartGroup>(kit.Chart().CreateId(0));
    for (const auto &m : block.Members) {
        if (m->ElementType != TChartElement::TextType)
            continue;
        const auto &text = static_cast<const TChartText &>(*m);
        for (const QString &line : text.Lines) {
            const TPoint at {RoundHalfAway(centre.x + std::cos(Radians(a)) * radius),
                             RoundHalfAway(centre.y + std::sin(Radians(a)) * radius)};
            qint32 y = at.y, right = at.x;
            if (kit.AddTextElement(*arc, at.x, y, true, right, text.Font, -1, line, QString())) {
                auto &made = static_cast<TChartText &>(*arc->Members.back());
                made.SetAlignment(TChartText::AlignLeft, ctx);
                made.SetWordWrap(false, ctx);
                // Along the radius: outward on the right half, inward on the left.
                const double along = WrapAngle((left ? 180.0 : kFullTurn) - a);
                made.SetRotation(qint16(RoundHalfAway(10 * along) % 3600), ctx);
                MoveElementBy(made, ClampCoord32(qint64(at.x) - made.Left - made.TextOffset.x),
                              ClampCoord32(qint64(at.y) - made.Top - made.TextOffset.y));
            }
            a += turn;
        }
    }
    arc->RecalcOwnBounds();
    return arc;
}

void PlaceOnArc(TChartGroup &block, TPoint centre)
{
    block.RecalcBounds();
    if (block.Members.empty())
        return;
    block.MoveBy(ClampCoord32(qint64(centre.x) - (qint64(block.Left) + block.Width / 2)),
                 ClampCoord32(qint64(centre.y) - (qint64(block.Top) + block.Height / 2)));
}

namespace {

TreeOptions TreeOptionsOf(const WheelOptions &options)
{
    TreeOptions t;
    t.AllGenerations = options.AllGenerations;
    t.Generations = options.Generations;
    t.MarriageDetails = options.MarriageDetails;
    return t;
}

} // namespace

WheelBuilder::WheelBuilder(BlockToolkit &kit, FamilySource &source,
                           const TemplateSettings &templates, const BlockStyle &style,
                           const LayoutUnits &units, const WheelOptions &options, BusyMonitor *busy,
                           const MessageTables &tables)
    : TreeBuilder(kit, source, templates, style, units, TreeOptionsOf(options), busy, nullptr, tables),
      m_extraWidth(options.ExtraWidth)
{
}

qint32 WheelBuilder::RingWidth(int generation) const
{
    return generation >= 0 && generation <= WheelGenerations ? m_ringWidth[size_t(generation)] : 0;
}

qint64 WheelBuilder::innerRadius(int generation) const
{
    qint64 sum = 0;
    for (int i = 0; i < generation && i <= WheelGenerations; ++i)
        sum += m_ringWidth[size_t(i)];
    return sum;
}

void WheelBuilder::startPass(bool measuring)
{
    m_measuring = measuring;
    m_depth = m_largestDepth = 0;
    m_personNodes = m_duplicates = m_families = m_branches = 0;
    m_kit.ResetBuildState();
}

std::unique_ptr<TBranchGroup> WheelBuilder::Build(qint64 root)
{
    m_ringWidth.fill(0);
    m_centre = WheelCentre;
    m_aborted = false;

    startPass(true);
    {
        std::unique_ptr<TBranchGroup> measured;
        wheelNode(root, 0, m_centre.x, 0.0, nullptr, false, true, m_centre.y, &measured);
    }
    startPass(false);
    std::unique_ptr<TBranchGroup> wheel;
    wheelNode(root, 0, m_centre.x, 0.0, nullptr, false, true, m_centre.y, &wheel);
    if (!wheel)
        return nullptr;

    if (m_style.Boxed) {
        wheel->AddMember(rings());
        std::rotate(wheel->Members.begin(), wheel->Members.end() - 1, wheel->Members.end());
    }
    wheel->RecalcBounds();
    if (!wheel->Members.empty()) {
        const qint32 dx = ClampCoord32(100 - qint64(wheel->Left)),
                     dy = ClampCoord32(100 - qint64(wheel->Top));
        wheel->MoveBy(dx, dy);
        m_centre = {SaturatingAdd(m_centre.x, dx), SaturatingAdd(m_centre.y, dy)};
    }
    return wheel;
}

TBranchGroup *WheelBuilder::wheelNode(qint64 person, qint64 marriage, qint32 x, double angle,
                                      TBranchGroup *parent, bool left, bool root, qint32 y,
                                      std::unique_ptr<TBranchGroup> *rootOut)
{
    if (m_aborted)
        return nullptr;
    enterNode();

    std::unique_ptr<TChartGroup> block = newBlock();
    qint32 textBottom = y, right = x;
    m_kit.PersonBlock(person, *block, x, nullptr, textBottom, right, false);
    // The marriage and the duplicate mark go above the person's texts.
    qint32 top = y;
    if (m_options.MarriageDetails && marriage >= 1)
        addMarriage(*block, marriage, x, top, right);
    if (m_kit.IsPlaced(person) && m_style.FlagDuplicates) {
        addDuplicateText(*block, x, top, false, right);
    }
    if (m_measuring)
        measureBlock(*block, x, y, textBottom, right, left, root);
    else
        block = placeBlock(std::move(block), angle, left, root);

    if (!stepBusy())
        return nullptr;
    ++m_branches;
    ++m_personNodes;
    auto branch = std::make_unique<TBranchGroup>(m_kit.Chart().CreateId(0));
    TBranchGroup *bp = branch.get();
    // A person whose records give no text at all keeps a place on the wheel for the ancestors,
    // but an empty block would stretch the bounds of everything around it.
    if (!block->Members.empty()) {
        bp->Block = block.get();
        bp->AddMember(std::move(block));
    }
    if (parent)
        parent->AddMember(std::move(branch));
    else if (rootOut)
        *rootOut = std::move(branch);

    addParents(person, bp->Block, angle, left, root, y, *bp);

    bp->RecalcOwnBounds();
    m_kit.MarkPlaced(person);
    if (parent) {
        if (bp->Members.empty()) {
            parent->TakeMember(bp);
            return nullptr;
        }
        parent->RecalcOwnBounds();
    }
    return bp;
}

void WheelBuilder::addMarriage(TChartGroup &block, qint64 marriage, qint32 x, qint32 &y,
                               qint32 &right)
{
    if (m_source.IsPrivateRecord(marriage, u"tblMR", m_style.PrivateRecords)) {
        m_kit.AddPrivateMarriage(block, x, y, false, right);
        return;
    }
    m_kit.AddTextElement(block, x, y, false, right, m_style.MarriageFont, marriage,
                         m_kit.TemplateText(TplMarriageDetails, m_templates),
                         QStringLiteral("tblMR"));
    if (m_style.Events)
        m_kit.AddEvents(block, x, y, false, right, marriage, OwnerKind::Family);
}

void WheelBuilder::measureBlock(TChartGroup &block, qint32 x, qint32 y, qint32 textBottom,
                                qint32 right, bool left, bool root)
{
    const qint32 I = m_units.I;
    if (root) {
        block.MoveBy(ClampCoord32((qint64(x) - right) / 2),
                     ClampCoord32((qint64(y) - textBottom) / 2));
        const double halfWidth = block.Width / 2.0, halfHeight = block.Height / 2.0;
        m_ringWidth[0]
            = RoundHalfAway(I / 2 + std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight)
                            + m_extraWidth);
        return;
    }
    if (left)
        block.MoveBy(ClampCoord32(qint64(x) - right), 0);
    // Every ring is as wide as its widest block and the indent, and then the extra width: the
    // comparison includes the extra width so that it widens each ring by exactly that much.
    const qint64 needed = qint64(block.Width) + I + m_extraWidth;
    qint32 &ring = m_ringWidth[size_t(std::clamp(m_depth, 0, WheelGenerations))];
    if (ring < needed)
        ring = ClampCoord32(needed);
}

std::unique_ptr<TChartGroup> WheelBuilder::placeBlock(std::unique_ptr<TChartGroup> block,
                                                      double angle, bool left, bool root)
{
    if (root) {
        // The root keeps its own block, linked texts and pictures included.
        PlaceOnArc(*block, m_centre);
        return block;
    }
    const int generation = std::clamp(m_depth, 1, WheelGenerations);
    const qint64 inner = innerRadius(generation);
    const qint32 halfIndent = m_units.I / 2;
    const qint64 radius
        = left ? inner + m_ringWidth[size_t(generation)] - halfIndent : inner + halfIndent;
    return PlaceOnArc(m_kit, *block, double(radius), WrapAngle(angle), left, m_centre);
}

void WheelBuilder::addParents(qint64 person, const TChartGroup *block, double angle, bool left,
                              bool root, qint32 y, TBranchGroup &branch)
{
    // Ancestors beyond the outermost ring are not looked up: the rings stop there.
    if (m_depth >= WheelGenerations)
        return;
    if (!m_options.AllGenerations && m_depth >= m_options.Generations)
        return;
    const qint64 family = m_source.FindParentFamily(person);
    if (family < 1)
        return;
    const qint64 father = m_source.FindSpouse(family, true);
    const qint64 mother = m_source.FindSpouse(family, false);
    ++m_families;
    // Each generation halves the sector: the parents sit a quarter of the child's sector to
    // either side of it.
    const double half = std::ldexp(180.0, -(m_depth + 1));
    const qint32 I = m_units.I;
    qint32 fatherX = m_centre.x, motherX = m_centre.x;
    if (m_measuring) {
        const qint32 blockLeft = block ? block->Left : m_centre.x;
        const qint32 blockRight = block ? block->GetRight() : m_centre.x;
        fatherX = root || left ? SaturatingAdd(blockLeft, -I) : SaturatingAdd(blockRight, I);
        motherX = root || !left ? SaturatingAdd(blockRight, I) : SaturatingAdd(fatherX, -I);
    }

    ++m_depth;
    TBranchGroup *fatherBranch = nullptr, *motherBranch = nullptr;
    if (father > 0)
        fatherBranch = wheelNode(father, family, fatherX, root ? 180.0 : angle - half, &branch,
                                 root ? true : left, false, y, nullptr);
    // The parents' marriage is shown with the father only.
    if (mother > 0 && !m_aborted)
        motherBranch = wheelNode(mother, 0, motherX, root ? 0.0 : angle + half, &branch,
                                 root ? false : left, false, y, nullptr);
    --m_depth;
    branch.FirstBranch = fatherBranch ? fatherBranch : motherBranch;
    branch.LastBranch = fatherBranch ? motherBranch : nullptr;
}

std::unique_ptr<TChartGroup> WheelBuilder::rings()
{
    auto group = newBlock();
    const int deepest = std::clamp(m_largestDepth, 0, WheelGenerations);
    // Circles from the root's disc outward, each put first so that larger circles lie behind
    // smaller ones.
    for (int i = 0; i <= deepest; ++i) {
        const qint64 diameter = 2 * innerRadius(i + 1);
        auto circle
            = std::make_unique<TChartShape>(m_kit.Chart().CreateId(0), TChartShape::Ellipse);
        circle->Left = ClampCoord32(m_centre.x - diameter / 2);
        circle->Top = ClampCoord32(m_centre.y - diameter / 2);
        circle->Width = circle->Height = ClampCoord32(diameter);
        circle->Brush = BrushForPattern(m_style.FillColour, m_style.FillPattern);
        circle->FillColour = m_style.FillColour;
        circle->Pen = m_style.BoxPen;
        group->AddMember(std::move(circle));
        std::rotate(group->Members.begin(), group->Members.end() - 1, group->Members.end());
    }
    // Spokes divide each ring's sectors and run out to the edge of the wheel; angles are
    // clockwise from the top.
    const double outer = double(innerRadius(deepest + 1));
    TChartGroup scratch(0);
    for (int i = 1; i <= deepest; ++i) {
        const double inner = double(innerRadius(i));
        const double count = i == 1 ? 2.0 : std::ldexp(1.0, i - 1);
        if (2 * std::numbers::pi * inner / count < kMinSpokeGap)
            continue;
        const double step = kFullTurn / count;
        const double first = i == 1 ? 0.0 : step / 2;
        for (qint64 k = 0; k < qint64(count); ++k) {
            const double q = Radians(first + double(k) * step);
            const TPoint start {RoundHalfAway(m_centre.x + std::sin(q) * inner),
                                RoundHalfAway(m_centre.y - std::cos(q) * inner)};
            const TPoint end {Truncate(m_centre.x + std::sin(q) * outer),
                              Truncate(m_centre.y - std::cos(q) * outer)};
            // Made one at a time in a scratch group, so that the rings group is not measured
            // again for every spoke.
            if (TChartLine *spoke = m_kit.AddConnector(scratch, start, end, false))
                group->AddMember(scratch.TakeMember(spoke));
        }
    }
    group->RecalcOwnBounds();
    return group;
}

} // namespace kinsheet
