// Font heights and sizes follow each other at the logical resolution.
#include "chart_types.h"

#include "base/rounding.h"

namespace kinsheet {

void FontRecord::setSize(qint32 points)
{
    Size = points;
    Height = RoundHalfAway(-double(points) * LogicalDpi / 72);
}

void FontRecord::setHeight(qint32 height)
{
    Height = height;
    Size = RoundHalfAway(-double(height) * 72 / LogicalDpi);
}

} // namespace kinsheet
