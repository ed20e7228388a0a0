// The navigator and the magnifier connected to the window: View > Chart view control and
// View > Magnifier with their check marks, the places, sizes and visibility kept in the options,
// and the window's Delete command given to the navigator's zoom box while that has the focus.
#pragma once

#include "base/help_topics.h"

#include <QObject>

#include <memory>

namespace kinsheet {

class BitmapDecoration;
class DrawingView;
class TMainForm;

// What it returns lives as long as the window's other parts. The decoration (page breaks) is
// drawn in the magnifier too; it may be null. F1 in the navigator opens its help topic.
std::unique_ptr<QObject> BindNavigatorAndMagnifier(TMainForm &form, DrawingView *view,
                                                   BitmapDecoration *decoration,
                                                   HelpHook help = {});

} // namespace kinsheet
