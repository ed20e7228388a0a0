// The Edit and Align menus' arrange commands connected to the window: delete, group, ungroup,
// unjoin, the z-order moves, the alignments, the spacings and centring arcs.
#pragma once

namespace kinsheet {

class ChartEdit;
class TMainForm;

void BindArrangeCommands(TMainForm &form, ChartEdit &edit);

} // namespace kinsheet
