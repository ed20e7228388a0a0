// Curved lines: a circular arc drawn counter-clockwise from its start to its end point.
#pragma once

#include "chart_element.h"

namespace kinsheet {

class TChartArc final : public TChartElement
{
public:
    explicit TChartArc(qint32 id);

    TPoint StartPoint, EndPoint;
    TRect ArcBounds; // the bounding square of the circle
    bool Straight = false;

    void Draw(RenderContext &rc) const override;
    void Select(ElementContext &ctx, bool withJoinedLines) override;
    void SyncOutline() override;
    void PlaceHandles(HandleSink &handles, const ElementContext &ctx) const override;
    void Changed(const ElementContext &ctx) override;
    void MergeAttributes(AttributeMerge &merge) const override;
    bool SaveToStream(ChartWriter &out, bool selectionOnly) const override;
    bool LoadFromStream(ChartReader &in) override;
    bool IntersectsRect(const TRect &rect, bool precise) const override;
    bool HitTest(TPoint point, TChartText *&hitText, const ElementContext &ctx) override;
    void Scale(double originX, double originY, double factorX, double factorY,
               ElementContext &ctx) override;
    std::unique_ptr<TChartElement> Clone(CloneXRefList *xref) const override;
    TPoint HandleHotSpot(int handle, int handleWidth, int handleHeight) const override;
    // The point half way along the arc (along the chord when straight), where its bend handle
    // and its selection marker sit.
    TPoint Middle() const;

    // The quarter of the circle a point lies in: 1 upper right, 2 lower right, 4 lower left,
    // 8 upper left, seen from the centre with angles clockwise from straight up.
    int Quadrant(TPoint p) const;
};

} // namespace kinsheet
