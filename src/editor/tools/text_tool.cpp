/*
 * Turns a left press into a grid-snapped pixel and passes it to BeginNewText.
 */
#include "text_tool.h"

namespace kinsheet {

void TextTool::press(const ViewMouseEvent &e)
{
    if (e.button != Qt::LeftButton)
        return;
    DrawingView &view = host().View();
    host().BeginNewText(view.toScreen(view.SnapToGrid(e.logical)));
}

} // namespace kinsheet
