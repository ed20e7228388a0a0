// A straight line element: one segment whose ends may be joined to other elements.
#pragma once

#include "chart_element.h"

namespace kinsheet {

class TChartLine final : public TChart1D
{
public:
    explicit TChartLine(qint32 id);

    void Draw(RenderContext &rc) const override;
    void MergeAttributes(AttributeMerge &merge) const override;
    bool SaveToStream(ChartWriter &out, bool selectionOnly) const override;
    bool LoadFromStream(ChartReader &in) override;
    void Scale(double originX, double originY, double factorX, double factorY,
               ElementContext &ctx) override;
    qint32 GetLeft() const override;
    qint32 GetTop() const override;
    qint32 GetRight() const override;
    qint32 GetBottom() const override;
    std::unique_ptr<TChartElement> Clone(CloneXRefList *xref) const override;
};

} // namespace kinsheet
