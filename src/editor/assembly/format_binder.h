// The Format menu's commands connected to the window: font, text alignment, word wrap, text
// rotation, line style, patterns and Repeat format; with nothing selected they change the
// defaults for new elements.
#pragma once

#include "base/help_topics.h"

namespace kinsheet {

class ChartEdit;
class TMainForm;

void BindFormatCommands(TMainForm &form, ChartEdit &edit, const HelpHook &help);

} // namespace kinsheet
