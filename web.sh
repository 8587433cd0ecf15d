#!/usr/bin/env bash
# The game in a web browser. Installs what is missing (emscripten, Chromium, the deb-src
# lines for Debian's source packages, the browser tests' npm packages), builds the
# WebAssembly libraries once into a cache outside the tree (web/deps.sh), builds the page
# into build-web/app/ and then:
#   ./web.sh             serves it on this machine and prints the address (PORT=8080)
#   ./web.sh --test      runs the browser tests in headless Chromium (web/tests/)
#   ./web.sh --measure   prints the time to the first frame, the map's frame time and the download size
#   ./web.sh --build     only builds
# The browser tests write their screenshots to build-web/screenshots/, or to
# DUNEDIG_WEB_SCREENSHOTS (docs/screenshots to renew the README's).
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:---serve}
case "$mode" in
  --serve | --test | --measure | --build) ;;
  *) echo "usage: ./web.sh [--test | --measure | --build]" >&2; exit 2 ;;
esac

source tools/packages.sh
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# emscripten's JavaScript optimiser needs acorn (node-acorn); apt-get source needs dpkg-dev.
DUNEDIG_PACKAGES=(cmake ninja-build pkg-config python3 emscripten node-acorn chromium dpkg-dev nlohmann-json3-dev)
# A Node from elsewhere (with its own npm) is kept; Debian's npm would replace it.
command -v npm >/dev/null || DUNEDIG_PACKAGES+=(nodejs npm)
install_missing_packages

# The libraries are built from Debian's source packages, which apt finds through deb-src lines.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
  echo "Adding Debian 12's source packages to apt (deb-src)"
  $sudo tee /etc/apt/sources.list.d/dunedig-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $sudo apt-get update -q
fi

DUNEDIG_WEB_PREFIX=$(web/deps.sh)
export DUNEDIG_WEB_PREFIX

cmake --preset web
cmake --build --preset web -j "$(nproc)"

if [ "$mode" = --test ] || [ "$mode" = --measure ]; then
  # npm's own cache makes this quick after the first time; the stamp skips it altogether.
  lock_sum=$(sha256sum web/package-lock.json | cut -c1-64)
  if [ "$(cat web/node_modules/.dunedig-lock 2>/dev/null)" != "$lock_sum" ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
    echo "$lock_sum" > web/node_modules/.dunedig-lock
  fi
fi

case "$mode" in
  --serve) exec python3 web/serve.py --port "${PORT:-8080}" ;;
  --test) exec node --test web/tests/game.test.mjs ;;
  --measure) exec node web/measure.mjs ;;
  --build) echo "Built: build-web/app/dunedig.html (serve it with web/serve.py)" ;;
esac
