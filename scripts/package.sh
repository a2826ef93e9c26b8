#!/bin/sh
# Installs what is missing, builds, and makes the Debian package in build/:
# build/tagloom_<version>_<arch>.deb, for apt-get install ./tagloom_*.deb.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/scripts/deps.sh"
sh "$root/scripts/build.sh"
cd "$root/build"
cpack -G DEB >/dev/null
ls "$root"/build/tagloom_*.deb
