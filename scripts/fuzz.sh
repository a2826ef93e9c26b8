#!/bin/sh
# Builds the fuzz targets with clang into build-fuzz/ and runs each for
# SECONDS seconds (default 60) on its seed corpus: sh scripts/fuzz.sh [SECONDS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
sh "$root/scripts/deps.sh"
need=""
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
if [ -n "$need" ]; then
    SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $need
fi
cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAGLOOM_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
# The page view's target draws text through the system's font libraries,
# which keep some allocations for the life of the process.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
targets="settings document template pageview"
cmake --build "$root/build-fuzz" -j "$(nproc)" --target $(for t in $targets; do echo "fuzz_$t"; done)
for target in $targets; do
    work="$root/build-fuzz/corpus-$target"
    mkdir -p "$work"
    echo "== fuzz_$target for $seconds s"
    "$root/build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=1048576 \
        -artifact_prefix="$root/build-fuzz/crash-$target-" "$work" "$root/fuzz/corpus/$target"
done
