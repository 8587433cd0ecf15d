#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window.
# Without a display the built-in player plays the first site headless, from a fresh data
# folder, and leaves a picture of every page it passes in build/demo/.
# Extra arguments go to the game (see README.md), e.g. ./play.sh --autoplay to watch it play.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
install_missing_packages

cmake --preset default
cmake --build --preset default --target dunedig -j "$(nproc)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/dunedig "$@"
fi
echo "No display found: the built-in player plays the first site headless (pictures in build/demo/)."
rm -rf build/demo
mkdir -p build/demo
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
build/app/dunedig --headless --size 1024x768 --data "$data" --autoplay --autoplay-sites 1 --page-shots build/demo "$@"
