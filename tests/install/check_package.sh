#!/usr/bin/env bash
# Makes the Debian package of a build with CPack, checks its control data (the run-time
# dependencies dpkg-shlibdeps found, and the fonts and Qt plugins), unpacks it into a temporary
# root as a clean machine would have it and runs the installed programs from there.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# gzip: quicker than the release package's xz, the contents are the same.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" \
    -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/out/*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libfreeimage3 fonts-liberation2 \
    qt6-wayland libqt6svg6; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = kinsheet ] || fail "the package is not called kinsheet"
dpkg-deb -c "$deb" >"$work/contents.txt"
for file in usr/bin/kinsheet-cli usr/bin/kinsheet-picture usr/bin/kinsheet-scan \
    usr/share/kinsheet/GED55.GMR \
    usr/share/applications/org.kinsheet.Kinsheet.desktop; do
    grep -q "\./$file\$" "$work/contents.txt" || fail "$file is not in the package"
done
dpkg -x "$deb" "$work/root"
"$source_dir/tests/install/check_installed.sh" "$work/root/usr" "$source_dir"
echo "package $(basename "$deb") checked"
