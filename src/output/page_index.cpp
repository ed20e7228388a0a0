#include "page_index.h"

#include <algorithm>

namespace kinsheet {

namespace {

// An element spanning more pages than this in both directions is kept in one list that every
// page looks at; below it an element is filed under each row (or column) it spans.
constexpr int SpanFiledPerPage = 64;

} // namespace

PageIndex::PageIndex(const ElementList &elements, const PageGrid &grid, const PageRange &selection)
    : m_selection(selection)
{
    if (selection.isEmpty())
        return;
    m_rows.resize(size_t(selection.rows()));
    m_columns.resize(size_t(selection.columns()));
    for (size_t i = 0; i < elements.size(); ++i) {
        const TChartElement &e = *elements[i];
        // The box in both senses of a negative size: every test of what a page shows starts from
        // it.
        const qint64 x0 = e.Left, x1 = qint64(e.Left) + e.Width;
        const qint64 y0 = e.Top, y1 = qint64(e.Top) + e.Height;
        const auto column = [&](qint64 x) {
            return grid.columnAt(qint32(std::clamp<qint64>(x, -MaxCoord, MaxCoord)));
        };
        const auto row = [&](qint64 y) {
            return grid.rowAt(qint32(std::clamp<qint64>(y, -MaxCoord, MaxCoord)));
        };
        // A page's area includes its far edges, so a box ending on a page boundary meets the
        // page after it too.
        const int c0 = std::max(selection.Left, column(std::min(x0, x1)) - 1);
        const int c1 = std::min(selection.Right, column(std::max(x0, x1)));
        const int r0 = std::max(selection.Top, row(std::min(y0, y1)) - 1);
        const int r1 = std::min(selection.Bottom, row(std::max(y0, y1)));
        if (c0 <= c1 && r0 <= r1)
            add(i, c0, c1, r0, r1);
    }
}

void PageIndex::add(size_t element, int c0, int c1, int r0, int r1)
{
    if (r1 - r0 < SpanFiledPerPage) {
        for (int r = r0; r <= r1; ++r)
            m_rows[size_t(r - m_selection.Top)].push_back({element, c0, c1});
    } else if (c1 - c0 < SpanFiledPerPage) {
        for (int c = c0; c <= c1; ++c)
            m_columns[size_t(c - m_selection.Left)].push_back({element, r0, r1});
    } else {
        m_large.push_back(element);
    }
}

std::vector<size_t> PageIndex::candidates(int column, int row) const
{
    std::vector<size_t> found;
    if (m_selection.isEmpty() || column < m_selection.Left || column > m_selection.Right
        || row < m_selection.Top || row > m_selection.Bottom)
        return found;
    for (const Entry &e : m_rows[size_t(row - m_selection.Top)])
        if (column >= e.first && column <= e.last)
            found.push_back(e.element);
    const size_t fromRows = found.size();
    for (const Entry &e : m_columns[size_t(column - m_selection.Left)])
        if (row >= e.first && row <= e.last)
            found.push_back(e.element);
    found.insert(found.end(), m_large.begin(), m_large.end());
    if (fromRows != found.size())
        std::sort(found.begin(), found.end());
    return found;
}

} // namespace kinsheet
