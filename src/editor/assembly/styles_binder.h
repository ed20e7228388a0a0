// Format > Get styles connected to the window: the defaults for new elements taken from the
// styles the selection shares.
#pragma once

#include "base/help_topics.h"

namespace kinsheet {

class ChartEdit;
class TMainForm;

void BindGetStylesCommand(TMainForm &form, ChartEdit &edit, const HelpHook &help);

} // namespace kinsheet
