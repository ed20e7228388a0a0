// What elements need from their surroundings: the view transform, the handle size, the selection,
// the text layout and the repaint sink. The editor, the CLI and tests each supply their own.
#pragma once

#include "base/rounding.h"
#include "chart_types.h"

namespace kinsheet {

class Selection;
class TChartText;
class TChartElement;

// The screen transform: logical units per screen pixel and the logical point at the top-left.
struct ViewTransform
{
    float ZoomDivisor = 1.0f;
    TPoint ScrollOrigin;

    qint32 ToScreenX(qint32 x) const
    {
        return RoundHalfAway((double(x) - ScrollOrigin.x) / double(ZoomDivisor));
    }
    qint32 ToScreenY(qint32 y) const
    {
        return RoundHalfAway((double(y) - ScrollOrigin.y) / double(ZoomDivisor));
    }
    qint32 ToLogicalX(qint32 px) const
    {
        return SaturatingAdd(RoundHalfAway(double(px) * double(ZoomDivisor)), ScrollOrigin.x);
    }
    qint32 ToLogicalY(qint32 py) const
    {
        return SaturatingAdd(RoundHalfAway(double(py) * double(ZoomDivisor)), ScrollOrigin.y);
    }
    // A length of the screen in logical units, as handle sizes and hit distances are converted.
    qint32 LogicalLength(double pixels) const
    {
        return RoundHalfAway(pixels * double(ZoomDivisor));
    }
};

// Receives the screen rectangles that elements mark for repainting.
class RepaintSink
{
public:
    virtual ~RepaintSink() = default;
    virtual void InvalidateScreenRect(qint32 left, qint32 top, qint32 right, qint32 bottom) = 0;
};

// Breaks a text element into lines and measures it; the rendering layer provides it.
class TextLayouter
{
public:
    virtual ~TextLayouter() = default;
    virtual void Layout(TChartText &text) = 0;
    // Font height plus external leading, in logical units.
    virtual qint32 LineHeight(const FontRecord &font) = 0;
};

// The editor's six handle controls, as elements place them.
class HandleSink
{
public:
    virtual ~HandleSink() = default;
    virtual void HideHandles() = 0;
    // handle: 1..4 corners of a box, 5 and 6 the ends of a line, 1 also the bend of an arc.
    virtual void ShowHandle(int handle, qint32 screenX, qint32 screenY) = 0;
};

// Regenerates the text of a linked text element; false when the record could not be read.
class LinkedTextUpdater
{
public:
    virtual ~LinkedTextUpdater() = default;
    virtual bool UpdateText(TChartText &text) = 0;
};

struct ElementContext
{
    ViewTransform View;
    int HandleSize = 7; // screen pixels
    Selection *selection = nullptr;
    TextLayouter *Layouter = nullptr;
    RepaintSink *Repaint = nullptr;
};

} // namespace kinsheet
