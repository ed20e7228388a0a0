// Rounding of geometry: half away from zero, clamped so that no conversion overflows.
#pragma once

#include <QtGlobal>
#include <cmath>
#include <limits>

namespace kinsheet {

// Rounds half away from zero. Values outside the 32-bit range (or NaN) are clamped, because a
// corrupt file or an absurd scale factor must not turn into undefined behaviour.
inline qint32 RoundHalfAway(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = std::round(v);
    if (r >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (r <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(r);
}

// a * b / c rounded half away from zero, as font heights are derived from point sizes.
inline qint32 MulDiv(qint32 a, qint32 b, qint32 c)
{
    if (c == 0)
        return -1;
    return RoundHalfAway(double(a) * double(b) / double(c));
}

// Adds without wrapping around: the result sticks at the 32-bit limits.
inline qint32 SaturatingAdd(qint32 a, qint64 b)
{
    const qint64 r = qint64(a) + b;
    if (r > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (r < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return qint32(r);
}

// A coordinate rounded half away from zero to a multiple of a grid spacing (left as it is for a
// spacing below 1), kept within the 32-bit range.
inline qint32 SnapCoordinate(qint64 v, qint32 spacing)
{
    const qint64 snapped = spacing > 0 ? qint64(RoundHalfAway(double(v) / spacing)) * spacing : v;
    return SaturatingAdd(0, snapped);
}

} // namespace kinsheet
