/*
 * Works out which part of the chart a magnifying lens shows, and steps the lens's scale and size
 * within their limits. The scale is a zoom divisor, so a smaller one magnifies more and zooming in
 * lowers it. Zoom steps go through the view's percentages and back to a scale, while the wheel
 * changes the scale directly.
 */
#include "magnifier_geometry.h"

#include "base/rounding.h"
#include "editor/view/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace kinsheet {

namespace {

constexpr double DefaultScale = 0.7;

// One edge of the shown rectangle along one axis, in view pixels.
qint32 edgePixel(int centre, int corner, double scale, double zoomDivisor)
{
    // The offset from the lens centre times scale is logical, and dividing by the view's divisor
    // gives view pixels. With centre 200, corner 100, scale 0.5 and divisor 2 the edge is 175.
    return RoundHalfAway(centre + (corner - centre) * scale / zoomDivisor);
}

double percentOf(double scale)
{
    return 100.0 / scale;
}

double scaleOfZoomText(const QString &text, double fallback)
{
    const std::optional<double> percent = ParseZoomPercent(text);
    // Text that does not parse leaves the caller's scale unchanged.
    return percent ? BoundedMagnifierScale(100.0 / *percent) : fallback;
}

} // namespace

MagnifierFrame MagnifierFrameFor(const ViewTransform &view, const QRect &lensInArea, double scale)
{
    scale = BoundedMagnifierScale(scale);
    const double div = double(view.ZoomDivisor);
    // Exclusive far edges: the lens's pixels run from a up to b.
    const int ax = lensInArea.left(), ay = lensInArea.top();
    const int bx = ax + lensInArea.width(), by = ay + lensInArea.height();
    const int cx = ax + lensInArea.width() / 2, cy = ay + lensInArea.height() / 2;
    MagnifierFrame f;
    f.Logical.left = view.ToLogicalX(edgePixel(cx, ax, scale, div));
    f.Logical.top = view.ToLogicalY(edgePixel(cy, ay, scale, div));
    f.Logical.right = view.ToLogicalX(edgePixel(cx, bx, scale, div));
    f.Logical.bottom = view.ToLogicalY(edgePixel(cy, by, scale, div));
    f.Lens.ZoomDivisor = float(scale);
    // Puts the shown rectangle's corner at the origin of the lens's own transform.
    f.Lens.ScrollOrigin = {f.Logical.left, f.Logical.top};
    return f;
}

double BoundedMagnifierScale(double scale)
{
    // Needed before the clamp, which would let a NaN through.
    if (!std::isfinite(scale))
        return DefaultScale;
    return std::clamp(scale, MagnifierMinScale, MagnifierMaxScale);
}

bool MagnifierCanZoomIn(double scale)
{
    return scale > MagnifierMinScale;
}

bool MagnifierCanZoomOut(double scale)
{
    return scale < MagnifierMaxScale;
}

double MagnifierZoomedIn(double scale)
{
    if (!MagnifierCanZoomIn(scale))
        return scale;
    return scaleOfZoomText(NextZoomIn(percentOf(scale)), scale);
}

double MagnifierZoomedOut(double scale)
{
    if (!MagnifierCanZoomOut(scale))
        return scale;
    return scaleOfZoomText(NextZoomOut(percentOf(scale)), scale);
}

double MagnifierWheelScale(double scale, int wheelDistance)
{
    // A distance of 120 lowers the scale by 0.06, so 0.7 becomes 0.64.
    return BoundedMagnifierScale(scale - wheelDistance / 2000.0);
}

bool MagnifierCanGrow(QSize size)
{
    return size.width() < MagnifierMaxSize && size.height() < MagnifierMaxSize;
}

bool MagnifierCanShrink(QSize size)
{
    return size.width() > MagnifierMinSize && size.height() > MagnifierMinSize;
}

int MagnifierGrown(int size)
{
    return std::clamp(size + MagnifierSizeStep, MagnifierMinSize, MagnifierMaxSize);
}

int MagnifierShrunk(int size)
{
    return std::clamp(size - MagnifierSizeStep, MagnifierMinSize, MagnifierMaxSize);
}

QPoint KeepLensInArea(QPoint topLeft, int size, QSize area)
{
    const int half = size / 2;
    // Keeps the lens's centre inside the area: size 100 in a width of 400 allows -50 to 349. The
    // inner max keeps the upper bound from falling below the lower one when the area is empty, as
    // std::clamp requires.
    const int x = std::clamp(topLeft.x(), -half, std::max(area.width() - 1 - half, -half));
    const int y = std::clamp(topLeft.y(), -half, std::max(area.height() - 1 - half, -half));
    return {x, y};
}

} // namespace kinsheet
