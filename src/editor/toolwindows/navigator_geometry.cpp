#include "navigator_geometry.h"

#include "editor/view/view_geometry.h"

#include <cmath>

namespace kinsheet {

namespace {

// Offsets are taken in 64 bits: a point far outside the picture must not overflow.
struct Offset
{
    qint64 x, y;
    qint64 squared() const { return x * x + y * y; }
};

Offset offsetFromCentre(QPoint pos, int pictureWidth)
{
    const QPoint c = JoystickCentre(pictureWidth);
    return {qint64(pos.x()) - c.x(), qint64(pos.y()) - c.y()};
}

} // namespace

std::optional<QPoint> JoystickPressOffset(QPoint pos, int pictureWidth)
{
    const Offset d = offsetFromCentre(pos, pictureWidth);
    const qint64 r = JoystickRadius(pictureWidth);
    if (d.squared() > r * r)
        return std::nullopt;
    return QPoint(int(d.x), int(d.y));
}

QPoint JoystickDragOffset(QPoint pos, int pictureWidth)
{
    const Offset d = offsetFromCentre(pos, pictureWidth);
    const qint64 r = JoystickRadius(pictureWidth);
    if (d.squared() <= r * r)
        return QPoint(int(d.x), int(d.y));
    const double k = double(r) / std::hypot(double(d.x), double(d.y));
    Offset onCircle {std::llround(double(d.x) * k), std::llround(double(d.y) * k)};
    // Rounding may leave the point a hair outside; step it in so that it stays on the circle.
    while (onCircle.squared() > r * r) {
        qint64 &longer = std::abs(onCircle.x) >= std::abs(onCircle.y) ? onCircle.x : onCircle.y;
        longer -= longer > 0 ? 1 : -1;
    }
    return QPoint(int(onCircle.x), int(onCircle.y));
}

QString ZoomBoxText(double percent)
{
    return ZoomPercentText(percent).left(ZoomBoxLength);
}

std::optional<QString> ZoomBoxRequest(const QString &typed)
{
    QString text = typed.trimmed();
    // A percent sign typed after the number is the label's.
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    text = text.trimmed();
    if (!ParseZoomPercent(text))
        return std::nullopt;
    return text;
}

} // namespace kinsheet
