// Tests of the stored window positions: tool-window defaults and their correction onto the work
// area, the magnifier's zoom, and the main window's placement with the desktop correction.
#include "settings/window_layout.h"

#include <gtest/gtest.h>

#include <climits>

using namespace kinsheet;

namespace {

// Feeds hand-written INI text and made-up screen metrics to the window settings code and compares
// what comes back, so no real screen is needed. Reading is where damaged or off-screen values are
// corrected, so most cases store a value and check the layout or placement that ReadToolWindows or
// ReadMainWindow returns. The round trips go through serialize and parse, which brings the text
// form into the check. KeepOnWorkArea and KeepOnScreens are also called directly, as they change
// the position passed to them in place.
IniFile Parse(const QString &text)
{
    IniFile ini;
    ini.parse(text.toUtf8());
    return ini;
}

// A second monitor to the right and below the origin, so that edges are not all zero.
ScreenMetrics OffsetScreen()
{
    // Every measure has its own value, so a default computed from the wrong one shows up in the
    // expected sums.
    ScreenMetrics s;
    s.WorkArea = {1000, 50, 2600, 950};
    s.Desktop = {1000, 0, 2600, 1000};
    s.CaptionHeight = 30;
    s.MenuHeight = 25;
    s.ButtonBarHeight = 40;
    s.NavigatorWidth = 180;
    s.NavigatorHeight = 220;
    s.PaletteWidth = 350;
    s.PaletteHeight = 70;
    return s;
}

} // namespace

TEST(WindowLayoutToolWindows, DefaultsComeFromTheWorkArea)
{
    const struct
    {
        const char *name;
        ScreenMetrics screen;
        // The magnifier starts at the middle of the work area: (1000 + 2600) / 2 = 1800 and (50 +
        // 950) / 2 = 500 on the offset monitor. The navigator sits flush in the bottom right
        // corner. The palette goes 2 pixels in from the left and 2 below the caption, menu and
        // button bar.
        ToolWindowLayout expected;
    } cases[] = {
        {"default metrics",
         ScreenMetrics(),
         {1720, 840, 2, 23 + 20 + 30 + 2, 960, 520, 200, 0.7, false, false, true, true}},
        {"offset monitor",
         OffsetScreen(),
         {2600 - 180, 950 - 220, 1002, 50 + 30 + 25 + 40 + 2, 1800, 500, 200, 0.7, false, false,
          true, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        IniFile empty;
        EXPECT_EQ(ReadToolWindows(empty, c.screen), c.expected);
    }
}

TEST(WindowLayoutToolWindows, RoundTripKeepsEveryValue)
{
    // The values have to be ones that reading accepts unchanged: positions on the default 1920 by
    // 1040 work area, docks up to 2, a size within 30 to 300 and a zoom within 0.25 to 1. Anything
    // outside would come back corrected and fail the comparison.
    ToolWindowLayout layout;
    layout.NavLeft = 10;
    layout.NavTop = 20;
    layout.PalLeft = 300;
    layout.PalTop = 400;
    layout.PalDock = 2;
    layout.NavDock = 2;
    layout.MagnifierShown = true;
    layout.MagLeft = 700;
    layout.MagTop = 600;
    layout.MagSize = 250;
    layout.MagZoom = 0.5;
    layout.NavigatorShown = true;
    layout.PaletteShown = true;
    layout.StatusBarShown = false;
    layout.ToolBarShown = false;
    layout.RulerShown = true;

    IniFile written;
    WriteToolWindows(written, layout);
    // The stored text is checked as well, because a matching change in reader and writer would
    // pass the round trip and still misread settings saved earlier.
    EXPECT_EQ(written.value("Windows", "MagZoom"), "0.50000");
    EXPECT_EQ(written.value("Windows", "Nav"), "Y");
    EXPECT_EQ(written.value("Windows", "Ruler"), "Y");
    EXPECT_EQ(written.value("Windows", "Status"), "N");
    IniFile ini;
    ini.parse(written.serialize());
    EXPECT_EQ(ReadToolWindows(ini, ScreenMetrics()), layout);
}

TEST(WindowLayoutToolWindows, MagnifierZoom)
{
    const struct
    {
        const char *stored; // null: key missing
        // Text that is no finite number gives the default 0.7, while a number out of range goes to
        // the nearer limit: -3 becomes 0.25 and 3 becomes 1.0. A comma counts as the decimal
        // point, and blanks around the number are ignored.
        double expected;
    } cases[] = {
        {nullptr, 0.7}, {"0.5", 0.5}, {"0,5", 0.5},   {" 0.33 ", 0.33}, {"0.25", 0.25},
        {"0.1", 0.25},  {"-3", 0.25}, {"abc", 0.7},   {"", 0.7},        {"0.5x", 0.7},
        {"inf", 0.7},   {"nan", 0.7}, {"1,2.5", 0.7}, {"1", 1.0},
        {"3", 1.0}, // beyond the lens's smallest zoom
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        IniFile ini;
        // A missing key and an empty value are separate cases, though both end at 0.7.
        if (c.stored)
            ini.setValue("Windows", "MagZoom", c.stored);
        EXPECT_DOUBLE_EQ(ReadToolWindows(ini, ScreenMetrics()).MagZoom, c.expected);
    }

    IniFile ini;
    WriteToolWindows(ini, ToolWindowLayout());
    EXPECT_EQ(ini.value("Windows", "MagZoom"), "0.70000");
    ToolWindowLayout fine;
    // Five decimals are stored, so a finer zoom does not survive a round trip exactly.
    fine.MagZoom = 0.333333333;
    WriteToolWindows(ini, fine);
    EXPECT_EQ(ini.value("Windows", "MagZoom"), "0.33333");
}

TEST(WindowLayoutToolWindows, BooleansAreOnlyTrueForCapitalY)
{
    IniFile ini = Parse("[Windows]\nNav=y\nPalette=Y\nStatus=yes\nToolBar=n\n");
    // The status bar and tool bar are shown when their keys are missing, so the false results
    // below come from the stored text and not from a default.
    const ToolWindowLayout layout = ReadToolWindows(ini, ScreenMetrics());
    EXPECT_FALSE(layout.NavigatorShown);
    EXPECT_TRUE(layout.PaletteShown);
    EXPECT_FALSE(layout.StatusBarShown);
    EXPECT_FALSE(layout.ToolBarShown);
}

TEST(WindowLayoutKeepOnWorkArea, MovesWindowsThatWouldLeaveTheWorkArea)
{
    // A 100 by 80 window on the work area 1000,50 - 2600,950.
    const TRect area {1000, 50, 2600, 950};
    const struct
    {
        const char *name;
        // A window stays put while at least five pixels show; with fewer it moves fully inside,
        // flush with the edge it left. With left 905 the right side is at 1005, five past 1000, so
        // it stays; 904 moves to 1000. Past the right edge it goes to 2600 - 100 = 2500. Each axis
        // is corrected by itself. In the last case INT_MAX + 100 would overflow an int.
        int left, top, expectedLeft, expectedTop;
    } cases[] = {
        {"inside", 1500, 500, 1500, 500},
        {"five pixels showing on the left", 905, 500, 905, 500},
        {"four pixels showing on the left", 904, 500, 1000, 500},
        {"far off the left", -30000, 500, 1000, 500},
        {"left edge five inside the right", 2595, 500, 2595, 500},
        {"past the right", 2596, 500, 2500, 500},
        {"five pixels showing at the top", 1500, -25, 1500, -25},
        {"off the top", 1500, -26, 1500, 50},
        {"top edge five above the bottom", 1500, 945, 1500, 945},
        {"off the bottom", 1500, 946, 1500, 870},
        {"off both corners", 5000, -5000, 2500, 50},
        {"extreme values", INT_MAX, INT_MIN, 2500, 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int left = c.left, top = c.top;
        KeepOnWorkArea(left, top, 100, 80, area);
        EXPECT_EQ(left, c.expectedLeft);
        EXPECT_EQ(top, c.expectedTop);
    }
}

TEST(WindowLayoutKeepOnScreens, APlaceOnAScreenThatIsGoneMovesOntoTheNearestOne)
{
    // Two monitors side by side: 0,0 - 1920,1080 and 1920,200 - 3200,1224 (lower and smaller).
    const std::vector<TRect> screens {{0, 0, 1920, 1080}, {1920, 200, 3200, 1224}};
    const struct
    {
        const char *name;
        // The window moves the shortest way that puts all of it on a screen. At 2000,20 its bottom
        // is at 170, 30 above the second screen but 80 right of the first, so it goes down to 200.
        // One lying across both screens is left alone.
        int left, top, expectedLeft, expectedTop;
    } cases[] = {
        {"on the first", 100, 100, 100, 100},
        {"on the second", 2500, 900, 2500, 900},
        {"across both", 1850, 300, 1850, 300},
        {"above the second: down onto it", 2000, 20, 2000, 200},
        {"right of both", 9000, 700, 3200 - 200, 700},
        {"below the second", 2500, 5000, 2500, 1224 - 150},
        {"far above the first", 300, -4000, 300, 0},
        {"left of the first", -1000, 500, 0, 500},
        {"extreme values", INT_MIN, INT_MAX, 0, 1080 - 150},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int left = c.left, top = c.top;
        KeepOnScreens(left, top, 200, 150, screens);
        EXPECT_EQ(left, c.expectedLeft);
        EXPECT_EQ(top, c.expectedTop);
    }
    // An empty list leaves the position as it was, since there is no screen to move onto.
    int left = -5000, top = -5000;
    KeepOnScreens(left, top, 200, 150, {});
    EXPECT_EQ(left, -5000) << "without screens nothing is known";
}

TEST(WindowLayoutToolWindows, DamagedDockPlacesFloat)
{
    // -1 and 3 lie just outside the accepted docks, the long number does not fit a 32-bit int, and
    // "x" is no number. All of them fall back to 0, which is floating.
    for (const char *dock : {"-1", "3", "999999999999", "x"}) {
        SCOPED_TRACE(dock);
        IniFile ini = Parse(QStringLiteral("[Windows]\nNavDock=%1\n").arg(dock));
        EXPECT_EQ(ReadToolWindows(ini, ScreenMetrics()).NavDock, 0);
    }
}

TEST(WindowLayoutToolWindows, EachWindowIsKeptOnTheWorkAreaWithItsOwnSize)
{
    // All three stored past the right and bottom edges of the default 1920 by 1040 work area.
    IniFile ini = Parse("[Windows]\nNavLeft=5000\nNavTop=5000\nPalLeft=-9000\nPalTop=2000\n"
                        "MagLeft=1919\nMagTop=1036\nMagSize=150\n");
    // The magnifier would show one pixel across and four down, both under the five needed. Its
    // correction depends on the stored MagSize, so the size must be known before the position is
    // corrected: 1920 - 150 = 1770.
    const ToolWindowLayout layout = ReadToolWindows(ini, ScreenMetrics());
    EXPECT_EQ(layout.NavLeft, 1920 - 200);
    EXPECT_EQ(layout.NavTop, 1040 - 200);
    EXPECT_EQ(layout.PalLeft, 0);
    EXPECT_EQ(layout.PalTop, 1040 - 60);
    // The magnifier is square: both corrections use its size.
    EXPECT_EQ(layout.MagLeft, 1920 - 150);
    EXPECT_EQ(layout.MagTop, 1040 - 150);
    EXPECT_EQ(layout.MagSize, 150);
}

TEST(WindowLayoutToolWindows, DamagedMagnifierSizeIsBounded)
{
    for (const char *size : {"100000", "-5", "0"}) {
        SCOPED_TRACE(size);
        IniFile ini = Parse(QStringLiteral("[Windows]\nMagSize=%1\n").arg(size));
        // Only the range is fixed here, not whether a bad size goes to the nearer limit or to the
        // default.
        const int read = ReadToolWindows(ini, ScreenMetrics()).MagSize;
        EXPECT_GE(read, 30);
        EXPECT_LE(read, 300);
    }
}

TEST(WindowLayoutMainWindow, DefaultsAreMaximisedWithTheDesignPlacement)
{
    IniFile empty;
    EXPECT_EQ(ReadMainWindow(empty, ScreenMetrics()), MainWindowPlacement());
    EXPECT_TRUE(MainWindowPlacement().Maximized);
    // A missing key means maximised, but a present value other than capital Y means not maximised.
    IniFile lower = Parse("[Window]\nMaximized=y\n");
    EXPECT_FALSE(ReadMainWindow(lower, ScreenMetrics()).Maximized);
}

TEST(WindowLayoutMainWindow, PositionOffTheDesktopMovesToItsEdge)
{
    // Desktop 1000,0 - 2600,1000; the window is 400 by 300.
    const struct
    {
        const char *name;
        // The rule differs from the one for tool windows: ten pixels are needed, and a window lost
        // on either side returns to the left or top edge. 610 + 400 = 1010 is just enough, 609
        // goes to 1000, and 2591 also goes to 1000 rather than to the right edge. A top less than
        // ten below the desktop's top snaps to it, so 5 becomes 0.
        int left, top, expectedLeft, expectedTop;
    } cases[] = {
        {"on the desktop", 1200, 100, 1200, 100},
        {"right side ten inside the left edge", 610, 100, 610, 100},
        {"right side nine inside the left edge", 609, 100, 1000, 100},
        {"left of the desktop", -500, 100, 1000, 100},
        {"left edge ten before the right edge", 2590, 100, 2590, 100},
        {"left edge nine before the right edge", 2591, 100, 1000, 100},
        {"top five below the desktop top", 1200, 5, 1200, 0},
        {"top ten below the desktop top", 1200, 10, 1200, 10},
        {"above the desktop", 1200, -200, 1200, 0},
        {"top ten above the bottom", 1200, 990, 1200, 990},
        {"top nine above the bottom", 1200, 991, 1200, 0},
        {"extreme values", INT_MAX, INT_MIN, 1000, 0},
    };
    ScreenMetrics screen;
    // Only the desktop is changed, so the expected positions follow from it and not from the work
    // area.
    screen.Desktop = {1000, 0, 2600, 1000};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = Parse(
            QStringLiteral("[Window]\nMaximized=N\nLeft=%1\nTop=%2\nWidth=400\nHeight=300\n")
                .arg(c.left)
                .arg(c.top));
        const MainWindowPlacement p = ReadMainWindow(ini, screen);
        EXPECT_FALSE(p.Maximized);
        EXPECT_EQ(p.Left, c.expectedLeft);
        EXPECT_EQ(p.Top, c.expectedTop);
        // The correction moves the window but never resizes it.
        EXPECT_EQ(p.Width, 400);
        EXPECT_EQ(p.Height, 300);
    }
}

TEST(WindowLayoutMainWindow, WriteThenReadKeepsThePlacement)
{
    // Not maximised is the opposite of the default, so a value that was not stored would show. The
    // position lies well inside the default desktop and is not corrected.
    const MainWindowPlacement placement {false, 150, 60, 1280, 900};
    IniFile written;
    WriteMainWindow(written, placement);
    // The lists are compared in order, so a new key or another writing order fails here too.
    EXPECT_EQ(written.keys("Window"), QStringList({"Left", "Top", "Width", "Height", "Maximized"}));
    EXPECT_EQ(written.value("Window", "Maximized"), "N");
    IniFile ini;
    ini.parse(written.serialize());
    EXPECT_EQ(ReadMainWindow(ini, ScreenMetrics()), placement);
}
