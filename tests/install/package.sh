#!/bin/sh
# cpack -G DEB: a package named and versioned as the program, whose
# dependencies are Debian's Qt 6 runtime packages (and, with the preview, its
# browser engine's library and program), holding the install tree
# and a maintainer one can write to; lintian, where installed, finds no error
# and no warning in it. Skipped (77) without Debian's packaging tools.
#   sh package.sh BUILD_DIR
set -eu
build=$1
for tool in dpkg-deb dpkg-shlibdeps cpack; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; exit 1; }

fail() { echo "package: $*" >&2; exit 1; }

set -- "$out"/tagloom_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "no single tagloom_*.deb in $(ls "$out")"
deb=$1
version=$("$build/tagloom" --version | sed 's/^Tagloom //')
[ "$(dpkg-deb -f "$deb" Package)" = tagloom ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
printf '%s\n' "$maintainer" | grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>$' ||
    fail "Maintainer has no name and address: $maintainer"
depends=$(dpkg-deb -f "$deb" Depends)
needs='libqt6core6 libqt6gui6 libqt6widgets6 qt6-base-abi'
# Built with the preview, the engine's library and its program too.
if grep -q '^TAGLOOM_PREVIEW:BOOL=ON$' "$build/CMakeCache.txt"; then
    needs="$needs libqt6webenginewidgets6 libqt6webenginecore6-bin"
fi
for needed in $needs; do
    case $depends in *"$needed"*) ;; *) fail "Depends lacks $needed: $depends" ;; esac
done
description=$(dpkg-deb -f "$deb" Description)
case $description in
    "HTML source editor
 Tagloom is an HTML source editor"*) ;;
    *) fail "description: $description" ;;
esac
case $description in *";"*) fail "description holds a list separator: $description" ;; esac
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/tagloom ./usr/bin/tagloom-desktop \
    ./usr/share/applications/org.tagloom.Tagloom.desktop \
    ./usr/share/metainfo/org.tagloom.Tagloom.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/tagloom.png ./usr/share/man/man1/tagloom.1.gz \
    ./usr/share/doc/tagloom/copyright ./usr/share/doc/tagloom/changelog.gz; do
    printf '%s\n' "$contents" | grep -q " $file\$" || fail "$file missing"
done
printf '%s\n' "$contents" | grep -q '^-rwxr-xr-x .* ./usr/bin/tagloom-desktop$' ||
    fail "tagloom-desktop is not executable"
if command -v lintian >/dev/null; then
    lintian "$deb" >"$out/lintian.txt" 2>&1 || true
    ! grep -qE '^(E|W): ' "$out/lintian.txt" || fail "lintian: $(cat "$out/lintian.txt")"
fi
echo "package: ok ($(basename "$deb"), Depends: $depends)"
