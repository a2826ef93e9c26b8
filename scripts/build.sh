#!/bin/sh
# Configures and builds beside the sources: sh scripts/build.sh [DIR [OPTION]...]
# DIR is build/ unless named; each OPTION goes to cmake (-DTAGLOOM_QT_PRIVATE=OFF).
# The configure output is kept in DIR/configure.log; the line that says how
# the pages are read is shown, and so are cmake's warnings and errors.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
case ${1:-build} in
/*) dir=${1:-build} ;;
*) dir=$root/${1:-build} ;;
esac
[ $# -gt 0 ] && shift
mkdir -p "$dir"
if ! cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$dir/configure.log"; then
    cat "$dir/configure.log"
    exit 1
fi
grep '^-- Tagloom ' "$dir/configure.log" || true
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
