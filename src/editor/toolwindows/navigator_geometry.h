// The arithmetic of the navigator without a widget: where a press or drag on the joystick puts
// its offset, and the text of the zoom box.
#pragma once

#include <QPoint>
#include <QString>
#include <optional>

namespace kinsheet {

// The joystick picture is square; its active circle has this radius around (r, r).
constexpr int JoystickPictureSize = 91;
constexpr int JoystickRadius(int pictureWidth)
{
    return pictureWidth / 2 - 1;
}
constexpr QPoint JoystickCentre(int pictureWidth)
{
    return {JoystickRadius(pictureWidth), JoystickRadius(pictureWidth)};
}

// The offset from the centre of a press at a point of the picture; none outside the circle,
// where a press does nothing.
std::optional<QPoint> JoystickPressOffset(QPoint pos, int pictureWidth = JoystickPictureSize);

// The offset of a drag to a point: a point outside the circle is pulled back onto it along the
// same direction, so that the speed never grows past the one at its edge.
QPoint JoystickDragOffset(QPoint pos, int pictureWidth = JoystickPictureSize);

// The zoom box holds at most this many characters.
constexpr int ZoomBoxLength = 5;

// What the zoom box shows for a zoom: the percentage as the status bar writes it, which fits the
// box (whole numbers from 1 up, three decimals below).
QString ZoomBoxText(double percent);

// The zoom text the box asks for when Enter is pressed, or none when it is not a percentage from
// 0.001 to 400 (the box then gets back its last accepted text).
std::optional<QString> ZoomBoxRequest(const QString &typed);

} // namespace kinsheet
