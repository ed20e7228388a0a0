// The enlarged text's threshold, font, size, place and line alignment.
#include "enlarged_text_geometry.h"

#include "base/rounding.h"

#include <algorithm>

namespace kinsheet {

namespace {

constexpr int RightOfMouse = 20;
constexpr int AboveMouse = 40;
constexpr int ExtraWidth = 8;
constexpr int ExtraHeight = 3;
constexpr int AlignRight = 1;
constexpr int AlignCentre = 2;

} // namespace

bool EnlargedTextWanted(bool enabled, double zoomPercent, int thresholdPercent)
{
    return enabled && zoomPercent < double(thresholdPercent);
}

FontRecord EnlargedTextFont(const FontRecord &elementFont, const FontRecord &enlargeFont,
                            bool useElementStyle)
{
    if (!useElementStyle)
        return enlargeFont;
    FontRecord f = elementFont;
    f.Height = enlargeFont.Height;
    f.Size = enlargeFont.Size;
    return f;
}

QSize EnlargedTextSize(int widestLine, int textHeight)
{
    return QSize(SaturatingAdd(std::max(widestLine, 0), ExtraWidth),
                 SaturatingAdd(std::max(textHeight, 0), ExtraHeight));
}

QPoint EnlargedTextPlace(QPoint mouse, QSize window, QSize area)
{
    // A child of the drawing view is cut off at the view's edges, where a window of its own
    // would have gone on over the screen: there it is moved back in instead.
    int left = SaturatingAdd(mouse.x(), RightOfMouse);
    int top = std::max(mouse.y() - AboveMouse, 0);
    left = std::max(std::min(left, area.width() - window.width()), 0);
    top = std::max(std::min(top, area.height() - window.height()), 0);
    return QPoint(left, top);
}

int EnlargedLineLeft(int alignment, int widestLine, int lineWidth)
{
    const int room = std::max(widestLine - lineWidth, 0);
    switch (alignment) {
    case AlignRight:
        return EnlargedTextLeft + room;
    case AlignCentre:
        return EnlargedTextLeft + room / 2;
    default:
        return EnlargedTextLeft;
    }
}

} // namespace kinsheet
