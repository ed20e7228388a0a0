// The geometry of the editing tools without widgets: moving outlines with the selection,
// resizing boxes and texts by their handles, turning texts, bending curved lines and moving
// their ends, line ends made horizontal or vertical, and the rubber band of a new element. All
// values are logical units unless a name says pixels; angles are tenths of a degree.
#pragma once

#include "document/chart_element.h"
#include "editor/view/view_geometry.h"

#include <QPoint>

namespace kinsheet {

class TChart1D;
class TChartArc;

// --- moving the selection ---

// A pixel offset of the mouse in logical units: multiplied by the divisor, halves away from 0.
TPoint LogicalOffset(QPoint pixels, float zoomDivisor);

// The position a move drag snaps: the start point of a line, the first point of a curved line,
// the top-left corner of anything else.
TPoint MovePosition(const TChartElement &element);

// How far an element's outline moves for a logical mouse offset: its own position plus the
// offset, snapped to the grid, less its position. Groups move their members' outlines by the
// same difference.
TPoint MoveDelta(const TChartElement &element, TPoint offset, const GridSettings &grid);

// Places an outline at its element's geometry shifted by delta: the box (and a text's corners
// with it), a line's two ends, a curved line's ends and circle bounds, and for a group also the
// outlines its members carry, nested groups included. For an end-point outline
// of a line only the end(s) joined to a selected element move; both ends (the whole line) when
// both are.
// Members whose outline is smaller than hiddenBelow in both extents are left where they are:
// the view does not draw them, and a group's move is applied from its own outline.
void PlaceOutline(TOutline &outline, const TChartElement &element, TPoint delta,
                  qint32 hiddenBelow = 0);

// Applies a moved outline to its element on release (the element recomputes afterwards):
// a line moves as a whole to the outline's start keeping its extent, except an end-point line
// with only one end on a selected element, which moves that end only; a curved line moves all
// its points by the outline's difference and takes its straight flag and circle bounds; a
// group moves its members by the difference; anything else takes the outline's left and top.
void ApplyMovedOutline(TChartElement &element, const TOutline &outline);

// --- handles of boxes ---

// A box by its corner and extent; width and height may be negative while a handle is dragged.
struct DragBox
{
    qint32 Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const DragBox &) const = default;
};

// Handle 1 moves left and top to p, 2 right and top, 3 left and bottom, 4 right and bottom; the
// opposite sides stay.
DragBox ResizeBox(const DragBox &original, int handle, TPoint p);
// The right button: a shape becomes square (width = height, the right edge staying for
// handles 1 and 3); an image keeps its picture's proportions (the height follows the mouse and
// the width becomes Round(height * pictureWidth / pictureHeight), the right edge staying for
// handles 1 and 3). A picture without size leaves the box as it is.
DragBox SquareBox(const DragBox &resized, const DragBox &original, int handle);
DragBox ProportionalBox(const DragBox &resized, const DragBox &original, int handle,
                        qint32 pictureWidth, qint32 pictureHeight);
// The box on release: left the smaller of x and x + width, top likewise, extents made positive.
DragBox NormalisedBox(const DragBox &box);

// --- texts ---

// The four corners of a text in absolute logical coordinates, in the order of TChartText:
// top-left, top-right, bottom-left, bottom-right.
struct TextCorners
{
    TPoint Corner[4];
};

// Handle h (1..4) is corner h - 1. The grabbed corner follows p (not snapped), the opposite
// corner stays, and the two others are placed so that the four stay a rectangle turned by
// rotation (tenths of a degree, counter-clockwise).
TextCorners ResizeTurnedText(const TextCorners &original, int handle, TPoint p, int rotation);

// Turning a text by its corner handle. The start direction is from the opposite corner to the
// grabbed one; the turn is the angle between it and the direction from the opposite corner to
// the mouse. NewRotation = Round(turn in radians * 57.296) * 10 + rotation, brought into 0..3599;
// the corners are the original ones turned about the opposite corner by the turn.
struct TextTurn
{
    int NewRotation = 0;
    TextCorners Corners;
};
TextTurn TurnText(const TextCorners &original, int handle, TPoint mouse, int rotation);

// The status bar's " Rotation:" figure for a rotation: 360 less the rotation in whole degrees
// (rounded), or 0 when that rounds to zero or to 360.
int RotationDegreesShown(int rotation);

// The wrap width a resized text gets: the length of the text's own top or bottom edge, which
// is the distance from corner 1 to corner 2, or from corner 1 to corner 3 when the rotation lies
// from 1 to 899 or from 1800 to 2699 (in those quarters corners 1 and 2 lie across the lines).
qint32 ResizedTextWidth(const TextCorners &corners, int rotation);

// --- lines ---

// The right button on a line end: the smaller of the absolute extents becomes 0 (with equal
// extents the width), so the line from fixed to the result is horizontal or vertical.
TPoint StraightenedEnd(TPoint fixed, TPoint moving);

// --- curved lines ---

struct ArcShape
{
    TPoint Start, End;
    TRect Bounds; // the bounding square of the circle
    bool Straight = false;
    bool operator==(const ArcShape &) const = default;
};

// The longest radius a bent curved line gets.
constexpr qint32 MaxArcRadius = 8000;

// The sagitta of an arc: its radius less the distance from the circle's centre to the chord's
// midpoint (0 for a straight one), positive on the side the arc bulges to.
double ArcSagitta(const ArcShape &arc);

// Bending by handle 1: both ends stay; the arc's middle lies at the mouse's distance s from the
// chord, on its side, and the arc is the circle arc through both ends and that middle, of radius
// (m^2 + s^2) / (2 s) but at most MaxArcRadius (m half the chord); when s exceeds the radius the
// arc is the half circle on the chord; a mouse on the chord makes it straight. An arc runs
// counter-clockwise from its start to its end, so a mouse on the left of the direction from
// start to end exchanges the two ends in the result.
ArcShape BendArc(const ArcShape &arc, TPoint mouse);

// Moving an end (handle 5 the start, 6 the end) of a curved line that is not straight: the
// sagitta s stays. With m half the distance from the fixed end to the mouse: when m <= s the
// moving end lies 2 s from the fixed end towards the mouse and the arc is the half circle of
// radius s; otherwise the moving end is the mouse and the arc the circle through both ends with
// sagitta s, bulging to the same side of the direction from start to end as before. A straight
// curved line's end simply follows the mouse, and so does the end of one without a
// sagitta, which then becomes straight.
ArcShape MoveArcEnd(const ArcShape &arc, int handle, TPoint mouse, double sagitta);

// --- new elements ---

// The rubber band of a creation tool from the snapped press pixel to the mouse pixel, both
// clamped to 0 and more: its width and height are the absolute differences + 1 pixel; its
// top-left corner is snapped in logical units and its far corner is SnapToGrid(top-left + the
// extent in logical units). Left, Top, Right, Bottom.
TRect CreationBand(QPoint startPixel, QPoint mousePixel, const ViewTransform &view,
                   const GridSettings &grid);

// The end of a right-angled line: (mouse x, start y) when the band is lower than it is wide,
// otherwise (start x, mouse y).
TPoint RightAngledEnd(TPoint start, TPoint mouse, const TRect &band);

} // namespace kinsheet
