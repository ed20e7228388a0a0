// The Format menu's commands connected to the window: font, text alignment, word wrap, text
// rotation, line style, patterns and Repeat format; with nothing selected they change the
// defaults for new elements.
#pragma once

#include "base/help_topics.h"

namespace kinsheet {

class ChartEdit;
class TMainForm;
struct RememberedFormat;

void BindFormatCommands(TMainForm &form, ChartEdit &edit, const HelpHook &help);

// What Repeat format applies again, kept with the window. The colour palette records its last
// line and fill colours here when it sets LastFormat.
RememberedFormat &RememberedFormatOf(TMainForm &form);

} // namespace kinsheet
