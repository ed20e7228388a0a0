// Shapes: their stream record, clone and attributes. Drawing lives with the renderer.
#include "chart_shape.h"

#include "chart_io.h"

namespace kinsheet {

// Saves, loads and copies shapes by leaving the common fields to the base class and adding a
// single byte, ShapeKind. Saving and loading must keep the same order, base first, because the
// shape byte has no label in the stream.
TChartShape::TChartShape(qint32 id, quint8 kind) : TChart2D(ShapeType, id), ShapeKind(kind) { }

void TChartShape::MergeAttributes(AttributeMerge &m) const
{
    m.addFillAndPen(FillColour, Brush.Style, Pen);
}

bool TChartShape::SaveToStream(ChartWriter &out, bool selectionOnly) const
{
    saveBase(out, selectionOnly);
    out.byte(ShapeKind);
    return true;
}

bool TChartShape::LoadFromStream(ChartReader &in)
{
    if (!loadBase(in))
        return false;
    ShapeKind = in.byte();
    if (!in.ok())
        return false;
    Changed(in.ctx);
    return true;
}

std::unique_ptr<TChartElement> TChartShape::Clone(CloneXRefList *xref) const
{
    // The copy keeps the Id of its source.
    auto copy = std::make_unique<TChartShape>(Id, ShapeKind);
    copyBaseTo(*copy, xref);
    return copy;
}

} // namespace kinsheet
