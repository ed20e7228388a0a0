// Where the main window and the three tool windows stand, as the options file keeps it, with the
// corrections that bring a position saved on another screen back into view.
#pragma once

#include "document/chart_types.h"
#include "ini_file.h"

#include <vector>

namespace kinsheet {

// The screen as the windows see it; rectangles have exclusive right and bottom edges. The
// defaults describe a 1920 by 1080 desktop with a 40-pixel task bar at the bottom, for runs
// without a display; the GUI fills in the real values.
struct ScreenMetrics
{
    TRect WorkArea {0, 0, 1920, 1040}; // of the monitor nearest the main window
    TRect Desktop {0, 0, 1920, 1080};
    int CaptionHeight = 23;
    int MenuHeight = 20;
    int ButtonBarHeight = 30;
    int NavigatorWidth = 200, NavigatorHeight = 200;
    int PaletteWidth = 300, PaletteHeight = 60;
    // The magnifier is kept square (MagSize by MagSize), so this is for the GUI's own use only.
    int MagnifierHeight = 200;
};

// Section "Windows".
struct ToolWindowLayout
{
    int NavLeft = 0, NavTop = 0;
    int PalLeft = 0, PalTop = 0;
    int MagLeft = 0, MagTop = 0;
    int MagSize = 200; // the magnifier's width and height
    double MagZoom = 0.7; // logical units per magnifier pixel
    bool NavigatorShown = false;
    bool PaletteShown = false;
    bool StatusBarShown = true;
    bool ToolBarShown = true;
    bool RulerShown = false;
    int PalDock = 0; // the palette docked at the top (0) or bottom (1), or floating (2)
    int NavDock = 0; // the navigator floating (0) or docked at the left (1) or right (2)
    bool MagnifierShown = false;
    bool operator==(const ToolWindowLayout &) const = default;
};

// Moves a window of the given size that would lie (nearly) off the work area back to its edge:
// at least 5 pixels of it stay inside horizontally and vertically.
void KeepOnWorkArea(int &left, int &top, int width, int height, const TRect &workArea);

// A window that meets no screen by at least 5 pixels each way (a place saved with a monitor
// that is gone) moves onto the screen nearest to it, kept on it as on a work area. Without
// screens nothing moves.
void KeepOnScreens(int &left, int &top, int width, int height, const std::vector<TRect> &screens);

// Positions default from the work area; each window is then kept on the work area.
ToolWindowLayout ReadToolWindows(const IniFile &ini, const ScreenMetrics &screen);
void WriteToolWindows(IniFile &ini, const ToolWindowLayout &layout);

// Section "Window".
struct MainWindowPlacement
{
    bool Maximized = true;
    int Left = 100, Top = 100, Width = 1024, Height = 700; // the window's design values
    bool operator==(const MainWindowPlacement &) const = default;
};

// A position that would leave the window (nearly) off the desktop moves to the desktop's edge.
MainWindowPlacement ReadMainWindow(const IniFile &ini, const ScreenMetrics &screen);
void WriteMainWindow(IniFile &ini, const MainWindowPlacement &placement);

} // namespace kinsheet
