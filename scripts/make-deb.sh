#!/usr/bin/env bash
# Builds the Debian package of Kinsheet: a release build in build-deb/ (without tests), then
# CPack's DEB generator, whose run-time dependencies dpkg-shlibdeps finds. Prints the package's
# path. Usage: scripts/make-deb.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-deb}"
scripts/ensure-packages.sh
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKINSHEET_BUILD_TESTS=OFF \
    -DKINSHEET_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/kinsheet_*.deb
