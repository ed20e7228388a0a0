// What the drawing view lays over the chart in inverting mode: the outlines of the selection
// while it is dragged, a tool's figure (rubber band, new element) and the six handles.
#pragma once

#include "document/element_context.h"
#include "document/geometry.h"

#include <QPoint>
#include <QPolygon>
#include <QRect>

#include <vector>

class QPainter;

namespace kinsheet {

struct TOutline;

// Dotted for the dragged selection and the rubber band, dash-dot-dot for end-point outlines and
// group members, solid for a new element.
enum class OutlineStyle { Dotted, DashDotDot, Solid };

// One outline in drawing-area pixels.
struct OverlayFigure
{
    enum Shape { Rectangle, RoundRectangle, Ellipse, Polygon, Line, Arc };
    Shape shape = Rectangle;
    OutlineStyle style = OutlineStyle::Dotted;
    QRect box; // Rectangle, RoundRectangle, Ellipse; the circle's square for Arc
    QPolygon points; // Polygon corners; the two ends of Line and Arc
};

// The figure an outline's pending geometry gives: a line from its start to its end, an arc, the
// turned corners of a text, the box of anything else.
OverlayFigure OutlineFigure(const TOutline &outline, const ViewTransform &view);

// The pixels a figure may touch, for repainting what it covered.
QRect FigureBounds(const OverlayFigure &figure);

// Draws a figure so that drawing over it shows what lies below in inverse colours.
void DrawInverted(QPainter &painter, const OverlayFigure &figure);
// The same for many figures at once, the painter set up once (a dragged selection may hold
// tens of thousands of outlines).
void DrawInvertedFigures(QPainter &painter, const std::vector<OverlayFigure> &figures);

// A handle: a square, or a circle for a joined line end, in inverting mode so that a black
// handle shows on any colour.
struct HandleMark
{
    bool visible = false;
    QRect rect;
    bool round = false;
};
void DrawHandle(QPainter &painter, const HandleMark &handle, Colour colour);

} // namespace kinsheet
