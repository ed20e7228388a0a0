// Straight lines: stream record with the Ids of the joined elements, scaling and extents.
#include "chart_line.h"

#include "chart_io.h"

#include <algorithm>

namespace kinsheet {

TChartLine::TChartLine(qint32 id) : TChart1D(LineType, id) { }

void TChartLine::MergeAttributes(AttributeMerge &m) const
{
    m.addPen(Pen);
}

bool TChartLine::SaveToStream(ChartWriter &out, bool selectionOnly) const
{
    saveBase(out, selectionOnly);
    out.point(StartPoint);
    out.point(EndPoint);
    // A selection stream may name an element outside the selection; the reader leaves such an
    // end free because it resolves Ids only among what it read.
    out.int32(StartElement ? StartElement->Id : 0);
    out.int32(EndElement ? EndElement->Id : 0);
    return true;
}

bool TChartLine::LoadFromStream(ChartReader &in)
{
    if (!loadBase(in))
        return false;
    StartPoint = in.scalePoint(in.point());
    EndPoint = in.scalePoint(in.point());
    if (in.Version >= 400) {
        StartElementId = in.int32();
        EndElementId = in.int32();
    }
    if (!in.ok())
        return false;
    Changed(in.ctx);
    return true;
}

static TPoint scalePoint(TPoint p, double ox, double oy, double fx, double fy)
{
    return {RoundHalfAway((p.x - ox) * fx + ox), RoundHalfAway((p.y - oy) * fy + oy)};
}

void TChartLine::Scale(double ox, double oy, double fx, double fy, ElementContext &ctx)
{
    StartPoint = scalePoint(StartPoint, ox, oy, fx, fy);
    EndPoint = scalePoint(EndPoint, ox, oy, fx, fy);
    Pen.PenWidth = RoundHalfAway(Pen.PenWidth * fx);
    Changed(ctx);
}

qint32 TChartLine::GetLeft() const
{
    return std::min(StartPoint.x, EndPoint.x);
}
qint32 TChartLine::GetTop() const
{
    return std::min(StartPoint.y, EndPoint.y);
}
qint32 TChartLine::GetRight() const
{
    return std::max(StartPoint.x, EndPoint.x);
}
qint32 TChartLine::GetBottom() const
{
    return std::max(StartPoint.y, EndPoint.y);
}

std::unique_ptr<TChartElement> TChartLine::Clone(CloneXRefList *xref) const
{
    auto copy = std::make_unique<TChartLine>(Id);
    copyBaseTo(*copy, xref);
    copy->StartPoint = StartPoint;
    copy->EndPoint = EndPoint;
    return copy;
}

} // namespace kinsheet
