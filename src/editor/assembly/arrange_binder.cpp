#include "arrange_binder.h"

#include "main_form.h"

#include "editor/commands/chart_edit.h"

namespace kinsheet {

void BindArrangeCommands(TMainForm &form, ChartEdit &edit)
{
    Q_UNUSED(form);
    Q_UNUSED(edit);
}

} // namespace kinsheet
