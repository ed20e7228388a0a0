// Finding chart text: which top-level element holds a search text next, from a search position
// that survives between Find Next presses, and where the view goes to show it.
#pragma once

#include "document/chart_element.h"

#include <QString>

namespace kinsheet {

// The box of a found text element, in logical units.
struct FoundBox
{
    qint32 left = 0, top = 0, width = 0, height = 0;
    bool operator==(const FoundBox &) const = default;
};

class TextFinder
{
public:
    enum Outcome { Found, NotFound, NothingToFind };
    struct Result
    {
        Outcome outcome = NothingToFind;
        qsizetype index = -1; // the top-level element that matched
        FoundBox box;
    };

    // The dialog is shown: the search starts again at the first element.
    void Reset();

    // Looks for the text from the search position on. A text other than the last one searched
    // for starts at the first element. Once the end has been reported, the next search starts
    // over at the first element. An empty text finds nothing and moves nothing.
    Result FindNext(const ElementList &elements, const QString &text, bool matchCase);

    qsizetype SearchPosition() const { return m_position; }
    const QString &LastSearchText() const { return m_lastText; }

private:
    qsizetype m_position = 0;
    QString m_lastText;
    bool m_endReported = false;
};

// The scroll origin that centres a box in a drawing area of the given size in pixels, never
// left of or above the chart's origin.
TPoint CentredScrollOrigin(const FoundBox &box, int areaWidth, int areaHeight, float zoomDivisor);

} // namespace kinsheet
