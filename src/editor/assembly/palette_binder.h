// The colour palette tool window connected to the window: View > Colour palette and its button,
// the swatches that colour the selection's lines (left click) and fills (right click), or the
// defaults for new elements with nothing selected.
#pragma once

#include "base/help_topics.h"

#include <QObject>

#include <memory>

namespace kinsheet {

class ChartEdit;
class DrawingView;
class TMainForm;

// What it returns lives as long as the window's other parts.
std::unique_ptr<QObject> BindColourPalette(TMainForm &form, ChartEdit &edit, DrawingView *view,
                                           const HelpHook &help);

} // namespace kinsheet
