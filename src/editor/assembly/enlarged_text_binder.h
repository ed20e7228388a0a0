// The enlarged text connected to the window: shown over a hovered text element while the
// preference is on and the chart is zoomed out past its threshold; Options > Enlarge text and its
// button switch the preference.
#pragma once

#include <QObject>

#include <memory>

namespace kinsheet {

class DrawingView;
class TMainForm;

// What it returns lives as long as the window's other parts; nothing without a view.
std::unique_ptr<QObject> BindEnlargedText(TMainForm &form, DrawingView *view);

} // namespace kinsheet
