// The arithmetic of the drawing view without a widget: zoom steps and the wheel, the zoom text,
// clamping and moving the scroll origin, the zoom centre, the grid, auto-scroll directions and
// panning steps.
#pragma once

#include "document/element_context.h"
#include "document/geometry.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace kinsheet {

struct ChartSettings;
struct Preferences;
class Selection;
class TChartElement;
using ElementList = std::vector<std::unique_ptr<TChartElement>>;

constexpr double MinZoomPercent = 0.001;
constexpr double MaxZoomPercent = 400;
// The divisor of the largest zoom; zooming in is possible while the divisor is above it.
constexpr float MinZoomDivisor = 0.25f;
// Zooming out is possible while the divisor is below this.
constexpr float ZoomOutLimitDivisor = 99999.0f;

// The percentage a zoom text asks for, or none when the text is not a number from 0.001 to 400.
std::optional<double> ParseZoomPercent(const QString &text);
// The zoom as the status bar shows it: whole percent from 1 % up, three decimals below.
QString ZoomPercentText(double percent);
// The next zoom step in and out from a percentage, as a zoom text.
QString NextZoomIn(double percent);
QString NextZoomOut(double percent);
// The zoom text a wheel turn asks for: the divisor less distance / 2000 (120 is one notch).
QString WheelZoomText(float zoomDivisor, int wheelDistance);
// The zoom text at which a logical extent fills an area of pixels, within the valid zooms.
QString FitZoomText(qint64 logicalWidth, qint64 logicalHeight, QSize area);

// Rounds halves to the even neighbour, as pan steps are rounded.
qint32 RoundHalfEven(double v);

// The far edges of the visible area in logical units.
struct VisibleArea
{
    qint32 VisibleRight = 0;
    qint32 VisibleBottom = 0;
};

// Keeps the scroll origin inside the logical plane for an area of pixels and returns the far
// edges of what is then visible.
VisibleArea ClampScrollOrigin(ViewTransform &view, QSize area);

// Moves one coordinate of the scroll origin by a logical delta without leaving the plane for an
// extent of pixels; returns whether the coordinate changed.
bool ChangeWindowOrigin(qint32 delta, qint32 &coordinate, int extent, float zoomDivisor);

// The logical point a zoom centres on when it comes from the menu, buttons, keys or the wheel:
// the centre of the first selected element's box, or the centre of the visible area.
TPoint SelectionZoomCentre(const Selection *selection, const ViewTransform &view,
                           const VisibleArea &visible);
// Puts a logical point at the middle of the area, within the plane.
VisibleArea CentreScrollOrigin(ViewTransform &view, QSize area, TPoint centre);

// The grid as the preferences and the chart set it.
struct GridSettings
{
    bool GridOn = true; // snapping
    bool GridVisible = false;
    bool DisplayAsLines = false;
    int HideBelowPercent = 50;
    Colour GridColour = 0xC0C0C0;
    qint32 SpacingX = 20, SpacingY = 20;
};
GridSettings GridSettingsFrom(const Preferences &prefs, const ChartSettings &chart);

// Rounds each coordinate to its spacing while the grid is on.
TPoint SnapToGrid(const GridSettings &grid, TPoint p);
// Whether the grid is drawn at a zoom: on, visible, and zoomed in at least to the hide-below
// percentage.
bool GridShownAt(const GridSettings &grid, float zoomDivisor);
// The pixel positions of grid lines along one axis: Round(i * spacing + first) for i = 0, 1, ...
// up to the extent, each position once.
std::vector<int> GridPositions(double first, double spacing, int extent);

// Auto-scroll directions while dragging near the edges of the area.
enum ScrollDirection {
    ScrollNone = 0,
    ScrollUp = 1,
    ScrollLeft = 2,
    ScrollRight = 3,
    ScrollDown = 4
};
ScrollDirection AutoScrollDirection(QPoint mouse, QSize area);

// The pixels by which the mouse moves a panned view: none until the mouse is more than
// PanThreshold pixels from the pan point on either axis.
constexpr int PanThreshold = 20;
std::optional<TPoint> PanDelta(QPoint panPoint, QPoint mouse, float zoomDivisor);

// What a scroll bar of the view shows for one axis, in logical units: from 0 to a maximum that
// reaches past the chart's far edge by a margin (and never leaves the origin outside), one page
// the visible extent, one step 20 pixels.
struct ScrollBarRange
{
    int Maximum = 0;
    int Page = 1;
    int Step = 1;
};
constexpr int ScrollMarginPixels = 20;
ScrollBarRange ScrollBarRangeFor(qint32 origin, qint32 chartFarEdge, int areaPixels,
                                 float zoomDivisor);

// The box around every element of a list (visible or not); none for an empty list.
std::optional<TRect> ElementsExtent(const std::vector<const TChartElement *> &elements);
std::optional<TRect> ElementsExtent(const ElementList &elements);

// The origin that shows a chart from its top-left corner, a margin from the area's edges.
TPoint ChartStartOrigin(const TRect &extent, float zoomDivisor);

// " X:12  Y:34", the mouse position in the status bar.
QString StatusCoordsText(TPoint logical);

} // namespace kinsheet
