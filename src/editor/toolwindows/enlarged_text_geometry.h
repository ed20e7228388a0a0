// The enlarged text's rules without a widget: when a hovered text is shown enlarged, in which
// font, how large its window is, where it goes and where each line starts.
#pragma once

#include "document/chart_types.h"

#include <QPoint>
#include <QSize>

namespace kinsheet {

// Shown while the preference is on and the zoom is below its threshold (a percentage).
bool EnlargedTextWanted(bool enabled, double zoomPercent, int thresholdPercent);

// With the element's font style the element's font at the enlarged font's size, otherwise the
// enlarged font itself.
FontRecord EnlargedTextFont(const FontRecord &elementFont, const FontRecord &enlargeFont,
                            bool useElementStyle);

// The text is drawn 3 pixels from the left and 1 from the top; the window is the widest line
// plus 8 pixels wide and the text's height plus 3 high, which leaves room for its frame.
constexpr int EnlargedTextLeft = 3;
constexpr int EnlargedTextTop = 1;
QSize EnlargedTextSize(int widestLine, int textHeight);

// The window's top-left in the drawing area: 20 pixels right of and 40 above the mouse, moved
// back inside the area where it would leave it (never above or left of it).
QPoint EnlargedTextPlace(QPoint mouse, QSize window, QSize area);

// The left of a line of the given width under the element's alignment (TChartText::Align:
// 0 left, 1 right, 2 centre) among lines as wide as the widest.
int EnlargedLineLeft(int alignment, int widestLine, int lineWidth);

} // namespace kinsheet
