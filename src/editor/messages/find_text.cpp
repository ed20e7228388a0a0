// The search over the top-level elements.
#include "find_text.h"

#include "base/rounding.h"

#include <algorithm>

namespace kinsheet {

void TextFinder::Reset()
{
    m_position = 0;
    m_endReported = false;
}

TextFinder::Result TextFinder::FindNext(const ElementList &elements, const QString &text,
                                        bool matchCase)
{
    if (text.isEmpty())
        return {};
    if (text != m_lastText) {
        m_lastText = text;
        Reset();
    } else if (m_endReported) {
        Reset();
    }
    // The elements compare their upper-cased text when case does not matter.
    const QString wanted = matchCase ? text : text.toUpper();
    const qsizetype count = qsizetype(elements.size());
    while (m_position < count) {
        const TChartElement &element = *elements[size_t(m_position)];
        ++m_position;
        TRect box;
        if (element.FindText(wanted, matchCase, box)) {
            // The elements report their box as left, top, width and height.
            return {Found, m_position - 1, {box.left, box.top, box.right, box.bottom}};
        }
    }
    m_position = count;
    m_endReported = true;
    return {NotFound, -1, {}};
}

TPoint CentredScrollOrigin(const FoundBox &box, int areaWidth, int areaHeight, float zoomDivisor)
{
    const double zoom = double(zoomDivisor);
    const qint32 x = RoundHalfAway(double(box.left) - (areaWidth * zoom - box.width) / 2);
    const qint32 y = RoundHalfAway(double(box.top) - (areaHeight * zoom - box.height) / 2);
    return {std::max(x, 0), std::max(y, 0)};
}

} // namespace kinsheet
