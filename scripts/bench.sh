#!/bin/sh
# Installs what is missing, builds, and runs the benchmark program offscreen.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/scripts/deps.sh"
sh "$root/scripts/build.sh"
QT_QPA_PLATFORM=offscreen exec "$root/build/bench/tagloom_bench" "$@"
