#!/bin/sh
# Fails when folders of one source root include each other in a loop:
# sh scripts/layers.sh [SOURCE_ROOT]   (default: src/ beside this script)
#
# A file in core/<folder>/ that includes "core/<other>/..." makes an edge from
# its folder to the other; so does one in gui/. The two roots are separate
# graphs (the core cannot include the widgets), and an include within one
# folder is no edge. A loop is named folder by folder, each edge with a file
# that makes it.
set -eu
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
[ -d "$src" ] || { echo "layers: no folder $src" >&2; exit 2; }
cd "$src"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "core/io/File.cpp:#include "core/text/Lines.h"" becomes
# "core/io core/text core/io/File.cpp".
for root in core gui; do
    [ -d "$root" ] || continue
    find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -exec \
        grep -H -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]$root/[^/\">]+/" {} + || true
done | sed -n -E \
    's|^(([^/]+/[^/]+)/[^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^/]+/[^/">]+)/.*|\2 \3 \1|p' |
    grep -v -E '^([^ ]+) \1 ' | sort -u >"$work/includes" || true
cut -d ' ' -f 1,2 "$work/includes" | sort -u >"$work/edges"

if tsort "$work/edges" >/dev/null 2>"$work/loops"; then
    echo "layers: no loop between the folders of $src ($(wc -l <"$work/edges") edges between folders)"
    exit 0
fi

# tsort names each loop's folders in order, each including the next and the
# last the first.
show_loop() {
    [ $# -gt 1 ] || return 0
    chain=""
    for folder in "$@"; do
        chain="$chain$folder -> "
    done
    echo "layers: these folders of $src include each other in a loop: $chain$1"
    first=$1
    while [ $# -gt 0 ]; do
        from=$1
        shift
        to=${1:-$first}
        file=$(grep -m 1 -F "$from $to " "$work/includes" | cut -d ' ' -f 3)
        echo "  $from -> $to: ${file:-?} includes $to/..."
    done
}
loop=""
found=0
while IFS= read -r line; do
    case $line in
    *"input contains a loop"*)
        # shellcheck disable=SC2086
        show_loop $loop
        loop=""
        found=1
        ;;
    "tsort: "*) loop="$loop ${line#tsort: }" ;;
    *) echo "$line" ;;
    esac
done <"$work/loops"
# shellcheck disable=SC2086
show_loop $loop
[ "$found" -eq 1 ] || echo "layers: tsort failed on the include graph of $src" >&2
exit 1
