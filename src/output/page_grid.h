// The grid of equal pages over the logical plane, the page selection, and how both are drawn over
// the view: page breaks, the selection outline and the rubber band of the page selection tool.
#pragma once

#include "document/chart_element.h"
#include "document/chart_settings.h"
#include "document/element_context.h"
#include "page_setup.h"

#include <QRect>
#include <optional>

class QPainter;

namespace kinsheet {

// Page (c, r) covers x from c * PW to (c + 1) * PW and y from r * PH to (r + 1) * PH.
struct PageGrid
{
    PageSize Size;

    TRect page(int column, int row) const;
    // The column and row of a logical point (negative to the left of and above the origin).
    int columnAt(qint32 x) const;
    int rowAt(qint32 y) const;
};

// An inclusive range of page columns and rows; Left = -1 means no pages.
struct PageRange
{
    int Left = -1, Top = -1, Right = -1, Bottom = -1;

    bool isEmpty() const { return Left < 0; }
    qint64 columns() const { return isEmpty() ? 0 : qint64(Right) - Left + 1; }
    qint64 rows() const { return isEmpty() ? 0 : qint64(Bottom) - Top + 1; }
    bool operator==(const PageRange &) const = default;
};

// The pages of a range, counted in 64 bits.
inline qint64 PageCount(const PageRange &range)
{
    return range.columns() * range.rows();
}
// More pages than this in one print or export are asked about in the window and refused by the
// command line unless they are named: one element far from the rest can stretch "all pages"
// over tens of thousands of pages.
constexpr qint64 MaxPagesWithoutQuestion = 1000;

PageRange SelectedPages(const ChartSettings &settings);
void SetSelectedPages(ChartSettings &settings, const PageRange &range);
// Selects every page from the first to the last one the chart's elements reach. False when the
// chart has nothing on its pages; a page setup without a size selects nothing (its own check
// reports it).
bool SelectAllPages(ChartSettings &settings, const ElementList &elements);
// The pages between the page under one logical point and the page under another, both
// inclusive; pages left of or above the origin cannot be selected.
PageRange PagesBetween(const PageGrid &grid, TPoint from, TPoint to);

// The device rectangle around a range of pages; an edge beyond the visible rectangle is held
// just outside it, so that it stays off the screen whatever the page's coordinates.
QRect PageRangeRect(const ViewTransform &view, const PageGrid &grid, const PageRange &range,
                    const QRect &visible);

// Page breaks are not drawn below this zoom (ZoomDivisor above 200).
constexpr float MaxPageBreakZoomDivisor = 200.0f;

// Draws red dotted page breaks over the visible device rectangle, and the outline of the
// selected pages in solid red (PaintPageBreaks). Nothing below 0.5 % zoom.
void PaintPageBreaks(QPainter &painter, const ViewTransform &view, const PageGrid &grid,
                     const QRect &visible, const PageRange &selection);

// The rubber band of the page selection tool: a 2-pixel red rectangle drawn by inverting, so
// that drawing it again erases it.
class PageOutline
{
public:
    // Erases the outline drawn before (if any) and draws the one around range (none when empty).
    void PaintPageOutline(QPainter &painter, const ViewTransform &view, const PageGrid &grid,
                          const QRect &visible, const PageRange &range);
    // Forgets the outline without erasing it (the view was repainted from scratch).
    void reset() { m_shown.reset(); }
    std::optional<PageRange> shown() const { return m_shown; }

private:
    void invert(QPainter &painter, const ViewTransform &view, const PageGrid &grid,
                const QRect &visible, const PageRange &range) const;
    std::optional<PageRange> m_shown;
};

} // namespace kinsheet
