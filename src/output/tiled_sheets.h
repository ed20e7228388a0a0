// Tiled printing, for wall charts glued from sheets: each sheet also shows a strip of the pages
// to its right and below (the overlap, in its margins), and thin marks at its page's corners,
// outside the page, by which the sheets are trimmed and laid edge to edge.
#pragma once

#include "page_loop.h"

namespace kinsheet {

// Where a page's elements are drawn on its sheet.
struct TiledPage
{
    QRect Clip; // device dots: the printable page, grown by the overlap
    TRect Area; // logical: the page, grown likewise
};

// The page's part of the sheet: without an overlap the layout's clip and the page; with one,
// grown to the right when the selection goes on to the right and downwards when it goes on below,
// by the overlap or as much of the margin as the device can print on.
TiledPage TiledPageOf(const OutputLayout &layout, const TRect &pageArea, QPoint page,
                      const PageRange &selection, const PrintJob &job,
                      const ChartSettings &settings, const DeviceValues &device);

// Draws the cut marks at the four corners of the page on its sheet: short lines along the page's
// edges, in the margins, a gap away from the corner and no longer than the margin holds.
void DrawCutMarks(QPainter &painter, const OutputLayout &layout, const ChartSettings &settings,
                  const DeviceValues &device);

} // namespace kinsheet
