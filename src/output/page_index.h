// Which top-level elements can meet each page of a selection, found from their boxes once, so
// that a run of many pages visits on each page only what is near it: an element far from the
// others stretches the selection, but the pages it adds cost only the elements on them.
#pragma once

#include "document/chart_element.h"
#include "page_grid.h"

#include <vector>

namespace kinsheet {

class PageIndex
{
public:
    PageIndex(const ElementList &elements, const PageGrid &grid, const PageRange &selection);

    // The indexes into the element list of the elements whose box meets the page, in drawing
    // order. Every element that can draw on the page is among them.
    std::vector<size_t> candidates(int column, int row) const;

private:
    struct Entry
    {
        size_t element;
        int first, last; // the columns (in a row bucket) or rows (in a column bucket) it spans
    };
    void add(size_t element, int c0, int c1, int r0, int r1);

    PageRange m_selection;
    std::vector<std::vector<Entry>> m_rows; // elements a few pages tall, by row
    std::vector<std::vector<Entry>> m_columns; // tall but narrow elements, by column
    std::vector<size_t> m_large; // elements many pages wide and tall, met on most pages
};

} // namespace kinsheet
