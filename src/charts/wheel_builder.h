// The wheel chart: the root person's block in the centre and the ancestors in concentric rings,
// father's side on the left half and mother's on the right, each ancestor's lines fanned out
// across the ancestor's sector so that they run along the radius.
#pragma once

#include "tree_builder.h"

#include <array>
#include <memory>

namespace kinsheet {

class BusyMonitor;
class MessageTables;
struct ChartOptions;

struct WheelOptions
{
    bool AllGenerations = true;
    int Generations = 0; // the limit when not all generations
    bool MarriageDetails = true;
    qint32 ExtraWidth = 0; // added to the width of every ring
};

WheelOptions WheelOptionsFrom(const ChartOptions &options);

// The units of a wheel: R as the toolkit measures it without grid, U = R (at least 2), I the width
// of "WW" in the details font. The grid is always off, so that no position is snapped off the arc.
LayoutUnits WheelUnits(const FontRecord &names, const FontRecord &details);

// Where every wheel is built; the finished wheel is moved to the top-left of the chart.
inline constexpr TPoint WheelCentre {2000, 2000};
// Rings are kept for the root's disc and this many generations of ancestors; ancestors further
// back are not looked up.
inline constexpr int WheelGenerations = 80;

// Re-lays the texts of a block on an arc of the given radius about the centre: one literal,
// rotated text per display line, in the block's order, one line height apart along the arc and
// centred on the angle (degrees, clockwise from the positive x axis since y grows downward). On
// the left half the lines start at the radius and read towards the centre, on the right half
// they start there and read outward. Returns the new block; the old one, with its pictures and
// boxes, is left to the caller to discard.
std::unique_ptr<TChartGroup> PlaceOnArc(BlockToolkit &kit, const TChartGroup &block, double radius,
                                        double angle, bool left, TPoint centre = WheelCentre);
// The centring form: moves the block so that its centre is the centre point.
void PlaceOnArc(TChartGroup &block, TPoint centre = WheelCentre);

class WheelBuilder final : public TreeBuilder
{
public:
    // The toolkit must use the wheel's units (WheelUnits), so that nothing is snapped.
    WheelBuilder(BlockToolkit &kit, FamilySource &source, const TemplateSettings &templates,
                 const BlockStyle &style, const LayoutUnits &units, const WheelOptions &options,
                 BusyMonitor *busy, const MessageTables &tables);

    // The wheel of the person's ancestors: a measure pass that finds the width of every ring,
    // then the place pass that builds the branch tree. With "Boxed" the rings (circles and
    // spokes) are the tree's first member. The tree is moved so that its left and top are 100.
    // Null when the build was aborted at once (an abort during the measure pass included).
    std::unique_ptr<TBranchGroup> Build(qint64 root);

    // The width of a ring as the measure pass left it; 0 outside 0..WheelGenerations.
    qint32 RingWidth(int generation) const;
    // The centre of the wheel after it was moved into place.
    TPoint Centre() const { return m_centre; }

private:
    TBranchGroup *wheelNode(qint64 person, qint64 marriage, qint32 x, double angle,
                            TBranchGroup *parent, bool left, bool root, qint32 y,
                            std::unique_ptr<TBranchGroup> *rootOut);
    void addMarriage(TChartGroup &block, qint64 marriage, qint32 x, qint32 &y, qint32 &right);
    void measureBlock(TChartGroup &block, qint32 x, qint32 y, qint32 textBottom, qint32 right,
                      bool left, bool root);
    std::unique_ptr<TChartGroup> placeBlock(std::unique_ptr<TChartGroup> block, double angle,
                                            bool left, bool root);
    void addParents(qint64 person, const TChartGroup *block, double angle, bool left, bool root,
                    qint32 y, TBranchGroup &branch);
    std::unique_ptr<TChartGroup> rings();
    qint64 innerRadius(int generation) const;
    void startPass(bool measuring);

    qint32 m_extraWidth = 0;
    std::array<qint32, WheelGenerations + 1> m_ringWidth {};
    TPoint m_centre = WheelCentre;
    bool m_measuring = true;
};

} // namespace kinsheet
