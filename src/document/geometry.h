// Small planar tests shared by hit testing and rectangle intersection.
#pragma once

#include "chart_types.h"

#include <cmath>

namespace kinsheet {

// The side of the line a->b that p lies on: > 0 one side, < 0 the other, 0 on the line.
inline qint64 SideOf(TPoint a, TPoint b, TPoint p)
{
    return (qint64(b.x) - a.x) * (qint64(p.y) - a.y) - (qint64(b.y) - a.y) * (qint64(p.x) - a.x);
}

inline bool OppositeSides(qint64 s1, qint64 s2)
{
    return (s1 <= 0 && s2 >= 0) || (s1 >= 0 && s2 <= 0);
}

// Distance from p to the infinite line through a and b; the plain x or y difference for vertical
// and horizontal lines.
inline double DistanceToLine(TPoint a, TPoint b, TPoint p)
{
    if (a.x == b.x)
        return std::fabs(double(p.x) - a.x);
    if (a.y == b.y)
        return std::fabs(double(p.y) - a.y);
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return std::fabs(double(SideOf(a, b, p))) / std::sqrt(dx * dx + dy * dy);
}

// Left and top inclusive, right and bottom exclusive.
inline bool PointInBox(TPoint p, qint32 left, qint32 top, qint32 width, qint32 height)
{
    return p.x >= left && p.y >= top && qint64(p.x) < qint64(left) + width
        && qint64(p.y) < qint64(top) + height;
}

inline bool PointInRect(TPoint p, const TRect &r)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Inside the convex quadrilateral q0-q1-q2-q3 (in cycle order), edges included.
inline bool PointInQuad(TPoint p, const TPoint q[4])
{
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        const qint64 s = SideOf(q[i], q[(i + 1) % 4], p);
        pos |= s > 0;
        neg |= s < 0;
    }
    return !(pos && neg);
}

inline bool SegmentsCross(TPoint a, TPoint b, TPoint c, TPoint d)
{
    return OppositeSides(SideOf(a, b, c), SideOf(a, b, d))
        && OppositeSides(SideOf(c, d, a), SideOf(c, d, b));
}

inline qint32 ClampCoord(qint64 v)
{
    if (v > 2147483647)
        return 2147483647;
    if (v < -2147483647 - 1)
        return -2147483647 - 1;
    return qint32(v);
}

} // namespace kinsheet
