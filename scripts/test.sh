#!/bin/sh
# Installs what is missing, builds, and runs the whole test suite offscreen:
# sh scripts/test.sh [--public-api]
# With --public-api, and always on CI (CI=true), a second build in
# build-public/ reads the pages through Qt's public API instead of its private
# header (TAGLOOM_QT_PRIVATE=OFF), and is built without the preview, as where
# QtWebEngine is missing (TAGLOOM_PREVIEW=OFF); it runs the whole suite too.
# The script fails when either build or either run fails.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
public=false
case ${1:-} in
"") ;;
--public-api) public=true ;;
*)
    echo "usage: sh scripts/test.sh [--public-api]" >&2
    exit 2
    ;;
esac
[ "${CI:-}" = true ] && public=true
sh "$root/scripts/deps.sh"
export QT_QPA_PLATFORM=offscreen

failed=""
# Builds DIR with the cmake options that follow and runs its tests.
build_and_test() {
    dir=$1
    echo "== $dir"
    if sh "$root/scripts/build.sh" "$@" &&
        (cd "$root/$dir" && ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"); then
        return 0
    fi
    failed="$failed $dir/"
}
build_and_test build
if $public; then
    build_and_test build-public -DTAGLOOM_QT_PRIVATE=OFF -DTAGLOOM_PREVIEW=OFF
fi
if [ -n "$failed" ]; then
    echo "test.sh: failed in$failed" >&2
    exit 1
fi
