// Window positions in the options file. Arithmetic on stored coordinates is done in 64 bits: a
// damaged file may hold any int, and the corrections must not overflow on it.
#include "window_layout.h"

#include "ini_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kinsheet {

namespace {

const QString ToolSection = QStringLiteral("Windows");
const QString MainSection = QStringLiteral("Window");

// The sizes the magnifier's Bigger and Smaller commands keep it within.
constexpr int MinMagSize = 30;
constexpr int MaxMagSize = 290;
constexpr double MinMagZoom = 0.25;
constexpr double MaxMagZoom = 1.0;
constexpr double DefaultMagZoom = 0.7;

int ToInt(qint64 v)
{
    return int(
        std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double ReadZoom(const IniFile &ini)
{
    // Files written where the decimal separator is a comma carry "0,70000".
    QString text = ini.value(ToolSection, QStringLiteral("MagZoom")).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double zoom = text.toDouble(&ok);
    if (!ok || !std::isfinite(zoom))
        return DefaultMagZoom;
    // Beyond what the lens's own zoom commands reach, as a damaged file may hold.
    return std::clamp(zoom, MinMagZoom, MaxMagZoom);
}

using T = ToolWindowLayout;
const KeyTables<T> kToolWindowKeys{
    {{"Nav", &T::NavigatorShown},
     {"Palette", &T::PaletteShown},
     {"Mag", &T::MagnifierShown},
     {"Status", &T::StatusBarShown},
     {"ToolBar", &T::ToolBarShown},
     {"Ruler", &T::RulerShown}},
    {{"NavLeft", &T::NavLeft},
     {"NavTop", &T::NavTop},
     {"PalLeft", &T::PalLeft},
     {"PalTop", &T::PalTop},
     {"PalDock", &T::PalDock},
     {"NavDock", &T::NavDock},
     {"MagLeft", &T::MagLeft},
     {"MagTop", &T::MagTop},
     {"MagSize", &T::MagSize}},
};

using M = MainWindowPlacement;
// Integers before the flag: the order in which the window writes them.
const KeyTables<M> kMainWindowKeys{
    {{"Maximized", &M::Maximized}},
    {{"Left", &M::Left}, {"Top", &M::Top}, {"Width", &M::Width}, {"Height", &M::Height}},
};

} // namespace

void KeepOnWorkArea(int &left, int &top, int width, int height, const TRect &workArea)
{
    const qint64 l = left, t = top, w = width, h = height;
    if (l < qint64(workArea.left) - w + 5)
        left = workArea.left;
    else if (l > qint64(workArea.right) - 5)
        left = ToInt(qint64(workArea.right) - w);
    if (t < qint64(workArea.top) - h + 5)
        top = workArea.top;
    else if (t > qint64(workArea.bottom) - 5)
        top = ToInt(qint64(workArea.bottom) - h);
}

namespace {

// How far apart a window and a screen are: 0 when they meet, else the sum of the gaps.
qint64 distanceTo(const TRect &screen, qint64 left, qint64 top, qint64 width, qint64 height)
{
    auto gap = [](qint64 lo, qint64 hi, qint64 from, qint64 to) {
        return std::max<qint64>({0, from - hi, lo - to});
    };
    return gap(left, left + width, screen.left, screen.right)
        + gap(top, top + height, screen.top, screen.bottom);
}

bool showsOn(const TRect &screen, qint64 left, qint64 top, qint64 width, qint64 height)
{
    return left + width >= qint64(screen.left) + 5 && left <= qint64(screen.right) - 5
        && top + height >= qint64(screen.top) + 5 && top <= qint64(screen.bottom) - 5;
}

} // namespace

void KeepOnScreens(int &left, int &top, int width, int height, const std::vector<TRect> &screens)
{
    if (screens.empty())
        return;
    const TRect *nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    for (const TRect &s : screens) {
        if (showsOn(s, left, top, width, height))
            return;
        const qint64 d = distanceTo(s, left, top, width, height);
        if (d < best) {
            best = d;
            nearest = &s;
        }
    }
    KeepOnWorkArea(left, top, width, height, *nearest);
}

ToolWindowLayout ReadToolWindows(const IniFile &ini, const ScreenMetrics &screen)
{
    const TRect &wa = screen.WorkArea;
    ToolWindowLayout layout;
    layout.NavLeft = ToInt(qint64(wa.right) - screen.NavigatorWidth);
    layout.NavTop = ToInt(qint64(wa.bottom) - screen.NavigatorHeight);
    layout.PalLeft = ToInt(qint64(wa.left) + 2);
    layout.PalTop = ToInt(qint64(wa.top) + screen.CaptionHeight + screen.MenuHeight
                          + screen.ButtonBarHeight + 2);
    layout.MagLeft = ToInt(wa.left + (qint64(wa.right) - wa.left) / 2);
    layout.MagTop = ToInt(wa.top + (qint64(wa.bottom) - wa.top) / 2);
    kToolWindowKeys.read(ini, ToolSection, layout);
    // Kept to the range the Bigger and Smaller commands allow, so that a damaged file cannot
    // ask for a window of any size.
    layout.MagSize = std::clamp(layout.MagSize, MinMagSize, MaxMagSize);
    layout.MagZoom = ReadZoom(ini);
    if (layout.PalDock < 0 || layout.PalDock > 2)
        layout.PalDock = 0;
    if (layout.NavDock < 0 || layout.NavDock > 2)
        layout.NavDock = 0;

    KeepOnWorkArea(layout.NavLeft, layout.NavTop, screen.NavigatorWidth, screen.NavigatorHeight,
                   wa);
    KeepOnWorkArea(layout.PalLeft, layout.PalTop, screen.PaletteWidth, screen.PaletteHeight, wa);
    KeepOnWorkArea(layout.MagLeft, layout.MagTop, layout.MagSize, layout.MagSize, wa);
    return layout;
}

void WriteToolWindows(IniFile &ini, const ToolWindowLayout &layout)
{
    kToolWindowKeys.write(ini, ToolSection, layout);
    // Always with a point, whatever the locale, so that any reader of the file can take it.
    WriteString(ini, ToolSection, QStringLiteral("MagZoom"),
                QString::number(layout.MagZoom, 'f', 5));
}

MainWindowPlacement ReadMainWindow(const IniFile &ini, const ScreenMetrics &screen)
{
    MainWindowPlacement p;
    kMainWindowKeys.read(ini, MainSection, p);

    // Also done for a maximised window: its normal placement is where it goes when restored.
    const TRect &desk = screen.Desktop;
    if (qint64(p.Left) + p.Width < qint64(desk.left) + 10
        || qint64(p.Left) > qint64(desk.right) - 10)
        p.Left = desk.left;
    if (qint64(p.Top) < qint64(desk.top) + 10 || qint64(p.Top) > qint64(desk.bottom) - 10)
        p.Top = desk.top;
    return p;
}

void WriteMainWindow(IniFile &ini, const MainWindowPlacement &placement)
{
    kMainWindowKeys.write(ini, MainSection, placement);
}

} // namespace kinsheet
