// Rectangles, round rectangles and ellipses.
#pragma once

#include "chart_element.h"

namespace kinsheet {

// Represents several kinds of shape with one class, told apart by a byte.
class TChartShape final : public TChart2D
{
public:
    enum Kind : quint8 { Rectangle = 0, RoundRectangle = 2, Ellipse = 4 };

    explicit TChartShape(qint32 id, quint8 kind = Rectangle);

    // Goes to the stream as it is, so the numbers in Kind are part of the file format.
    quint8 ShapeKind;

    void Draw(RenderContext &rc) const override;
    void MergeAttributes(AttributeMerge &merge) const override;
    bool SaveToStream(ChartWriter &out, bool selectionOnly) const override;
    bool LoadFromStream(ChartReader &in) override;
    std::unique_ptr<TChartElement> Clone(CloneXRefList *xref) const override;
};

} // namespace kinsheet
