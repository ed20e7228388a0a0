#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every test through ctest. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DKINSHEET_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build build-test -j"$jobs"
export QT_QPA_PLATFORM=offscreen
root="$PWD/build-test/test-home"
mkdir -p "$root/runtime" "$root/config" "$root/data" "$root/cache" "$root/home"
chmod 700 "$root/runtime"
export XDG_RUNTIME_DIR="$root/runtime" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data"
export XDG_CACHE_HOME="$root/cache" HOME="$root/home"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-test
ctest --output-on-failure -j"$jobs" --timeout 600
