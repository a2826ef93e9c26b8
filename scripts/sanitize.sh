#!/bin/sh
# Builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the whole test suite there.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/scripts/deps.sh"
sh "$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DTAGLOOM_SANITIZE=ON
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$root/build-asan"
ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
