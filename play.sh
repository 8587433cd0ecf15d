#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window.
# Without a display it plays a short scripted demo headless and writes screenshots.
# Extra arguments go to the game (see README.md).
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
install_missing_packages

cmake --preset default
cmake --build --preset default --target dunedig -j "$(nproc)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/dunedig "$@"
fi
echo "No display found: running the headless demo (screenshots in build/demo/)."
mkdir -p build/demo
exec build/app/dunedig --headless --size 1024x768 --run-for 3 --screenshot build/demo/screen.png "$@"
