#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts kinsheet with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh packages.txt runtime-packages.txt
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKINSHEET_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$jobs" --target kinsheet kinsheet-cli kinsheet-fdbsnap kinsheet-picture
exec build/bin/kinsheet "$@"
