#!/usr/bin/env bash
# Runs window tests under real display servers instead of the offscreen platform: X11 in a
# virtual display (Xvfb) and Wayland in a headless compositor (weston). Needs the packages xvfb,
# weston and qt6-wayland (apt-get install xvfb weston qt6-wayland) and the test build
# (./test.sh makes it). The tests to run are a gtest filter, by default those of the tool windows.
#
# Qt 6.4's Wayland client crashes when a key event reaches a line edit while the compositor's
# seat has no keyboard, as in weston's headless back end; the Wayland run therefore leaves out
# the tests that type into one.
set -euo pipefail
cd "$(dirname "$0")/../build-test"
filter="${1:-ToolWindows*:Palette*:Joystick*:ZoomBox*:Magnifier*:Lens*:ViewWithTools*:Ruler*:EnlargedText*:ButtonBarWindow*:CustomiseButtonBarDialog*:CommandIcons*}"
typing='*ZoomBox*:*Keys*:*TheNavigator*:*DeleteEdits*:*WhileTextIsTyped*'
# A sanitizer's strict string checks trip over the X keyboard library itself.
export ASAN_OPTIONS=detect_leaks=0
run() { # platform, filter
    for t in bin/toolwindows_tests bin/toolwindow_window_tests bin/assembly_tests bin/mainwindow_tests; do
        KINSHEET_TEST_PLATFORM="$1" "$t" --gtest_brief=1 --gtest_filter="$2"
    done
}
echo "== X11 (Xvfb)"
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c "$(declare -f run); run xcb '$filter'"

echo "== Wayland (weston, headless)"
runtime="$(mktemp -d)"
chmod 700 "$runtime"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket=kinsheet-check \
    --width=1600 --height=1000 --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 50); do [ -S "$runtime/kinsheet-check" ] && break; sleep 0.1; done
# The tests point XDG_RUNTIME_DIR elsewhere: the socket is named by its full path.
WAYLAND_DISPLAY="$runtime/kinsheet-check" run wayland "$filter:-$typing"
