#!/bin/sh
# Installs what is missing, builds, and starts the editor in the current
# directory (where it keeps tglm.ini and its scratch files).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/scripts/deps.sh"
sh "$root/scripts/build.sh"
exec "$root/build/tagloom"
