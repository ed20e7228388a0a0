#!/usr/bin/env bash
# Checks an installed Kinsheet: the programs start from their installed place and find their
# data there (the grammar, the help, the picture helper), and the desktop's files are valid.
# Usage: check_installed.sh PREFIX SOURCE_DIR  (PREFIX: the folder holding bin/ and share/)
set -euo pipefail
prefix="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export KINSHEET_HOME="$work/home"
fail() { echo "FAILED: $*" >&2; exit 1; }

bin="$prefix/bin"
share="$prefix/share"
for program in kinsheet-cli kinsheet-fdbsnap kinsheet-picture kinsheet-scan; do
    [ -x "$bin/$program" ] || fail "$bin/$program is not installed"
done
version="$("$bin/kinsheet-cli" --version)"
[[ "$version" == "kinsheet-cli "[0-9]* ]] || fail "kinsheet-cli --version said: $version"
if [ -x "$bin/kinsheet" ]; then
    gui="$(QT_QPA_PLATFORM=offscreen "$bin/kinsheet" --version)"
    [[ "$gui" == "Kinsheet ${version#kinsheet-cli }" ]] || fail "kinsheet --version said: $gui"
fi

# The data is found beside the programs, not in the build tree.
settings="$("$bin/kinsheet-cli" settings --json)"
grep -q "\"grammar_file\": \"$share/kinsheet/GED55.GMR\"" <<<"$settings" \
    || fail "the grammar is not looked for in $share/kinsheet: $(grep grammar_file <<<"$settings")"
[ -f "$share/kinsheet/GED55.GMR" ] || fail "the grammar is not installed"
[ -f "$share/kinsheet/help/index.html" ] || fail "the help is not installed"
[ -f "$share/kinsheet/help/de/index.html" ] || fail "the German help is not installed"
for lng in English_L.lng German_L.lng; do
    [ -f "$share/kinsheet/$lng" ] || fail "the language file $lng is not installed"
done
[ -f "$share/icons/hicolor/scalable/actions/kinsheet-open.svg" ] \
    || fail "the pictures of the commands are not installed"

# A GEDCOM import through the installed grammar, a chart built from it and converted.
cat >"$work/family.ged" <<'GED'
0 HEAD
1 CHAR UTF-8
0 @A@ INDI
1 NAME Anders /Holm/
1 FAMS @F@
0 @B@ INDI
1 NAME Birgit /Holm/
1 FAMC @F@
0 @F@ FAM
1 HUSB @A@
1 CHIL @B@
0 TRLR
GED
"$bin/kinsheet-cli" import "$work/family.ged" >"$work/import.txt" || fail "the GEDCOM import failed"
"$bin/kinsheet-cli" chart --kind descendant --root 1 "$work/family.ged" -o "$work/holm.ksc" \
    >/dev/null || fail "no chart was built from the GEDCOM file"
"$bin/kinsheet-cli" convert "$work/holm.ksc" "$work/copy.ksc" || fail "the chart does not convert"
"$bin/kinsheet-cli" info "$work/copy.ksc" | grep -q . || fail "the converted chart says nothing"

# The picture helper answers from its installed place.
picture="$(ls "$source_dir"/tests/data/pics/*.png | head -n 1)"
[ "$("$bin/kinsheet-picture" -- "$picture" | head -c 4)" = KSPX ] \
    || fail "the picture helper does not answer"

# The desktop's files.
desktop="$share/applications/org.kinsheet.Kinsheet.desktop"
[ -f "$desktop" ] || fail "no menu entry"
grep -q '^MimeType=.*application/x-kinsheet-chart' "$desktop" || fail "the menu entry opens no charts"
[ -f "$share/metainfo/org.kinsheet.Kinsheet.metainfo.xml" ] || fail "no metainfo"
[ -f "$share/mime/packages/org.kinsheet.Kinsheet.xml" ] || fail "no file types"
for size in 16 32 48 256; do
    [ -s "$share/icons/hicolor/${size}x$size/apps/kinsheet.png" ] || fail "no ${size}px icon"
done
[ -f "$share/icons/hicolor/scalable/apps/kinsheet.svg" ] || fail "no scalable icon"
[ -f "$share/man/man1/kinsheet.1.gz" ] && [ -f "$share/man/man1/kinsheet-cli.1.gz" ] \
    || fail "no manual pages"
bash -n "$share/bash-completion/completions/kinsheet-cli" || fail "the completion is no bash"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$share/metainfo/org.kinsheet.Kinsheet.metainfo.xml" \
        >"$work/appstream.txt" 2>&1 || { cat "$work/appstream.txt"; fail "appstreamcli validate"; }
fi
if command -v update-mime-database >/dev/null; then
    mkdir -p "$work/mime/packages"
    cp "$share/mime/packages/org.kinsheet.Kinsheet.xml" "$work/mime/packages/"
    update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || { cat "$work/mime.log"; fail "update-mime-database"; }
fi
if command -v groff >/dev/null; then
    for page in kinsheet kinsheet-cli; do
        warnings="$(gzip -dc "$share/man/man1/$page.1.gz" | groff -ww -man -z 2>&1)"
        [ -z "$warnings" ] || fail "$page.1: $warnings"
    done
fi
echo "installed Kinsheet in $prefix checked"
