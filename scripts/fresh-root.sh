#!/bin/sh
# Tries the README's Install and Debian package sections on fresh Debian 12
# roots, as root and without sudo: a developer's check, not one of the tests.
#   sh scripts/fresh-root.sh [BUILD_ROOT [RUN_ROOT]]
# BUILD_ROOT gets the toolchain alone (build-essential cmake git) and a copy
# of HEAD (git archive: commit first), and runs the Install section's commands
# and the package section's build; RUN_ROOT, which has no build tools,
# installs the package as the package section says and runs the program.
# A root that is missing is made with debootstrap (minbase); one that exists
# is reused, which saves the download and most of the build. They default to
# build/ and run/ in ../roots beside the checkout. Needs root, debootstrap and
# chroot; lintian's report on the package is shown if the host has lintian.
# CMAKE_BUILD_PARALLEL_LEVEL, if set, limits the build's jobs in the root.
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
roots=$(cd "$repo/.." && pwd)/roots
build_root=${1:-$roots/build}
run_root=${2:-$roots/run}
mirror=${TAGLOOM_MIRROR:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "fresh-root: run as root" >&2; exit 1; }

step() { printf '\n== %s\n' "$*"; }
fail() { echo "fresh-root: FAILED: $*" >&2; exit 1; }

# The indented lines under a README heading, without the indent.
section() {
    awk -v heading="## $1" '
        $0 == heading { inside = 1; next }
        inside && /^## / { exit }
        inside && /^    / { print substr($0, 5) }' "$repo/README.md"
}

mounted=""
unmount_all() {
    for dir in $mounted; do umount "$dir" 2>/dev/null || umount -l "$dir" || true; done
}
trap unmount_all EXIT
trap 'exit 130' INT TERM

make_root() {
    if [ -f "$1/etc/debian_version" ]; then
        step "reusing $1"
    else
        step "debootstrap --variant=minbase bookworm $1"
        mkdir -p "$1"
        debootstrap --variant=minbase bookworm "$1" "$mirror" >"$1.debootstrap.log" 2>&1 ||
            { tail -20 "$1.debootstrap.log"; fail "debootstrap $1"; }
    fi
    cp /etc/resolv.conf "$1/etc/resolv.conf"
    for dir in proc dev/pts; do
        mountpoint -q "$1/$dir" && continue
        case $dir in
        proc) mount -t proc proc "$1/proc" ;;
        *) mount --bind "/$dir" "$1/$dir" ;;
        esac
        mounted="$1/$dir $mounted"
    done
}

# A command in a root as a login there would run it: root's home and PATH,
# none of the host's environment but the build's job count, if set. Its input
# answers yes to apt-get's question.
in_root() {
    root=$1
    shift
    yes | chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        DEBIAN_FRONTEND=noninteractive \
        ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL} "$@"
}

make_root "$build_root"
make_root "$run_root"

step "a copy of HEAD ($(git -C "$repo" log -1 --format='%h %s' | cut -c1-60)) in $build_root/root/tagloom"
rm -rf "$build_root/root/tagloom"
mkdir -p "$build_root/root/tagloom"
git -C "$repo" archive HEAD | tar -x -C "$build_root/root/tagloom"

step "the toolchain: apt-get install build-essential cmake git"
in_root "$build_root" sh -c 'apt-get update -q && apt-get install -y -q build-essential cmake git' \
    >"$build_root.toolchain.log" 2>&1 || { tail -20 "$build_root.toolchain.log"; fail "toolchain"; }

install=$(section Install)
[ -n "$install" ] || fail "no commands under ## Install"
step "## Install, as written:
$install"
in_root "$build_root" sh -exc "cd /root/tagloom
$install" >"$build_root.install.log" 2>&1 ||
    { tail -40 "$build_root.install.log"; fail "the Install section"; }
echo "ok (log: $build_root.install.log)"

step "cmake --install build --prefix /opt/tagloom-try"
in_root "$build_root" sh -ec 'cd /root/tagloom && rm -rf /opt/tagloom-try &&
    cmake --install build --prefix /opt/tagloom-try >/dev/null' || fail "cmake --install"
for prefix in /usr/local /opt/tagloom-try; do
    for file in bin/tagloom bin/tagloom-desktop share/applications/org.tagloom.Tagloom.desktop \
        share/metainfo/org.tagloom.Tagloom.metainfo.xml share/icons/hicolor/48x48/apps/tagloom.png \
        share/icons/hicolor/256x256/apps/tagloom.png share/man/man1/tagloom.1.gz \
        share/man/man1/tagloom-desktop.1.gz share/doc/tagloom/copyright share/doc/tagloom/changelog.gz; do
        [ -f "$build_root$prefix/$file" ] || fail "$prefix/$file is missing"
    done
    echo "$prefix: the programs, menu entry, metainfo, icons, man pages and doc files are there"
done
in_root "$build_root" /opt/tagloom-try/bin/tagloom --version

# The package section: its lines up to the first apt-get build the package;
# the apt-get lines install it, in the root without build tools.
package=$(section 'The Debian package')
make_deb=$(printf '%s\n' "$package" | sed '/^apt-get /,$d')
install_deb=$(printf '%s\n' "$package" | sed -n '/^apt-get /,$p')
[ -n "$make_deb" ] && [ -n "$install_deb" ] || fail "the package section has no build or no apt-get line"
step "## The Debian package, building as written:
$make_deb"
in_root "$build_root" sh -exc "cd /root/tagloom
$make_deb" >"$build_root.package.log" 2>&1 ||
    { tail -40 "$build_root.package.log"; fail "building the package"; }
set -- "$build_root"/root/tagloom/build/tagloom_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "no single build/tagloom_*.deb"
deb=$1
echo "built $(basename "$deb")"

if command -v lintian >/dev/null; then
    step "lintian $(basename "$deb") (on the host)"
    lintian --info --display-info --pedantic "$deb" || true
fi

step "## The Debian package, installing as written in $run_root:
$install_deb"
if in_root "$run_root" sh -c 'command -v cc || command -v c++ || command -v cmake'; then
    fail "$run_root has build tools"
fi
rm -rf "$run_root/root/tagloom"
mkdir -p "$run_root/root/tagloom/build"
cp "$deb" "$run_root/root/tagloom/build/"
in_root "$run_root" sh -exc "cd /root/tagloom
$install_deb" >"$run_root.install.log" 2>&1 ||
    { tail -40 "$run_root.install.log"; fail "installing the package"; }
echo "ok (log: $run_root.install.log)"

step "tagloom --version, tagloom --bogus (no display)"
in_root "$run_root" tagloom --version || fail "tagloom --version"
status=0
in_root "$run_root" tagloom --bogus 2>"$run_root.bogus.txt" || status=$?
cat "$run_root.bogus.txt"
[ "$status" -eq 1 ] || fail "tagloom --bogus exited $status, not 1"
grep -q '^Usage: tagloom ' "$run_root.bogus.txt" || fail "tagloom --bogus gave no usage line"
step "all steps passed"
