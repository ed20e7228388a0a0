// Drawing of shapes, lines, curved lines, pictures and groups, and the pieces they share: pens,
// styled and patterned lines, clipping, selection markers and picture stretching.
#pragma once

#include "chart_element.h"
#include "render_context.h"

#include <QColor>
#include <QImage>
#include <QPoint>

class QPainter;

namespace kinsheet {

// A stored colour (0x00BBGGRR, or a system colour) as QColor.
QColor ToQColor(Colour colour);

// The device pen of a line style, width and colour: style 0 solid ... 5 none, 6 solid, 7 and 8
// dotted. Dashes follow the device's cosmetic pattern lengths.
void ApplyPen(QPainter &painter, const PenRecord &pen, qint32 deviceWidth);

// Clips a segment to the rectangle (Cohen-Sutherland); false when nothing of it is inside.
bool ClipSegment(QPoint &a, QPoint &b, const QRect &clip);

// Draws one line in device units with a pen record: by the device, or with the patterned method
// (dashes, round and square dots, double lines) when patterned is set.
void DrawStyledLine(QPainter &painter, QPoint a, QPoint b, const PenRecord &pen, double scale,
                    bool patterned);

// The small squares (or circles, on joined ends in end-point mode) over a selected element.
void DrawSelectionMarkers(RenderContext &rc, const TChartElement &element);

// Draws a picture scaled into a device rectangle; a width or height below 1 takes the picture's
// own size. A picture of more pixels than the device takes at once is drawn in quarters (printer
// drivers refuse very large pictures whole).
constexpr qint64 DevicePictureLimit = qint64(64) << 20;
void StretchPicture(QPainter &painter, const QImage &picture, qint32 x, qint32 y, qint32 width,
                    qint32 height, qint64 devicePixelLimit = DevicePictureLimit);

// Draws the top-level elements that meet the logical rectangle, in drawing order.
void DrawElements(RenderContext &rc, const ElementList &elements, const TRect &logicalArea);

// Renders a logical area of a chart as the screen shows it at a zoom, onto a white image.
struct ScreenRenderOptions
{
    TRect area; // logical
    float zoomDivisor = 1.0f;
    bool displayImages = true;
    bool thickLines = true;
    QString imageFolder;
};
QImage RenderChartImage(const ElementList &elements, const ScreenRenderOptions &options);

} // namespace kinsheet
