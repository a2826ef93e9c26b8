#!/bin/sh
# cmake --install into a temporary root, as the package does (prefix /usr):
# every file where the desktop looks for it, and nothing else.
#   sh install_tree.sh BUILD_DIR
set -eu
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

fail() { echo "install tree: $*" >&2; exit 1; }

expected="usr/bin/tagloom
usr/bin/tagloom-desktop
usr/share/applications/org.tagloom.Tagloom.desktop
usr/share/doc/tagloom/changelog.gz
usr/share/doc/tagloom/copyright
usr/share/icons/hicolor/128x128/apps/tagloom.png
usr/share/icons/hicolor/16x16/apps/tagloom.png
usr/share/icons/hicolor/22x22/apps/tagloom.png
usr/share/icons/hicolor/24x24/apps/tagloom.png
usr/share/icons/hicolor/256x256/apps/tagloom.png
usr/share/icons/hicolor/32x32/apps/tagloom.png
usr/share/icons/hicolor/48x48/apps/tagloom.png
usr/share/icons/hicolor/64x64/apps/tagloom.png
usr/share/man/man1/tagloom-desktop.1.gz
usr/share/man/man1/tagloom.1.gz
usr/share/metainfo/org.tagloom.Tagloom.metainfo.xml"
# Built with the preview, its module too, where the build tree has it.
if grep -q '^TAGLOOM_PREVIEW:BOOL=ON$' "$build/CMakeCache.txt"; then
    module=$(cd "$build" && find lib -name tagloom-preview.so)
    [ -n "$module" ] || fail "the build tree has no tagloom-preview.so"
    expected=$(printf '%s\nusr/%s\n' "$expected" "$module" | LC_ALL=C sort)
fi
found=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$found" = "$expected" ] || fail "files differ:
$(printf '%s\n' "$expected" > "$root/expected"; printf '%s\n' "$found" | diff "$root/expected" - || true)"

for program in tagloom tagloom-desktop; do
    [ -x "$root/usr/bin/$program" ] || fail "$program is not executable"
done

entry=$root/usr/share/applications/org.tagloom.Tagloom.desktop
for line in 'Exec=tagloom-desktop %F' 'MimeType=text/html;application/xhtml+xml;' \
    'Categories=Development;WebDevelopment;TextEditor;' 'Icon=tagloom' 'Type=Application'; do
    grep -qxF "$line" "$entry" || fail "desktop entry lacks: $line"
done

# Each icon is a PNG of its size: the signature, then the width and height of
# its header, 4 bytes each from byte 16.
for dir in "$root"/usr/share/icons/hicolor/*x*; do
    size=${dir##*/}
    size=${size%%x*}
    png=$dir/apps/tagloom.png
    [ "$(od -An -tx1 -N8 "$png" | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$png is no PNG"
    [ "$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //; s/ $//')" = \
      "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
        fail "$png is not $size x $size"
done

for page in tagloom tagloom-desktop; do
    gzip -t "$root/usr/share/man/man1/$page.1.gz" || fail "$page.1.gz is no gzip file"
done
gzip -dc "$root/usr/share/man/man1/tagloom.1.gz" | grep -q '^\.TH TAGLOOM 1' ||
    fail "tagloom.1 is no man page"

# The changelog's entry is this version's, and the copyright file is
# Debian's machine-readable kind with a licence for every file.
version=$("$root/usr/bin/tagloom" --version | sed 's/^Tagloom //')
gzip -dc "$root/usr/share/doc/tagloom/changelog.gz" | head -1 | grep -qF "tagloom ($version) " ||
    fail "the changelog's entry is not for $version"
copyright=$root/usr/share/doc/tagloom/copyright
head -1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright: no format line"
grep -qxF 'Files: *' "$copyright" && grep -qxF 'License: MIT' "$copyright" ||
    fail "copyright: no licence for the files"

grep -q '<release version="'"$version"'"' \
    "$root/usr/share/metainfo/org.tagloom.Tagloom.metainfo.xml" ||
    fail "the metainfo's release is not the program's version"

# The installed program answers without a display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/tagloom" --version)" = \
  "Tagloom $(sed -n 's/^set(TAGLOOM_VERSION "\(.*\)")$/\1/p' "$(dirname "$0")/../../CMakeLists.txt")" ] ||
    fail "tagloom --version"

# The tree as a whole, where the checker is installed: the metainfo, its
# desktop entry and its icon together.
if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net "$root" >"$root/validate.txt" 2>&1 ||
        fail "appstreamcli validate-tree: $(cat "$root/validate.txt")"
fi
echo "install tree: ok"
