// The ruler's arithmetic without a widget: where its two strips lie, the spacing of its ticks in
// the page setup's unit, the ticks and their labels, the origin a drag leaves, and the distances
// it reads out for the status bar.
#pragma once

#include "document/element_context.h"
#include "output/page_setup.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

namespace kinsheet {

// The strips are this many pixels wide; the vertical one ends at the origin's x, the horizontal
// one at its y.
constexpr int RulerStripWidth = 16;
// Where the origin goes when the ruler is switched on.
constexpr QPoint RulerStartOrigin {50, 50};

QRect RulerVerticalStrip(QPoint origin, QSize area);
QRect RulerHorizontalStrip(QPoint origin, QSize area);
QRect RulerCrossing(QPoint origin);

// The distance between two ticks, in pixels and in the unit (inches or millimetres). Inch ticks
// start a tenth of an inch apart and millimetre ticks 1 mm apart; each is made ten times wider
// until the ticks are at least 1.6 (inches) or 2 (millimetres) pixels apart.
struct RulerScale
{
    double TickPixels = 0;
    double TickValue = 0;
};
RulerScale RulerTickScale(LengthUnit unit, double pixelsPerInch, float zoomDivisor);

// One tick along a strip: its pixel position, its length (6 for every fifth, else 3) and, for
// every tenth, the value it is labelled with.
struct RulerTick
{
    int Position = 0;
    int Length = 3;
    bool Labelled = false;
    QString Label;
};
// The ticks from the origin outwards in both directions, as far as 0 and extent.
std::vector<RulerTick> RulerTicks(int origin, int extent, const RulerScale &scale);

// Which coordinates of the origin a press moves: x within the vertical strip's columns, y within
// the horizontal strip's rows, both in the square where they cross.
struct RulerGrab
{
    bool MovesX = false;
    bool MovesY = false;
    bool any() const { return MovesX || MovesY; }
};
RulerGrab RulerGrabAt(QPoint press, QPoint origin);

// Where a drag leaves the origin: never so far up or left that a strip is out of reach, and the
// ruler switched off when the origin lies beyond the area.
struct RulerDragEnd
{
    QPoint Origin;
    bool SwitchOff = false;
};
RulerDragEnd EndRulerDrag(QPoint origin, QSize area);
// The origin lowered into an area that became smaller.
QPoint KeepRulerOrigin(QPoint origin, QSize area);

// A distance of pixels on the screen as tenths of a millimetre on the chart.
qint32 RulerDistanceTenths(int pixels, float zoomDivisor, double pixelsPerInch);
// " x x y": the distance of the mouse from the origin in the unit, for the status bar.
QString RulerReadout(QPoint mouse, QPoint origin, float zoomDivisor, double pixelsPerInch,
                     LengthUnit unit);
// " RX:12  RY:34": the logical point under the origin while it is dragged.
QString RulerOriginText(QPoint origin, const ViewTransform &view);

} // namespace kinsheet
