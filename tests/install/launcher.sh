#!/bin/sh
# tagloom-desktop: the names made absolute, the directory made private and
# entered, the editor beside it run there. A stand-in editor reports what it
# was given.
#   sh launcher.sh SOURCE_DIR
set -eu
source=$1
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$t/bin" "$t/work/sub" "$t/home"
cp "$source/packaging/tagloom-desktop" "$t/bin/"
cat >"$t/bin/tagloom" <<'STUB'
#!/bin/sh
pwd
for a in "$@"; do echo "arg $a"; done
STUB
chmod +x "$t/bin/tagloom" "$t/bin/tagloom-desktop"
# Started through a link, as from a folder on PATH: the editor beside the script is run.
ln -s "$t/bin/tagloom-desktop" "$t/link"

fail() { echo "launcher: $*" >&2; exit 1; }

run() {
    (cd "$t/work" && env "$@" HOME="$t/home" "$t/link" a.html /abs/b.html -x "sub/c d.html" \
        ../up.html file:///u/v.html)
}

expect_args="arg $t/work/a.html
arg /abs/b.html
arg $t/work/-x
arg $t/work/sub/c d.html
arg $t/work/../up.html
arg file:///u/v.html"

out=$(run XDG_DATA_HOME="$t/data")
[ "$out" = "$t/data/tagloom
$expect_args" ] || fail "with XDG_DATA_HOME: $out"
[ "$(stat -c %a "$t/data/tagloom")" = 700 ] || fail "the directory is not private"

for unset in "-u XDG_DATA_HOME" "XDG_DATA_HOME=" "XDG_DATA_HOME=relative/dir"; do
    # shellcheck disable=SC2086
    out=$(run $unset)
    [ "$out" = "$t/home/.local/share/tagloom
$expect_args" ] || fail "with $unset: $out"
done

# Without files, the editor is started with none.
out=$(cd "$t/work" && env -u XDG_DATA_HOME HOME="$t/home" "$t/link")
[ "$out" = "$t/home/.local/share/tagloom" ] || fail "without files: $out"
echo "launcher: ok"
