#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
set -eu

# Beside the build: GIO, which starts the desktop's browser; ICU and uchardet,
# which read and write the legacy encodings and guess them; HTML Tidy, which
# checks pages; QtWebEngine, the browser engine of the preview; the checkers of
# the desktop entry and the metainfo; what cpack needs to work out the
# package's dependencies; and xdg-utils, whose xdg-settings names the browser.
PACKAGES="cmake make g++ pkg-config qt6-base-dev qt6-base-private-dev libgtest-dev
libglib2.0-dev libicu-dev libuchardet-dev desktop-file-utils appstream dpkg-dev file xdg-utils
libtidy-dev qt6-webengine-dev"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q $missing
