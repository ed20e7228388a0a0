// What the magnifier's lens shows, drawn into its bitmap: the elements that meet its logical
// rectangle at its own scale, the page breaks and the maroon frame.
#pragma once

#include "magnifier_geometry.h"

#include <QImage>

namespace kinsheet {

class BitmapDecoration;
class ChartDocument;
class Selection;

struct LensRenderFlags
{
    bool thickLines = true;
    bool displayImages = true;
    int handleSize = 7;
};

// The lens's frame: a maroon circle 4 pixels wide, 1 pixel inside its edge.
inline constexpr QRgb LensFrameColour = 0xFF800000;
constexpr int LensFrameWidth = 4;

// Renders into the bitmap, which is made as large as the lens (times the pixel ratio) when it is
// not. chart, selection and decoration may be null.
void RenderLens(QImage &bitmap, QSize lens, qreal pixelRatio, const MagnifierFrame &frame,
                const ChartDocument *chart, const Selection *selection,
                const LensRenderFlags &flags, BitmapDecoration *decoration);

} // namespace kinsheet
