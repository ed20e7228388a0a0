#!/usr/bin/env bash
# Makes the screenshots in docs/screenshots: a chart built by kinsheet-cli from the fixture
# family, shown by kinsheet in a virtual X display. Needs the packages xvfb, x11-apps and
# imagemagick (apt-get install xvfb x11-apps imagemagick) and a release build (./run.sh builds one).
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Kinsheet" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# A virtual display has no window manager to maximise the window: place it on the whole screen.
printf '[Window]\nMaximized=N\nLeft=0\nTop=0\nWidth=1920\nHeight=1200\n[Prefs]\nSplash=N\n' \
    > "$XDG_CONFIG_HOME/Kinsheet/Kinsheet.ini"
QT_QPA_PLATFORM=offscreen build/bin/kinsheet-cli chart --kind ancestral --root 40 --horizontal --boxed \
    tests/data/family-v8.fdb -o "$work/hoff.ksc" >/dev/null
shoot() { # name, seconds to wait, kinsheet arguments...
    local name="$1" wait="$2"
    shift 2
    xvfb-run -a -s "-screen 0 1920x1200x24" bash -c "
        build/bin/kinsheet $* &
        pid=\$!
        sleep $wait
        xwd -root -silent > '$work/$name.xwd'
        kill \$pid" 
    convert "$work/$name.xwd" "$out/$name.png"
}
shoot main-window 6 "$work/hoff.ksc"
echo "written: $out/main-window.png"
