// The ruler connected to the window: View > Ruler and its button, the distances in the first
// status panel while it is shown, and its visibility kept in the options.
#pragma once

#include <QObject>

#include <memory>

namespace kinsheet {

class DrawingView;
class TMainForm;

// What it returns lives as long as the window's other parts; nothing without a view.
std::unique_ptr<QObject> BindRuler(TMainForm &form, DrawingView *view);

} // namespace kinsheet
