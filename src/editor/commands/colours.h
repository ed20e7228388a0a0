// The colour commands: the palette's swatches colour the selection's lines (and text) or fills,
// or, with nothing selected, the defaults for new elements. Repeat format uses them as well.
#pragma once

#include "chart_edit.h"

#include "document/chart_types.h"

namespace kinsheet {

// Left click: the line colour; a text also takes it as its font colour. One undo step.
void SetLineColour(ChartEdit &edit, Colour colour);
// Right click: the fill colour. One undo step.
void SetFillColour(ChartEdit &edit, Colour colour);

} // namespace kinsheet
