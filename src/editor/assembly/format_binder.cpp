#include "format_binder.h"

#include "main_form.h"

#include "editor/commands/chart_edit.h"

namespace kinsheet {

void BindFormatCommands(TMainForm &form, ChartEdit &edit, const HelpHook &help)
{
    Q_UNUSED(form);
    Q_UNUSED(edit);
    Q_UNUSED(help);
}

} // namespace kinsheet
