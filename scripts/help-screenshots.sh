#!/usr/bin/env bash
# Makes the pictures of the help pages (data/help/images) from the program's own window and
# dialogs: kinsheet-helpshots opens each in turn in a virtual X display and grabs it. Needs a
# build with the GUI (by default build/, ./run.sh makes one; another with BUILD=folder) and the
# package xvfb; without xvfb-run the pictures are drawn off screen instead.
#   scripts/help-screenshots.sh            every picture
#   scripts/help-screenshots.sh page-setup only the ones named (kinsheet-helpshots --list)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD:-build}"
out=data/help/images
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

# The chart in the window: an ancestral chart of the sample family.
QT_QPA_PLATFORM=offscreen "$build/bin/kinsheet-cli" chart --kind ancestral --root 40 --horizontal \
    --boxed tests/data/family-v8.fdb -o "$work/sample.ksc" >/dev/null
# A small GEDCOM file for the import dialog.
cat > "$work/sample.ged" <<'GED'
0 HEAD
1 SOUR Kinsheet
1 GEDC
2 VERS 5.5
2 FORM LINEAGE-LINKED
1 CHAR UTF-8
0 @I1@ INDI
1 NAME Johann /Hoff/
1 SEX M
1 BIRT
2 DATE 12 MAR 1851
2 PLAC Lübeck
1 FAMS @F1@
0 @I2@ INDI
1 NAME Anna /Krüger/
1 SEX F
1 FAMS @F1@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 MARR
2 DATE 4 MAY 1876
0 TRLR
GED

shots=("$build/bin/kinsheet-helpshots" --chart "$work/sample.ksc" --family tests/data/family-v8.fdb
    --gedcom "$work/sample.ged" "$out" "$@")
if command -v xvfb-run >/dev/null; then
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "${shots[@]}"
else
    QT_QPA_PLATFORM=offscreen "${shots[@]}"
fi
du -ch "$out"/*.png | tail -1
