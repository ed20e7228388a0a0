// Overlap and cut marks of tiled sheets.
#include "tiled_sheets.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kinsheet {

namespace {

// A length of the device as logical units, rounded up so that the strip is never short.
qint32 logicalOf(qint32 dots, double scale)
{
    // Example: 3 dots at 2.5 units a dot are 7.5, which becomes 8.
    return qint32(std::ceil(dots * scale));
}

} // namespace

TiledPage TiledPageOf(const OutputLayout &layout, const TRect &area, QPoint page,
                      const PageRange &selection, const PrintJob &job, const ChartSettings &s,
                      const DeviceValues &d)
{
    TiledPage t {layout.Clip, area};
    const qint32 overlap = std::clamp(job.Overlap, 0, MaxTileOverlap);
    if (overlap == 0)
        return t;
    // Only a page with a selected neighbour to its right grows: with columns up to 2, pages 0 and
    // 1 do and page 2 does not.
    if (page.x() < selection.Right) {
        // The strip may only use the printable part of the margin: a margin of 120 less a border
        // of 50 leaves 70, so an overlap of 100 is cut to 70. A border wider than the margin gives
        // 0.
        const qint32 room = std::max(0, s.RightMargin - d.NonPrintRight);
        const qint32 dots = TenthsToDots(std::min(overlap, room), d.DpiX);
        t.Clip.setRight(t.Clip.right() + dots);
        // The area grows by the same dots in logical units, to match the clip; the saturating sum
        // holds it at the limit instead of wrapping.
        t.Area.right = SaturatingAdd(t.Area.right, logicalOf(dots, layout.ScaleX));
    }
    if (page.y() < selection.Bottom) {
        const qint32 room = std::max(0, s.BottomMargin - d.NonPrintBottom);
        const qint32 dots = TenthsToDots(std::min(overlap, room), d.DpiY);
        t.Clip.setBottom(t.Clip.bottom() + dots);
        t.Area.bottom = SaturatingAdd(t.Area.bottom, logicalOf(dots, layout.ScaleY));
    }
    return t;
}

void DrawCutMarks(QPainter &p, const OutputLayout &layout, const ChartSettings &s,
                  const DeviceValues &d)
{
    const PaperSize paper = OrientedPaper(s);
    const int x0 = layout.Offset.x(), y0 = layout.Offset.y();
    // The last dot inside the page, hence the minus one: left 100 and width 500 give 599.
    const int x1 = layout.Clip.left() + layout.Clip.width() - 1;
    const int y1 = layout.Clip.top() + layout.Clip.height() - 1;
    // Measured from the corner of the printable area, where the painter's origin lies, so the left
    // border comes off the paper's width: 2100 less 50 is 2050 tenths.
    const int paperRight = TenthsToDots(qint64(paper.Width) - d.NonPrintLeft, d.DpiX);
    const int paperBottom = TenthsToDots(qint64(paper.Height) - d.NonPrintTop, d.DpiY);
    const int gapX = TenthsToDots(CutMarkGap, d.DpiX), gapY = TenthsToDots(CutMarkGap, d.DpiY);
    const int lengthX = TenthsToDots(CutMarkLength, d.DpiX);
    const int lengthY = TenthsToDots(CutMarkLength, d.DpiY);
    // The marks of each side, as long as its margin allows after the gap.
    const int left = std::min(lengthX, x0 - gapX),
              right = std::min(lengthX, paperRight - x1 - gapX);
    // A margin no wider than the gap gives zero or less, and the loops below then leave the mark
    // out: a y0 of 10 with a gap of 12 gives -2.
    const int top = std::min(lengthY, y0 - gapY),
              bottom = std::min(lengthY, paperBottom - y1 - gapY);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // At least one dot wide, however coarse the device. The flat cap ends a line at its end point;
    // a square one would reach into the gap.
    p.setPen(QPen(Qt::black, std::max(1, TenthsToDots(CutMarkWidth, d.DpiX)), Qt::SolidLine,
                  Qt::FlatCap));
    for (const int y : {y0, y1}) {
        if (left > 0)
            p.drawLine(x0 - gapX - left, y, x0 - gapX, y);
        if (right > 0)
            p.drawLine(x1 + gapX, y, x1 + gapX + right, y);
    }
    for (const int x : {x0, x1}) {
        if (top > 0)
            p.drawLine(x, y0 - gapY - top, x, y0 - gapY);
        if (bottom > 0)
            p.drawLine(x, y1 + gapY, x, y1 + gapY + bottom);
    }
    p.restore();
}

} // namespace kinsheet
