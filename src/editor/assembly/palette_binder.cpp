#include "palette_binder.h"

#include "main_form.h"

#include "editor/commands/chart_edit.h"

namespace kinsheet {

std::unique_ptr<QObject> BindColourPalette(TMainForm &form, ChartEdit &edit, DrawingView *view,
                                           const HelpHook &help)
{
    Q_UNUSED(form);
    Q_UNUSED(edit);
    Q_UNUSED(view);
    Q_UNUSED(help);
    return nullptr;
}

} // namespace kinsheet
