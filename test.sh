#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every test through ctest; then builds the tree with clang and the fuzz targets and runs
# the fuzz corpora and the memory-limit tests there. Exits non-zero on any failure.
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
# A test that times out is run once more: the scanner tests that drive SANE in the test process
# itself can, rarely, meet the scanner library's deadlock when it cancels a scan (the program
# scans in a helper process for that reason); any other failure fails the run.
(cd build-test && ctest --output-on-failure -j"$jobs" --timeout 600 --repeat after-timeout:2)

# The same tree built by clang, without AddressSanitizer and with the libFuzzer targets: the
# whole tree must build with both compilers, libFuzzer replays each target's corpus, and the
# tests that run the program under a memory limit run here (AddressSanitizer's allocator ends a
# program on a failed allocation instead of throwing, so the build above skips them).
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Debug -DKINSHEET_FUZZ=ON \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build build-clang -j"$jobs"
(cd build-clang && ctest --output-on-failure -j"$jobs" --timeout 600 -R 'fuzz_|OutOfMemory')
