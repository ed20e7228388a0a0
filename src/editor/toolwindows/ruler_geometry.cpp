// The ruler's arithmetic: strips, tick spacing, ticks, the dragged origin and the readouts.
#include "ruler_geometry.h"

#include "base/rounding.h"

#include <algorithm>
#include <cmath>

namespace kinsheet {

namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr double TenthsMmPerInch = 254;
// Ticks closer together than these distances are widened tenfold in RulerTickScale.
constexpr double MinInchTickPixels = 1.6;
constexpr double MinMillimetreTickPixels = 2;
// Far more than any zoom needs (the smallest zoom widens inch ticks five times).
constexpr int MaxWidenings = 40;

// Zero, negative, infinite and not-a-number divisors all become 1, so the callers can divide by
// the result.
double usableDivisor(float zoomDivisor)
{
    const double d = double(zoomDivisor);
    return std::isfinite(d) && d > 0 ? d : 1.0;
}

// With ticks of 0.1 inch, tick 10 reads 1; with ticks of 1 mm it reads 10. Rounding takes off the
// binary error of 0.1, and ticks before the origin get negative labels.
QString labelFor(qint64 index, double tickValue)
{
    return QString::number(std::llround(double(index) * tickValue));
}

} // namespace

// The strip ends one pixel short of the origin, which matches the half-open ranges in RulerGrabAt.
QRect RulerVerticalStrip(QPoint origin, QSize area)
{
    return QRect(origin.x() - RulerStripWidth, 0, RulerStripWidth, area.height());
}

QRect RulerHorizontalStrip(QPoint origin, QSize area)
{
    return QRect(0, origin.y() - RulerStripWidth, area.width(), RulerStripWidth);
}

QRect RulerCrossing(QPoint origin)
{
    return QRect(origin - QPoint(RulerStripWidth, RulerStripWidth),
                 QSize(RulerStripWidth, RulerStripWidth));
}

// Value and spacing grow together, so their ratio holds. At 96 pixels per inch and divisor 1, inch
// ticks lie 9.6 pixels apart and stay; at divisor 10 they would lie 0.96 apart, so they become
// whole inches at 9.6. At divisor 2, millimetre ticks of 1.89 pixels become ticks of 10 mm at
// 18.9.
RulerScale RulerTickScale(LengthUnit unit, double pixelsPerInch, float zoomDivisor)
{
    const double ppi
        = std::isfinite(pixelsPerInch) && pixelsPerInch > 0 ? pixelsPerInch : double(LogicalDpi);
    const double pixelsPerUnit = unit == LengthUnit::Inches ? ppi : ppi / MillimetresPerInch;
    const double minimum = unit == LengthUnit::Inches ? MinInchTickPixels : MinMillimetreTickPixels;
    RulerScale s;
    s.TickValue = unit == LengthUnit::Inches ? 0.1 : 1.0;
    s.TickPixels = s.TickValue * pixelsPerUnit / usableDivisor(zoomDivisor);
    for (int i = 0; i < MaxWidenings && s.TickPixels < minimum; ++i) {
        s.TickValue *= 10;
        s.TickPixels *= 10;
    }
    return s;
}

std::vector<RulerTick> RulerTicks(int origin, int extent, const RulerScale &scale)
{
    std::vector<RulerTick> ticks;
    // The negated comparison also catches a spacing that is not a number. Below one pixel there
    // would be more ticks than pixels.
    if (!(scale.TickPixels >= 1) || !std::isfinite(scale.TickPixels) || extent <= 0)
        return ticks;
    // Tick i lies at origin + i * spacing; the origin itself may lie outside the area.
    const qint64 first = qint64(std::ceil((0.0 - origin) / scale.TickPixels));
    // Origin 100, extent 250 and spacing 9.6 give the ticks from -10, at pixel 4, to 15, at pixel
    // 244.
    const qint64 last = qint64(std::floor((double(extent) - origin) / scale.TickPixels));
    for (qint64 i = first; i <= last; ++i) {
        RulerTick t;
        // Each position is worked out from the index, not from the tick before, so rounding does
        // not add up: 109.6 goes to 110 and 119.2 to 119.
        t.Position = RoundHalfAway(origin + double(i) * scale.TickPixels);
        // The remainder of a negative multiple is 0 too, so the pattern runs on unbroken across
        // the origin.
        t.Length = i % 5 == 0 ? 6 : 3;
        t.Labelled = i % 10 == 0;
        if (t.Labelled)
            t.Label = labelFor(i, scale.TickValue);
        ticks.push_back(t);
    }
    return ticks;
}

// The two tests are independent: a press where the strips cross moves the origin both ways, and a
// press outside both moves nothing.
RulerGrab RulerGrabAt(QPoint press, QPoint origin)
{
    RulerGrab g;
    g.MovesX = press.x() >= origin.x() - RulerStripWidth && press.x() < origin.x();
    g.MovesY = press.y() >= origin.y() - RulerStripWidth && press.y() < origin.y();
    return g;
}

RulerDragEnd EndRulerDrag(QPoint origin, QSize area)
{
    RulerDragEnd end;
    // An origin exactly on the far edge keeps the ruler on; only one beyond it switches the ruler
    // off.
    end.SwitchOff = origin.x() > area.width() || origin.y() > area.height();
    // A strip ends at the origin, so an origin nearer the edge than a strip's width would leave
    // that strip (partly) outside the area where it could no longer be taken hold of.
    end.Origin
        = QPoint(std::max(origin.x(), RulerStripWidth), std::max(origin.y(), RulerStripWidth));
    return end;
}

QPoint KeepRulerOrigin(QPoint origin, QSize area)
{
    // An origin at 500 in an area now 400 wide goes to 400, where the vertical strip still lies
    // inside. Small coordinates are left alone.
    return QPoint(std::min(origin.x(), area.width()), std::min(origin.y(), area.height()));
}

qint32 RulerDistanceTenths(int pixels, float zoomDivisor, double pixelsPerInch)
{
    const double ppi
        = std::isfinite(pixelsPerInch) && pixelsPerInch > 0 ? pixelsPerInch : double(LogicalDpi);
    // 96 pixels at divisor 2 and 96 pixels per inch are 2 inches, hence 508 tenths of a
    // millimetre. The sign is kept, so points left of or above the origin give negative distances.
    return RoundHalfAway(double(pixels) * usableDivisor(zoomDivisor) / ppi * TenthsMmPerInch);
}

QString RulerReadout(QPoint mouse, QPoint origin, float zoomDivisor, double pixelsPerInch,
                     LengthUnit unit)
{
    const qint32 x = RulerDistanceTenths(mouse.x() - origin.x(), zoomDivisor, pixelsPerInch);
    const qint32 y = RulerDistanceTenths(mouse.y() - origin.y(), zoomDivisor, pixelsPerInch);
    return QLatin1Char(' ') + FormatLength(x, unit) + QStringLiteral(" x ") + FormatLength(y, unit);
}

QString RulerOriginText(QPoint origin, const ViewTransform &view)
{
    // These are the logical coordinates of the origin itself, so they depend on the view's
    // transform and not on the ruler's unit.
    return QStringLiteral(" RX:%1  RY:%2")
        .arg(view.ToLogicalX(origin.x()))
        .arg(view.ToLogicalY(origin.y()));
}

} // namespace kinsheet
