// The arithmetic of the magnifier without a widget: the logical rectangle the lens shows, its own
// scale with the zoom steps, the wheel and their limits, its size, and where it may stand.
#pragma once

#include "document/element_context.h"
#include "document/geometry.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kinsheet {

// The lens's own scale, in logical units per lens pixel: from 400 % to 100 %.
constexpr double MagnifierMinScale = 0.25;
constexpr double MagnifierMaxScale = 1.0;
// Its width and height, which Bigger and Smaller change by a step.
constexpr int MagnifierMinSize = 30;
constexpr int MagnifierMaxSize = 290;
constexpr int MagnifierSizeStep = 10;

// What the lens shows: the transform that maps the chart onto the lens's own pixels (its origin
// the logical point at the lens's top-left, its divisor the lens's scale), and the logical
// rectangle that meets the lens.
struct MagnifierFrame
{
    ViewTransform Lens;
    TRect Logical;
};

// The lens stands over a rectangle of the drawing area (its pixels). The area under it is shown
// at the lens's scale around the pixel under its centre: from the point under the centre the
// logical rectangle reaches (centre - corner) * scale / zoom divisor pixels of the view to either
// side, each edge converted by the view's transform.
MagnifierFrame MagnifierFrameFor(const ViewTransform &view, const QRect &lensInArea, double scale);

// The scale kept within its limits; a value that is not a number gives the default, 0.7.
double BoundedMagnifierScale(double scale);

// Zoom in and Zoom out take the zoom steps of the view on the lens's own scale; each is possible
// while the scale is not yet at its limit.
bool MagnifierCanZoomIn(double scale);
bool MagnifierCanZoomOut(double scale);
double MagnifierZoomedIn(double scale);
double MagnifierZoomedOut(double scale);
// The wheel: scale - distance / 2000 (120 a notch forwards zooms in), within the limits.
double MagnifierWheelScale(double scale, int wheelDistance);

// Bigger is possible while the lens is smaller than the largest size, Smaller while it is larger
// than the smallest; each changes the size by a step without leaving the limits.
bool MagnifierCanGrow(QSize size);
bool MagnifierCanShrink(QSize size);
int MagnifierGrown(int size);
int MagnifierShrunk(int size);

// The place of a lens of a size in an area of pixels: its centre stays inside the area, so that
// the lens can always be seen and taken again.
QPoint KeepLensInArea(QPoint topLeft, int size, QSize area);

} // namespace kinsheet
