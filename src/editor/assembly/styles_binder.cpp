/*
 * Offers the styles found in the selected top-level elements in a dialog, and announces new
 * defaults only when that dialog returns true.
 */
#include "styles_binder.h"

#include "main_form.h"

#include "charts/ui/get_styles_dialog.h"
#include "editor/commands/chart_edit.h"

namespace kinsheet {

void BindGetStylesCommand(TMainForm &form, ChartEdit &edit, const HelpHook &help)
{
    // form and edit are captured by reference and must outlive the handler.
    form.SetCommandHandler(Command::GetStyles, [&form, &edit, help] {
        const std::vector<TChartElement *> selected = edit.SelectionState().SelectedTopLevel();
        if (selected.empty())
            return;
        const SelectionStyles styles = CollectSelectionStyles(selected, edit.Context());
        if (RunGetDefaultStylesDialog(&form, styles, edit.CurrentOptions(), help))
            edit.DefaultsChanged();
    });
}

} // namespace kinsheet
