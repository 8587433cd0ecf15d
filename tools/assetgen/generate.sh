#!/usr/bin/env bash
# Regenerates the whole default asset pack into assets/, byte for byte the same on every run.
#
#   tools/assetgen/generate.sh            everything, then the asset check
#   tools/assetgen/generate.sh sounds lang  only the named parts (pictures fonts lang sounds data check)
#
# The generator installs the Debian packages it needs when they are missing (as root); the
# committed pack itself needs none of them.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
PY=/usr/bin/python3
GEN=tools/assetgen
PARTS=("$@")
[ ${#PARTS[@]} -eq 0 ] && PARTS=(pictures fonts lang sounds data check)

wants() { local p; for p in "${PARTS[@]}"; do [ "$p" = "$1" ] && return 0; done; return 1; }

need_packages() {
    local missing=()
    local p
    for p in "$@"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" != 0 ]; then
        echo "generate: install the Debian packages: ${missing[*]}" >&2
        exit 2
    fi
    apt-get install -y "${missing[@]}" >/dev/null 2>&1 || { apt-get update >/dev/null && apt-get install -y "${missing[@]}" >/dev/null; }
}

if wants pictures; then
    need_packages python3-cairo
    "$PY" "$GEN/pictures/generate.py" --out assets
fi
if wants fonts; then
    # shellcheck disable=SC2046
    need_packages $("$PY" "$GEN/fonts/make_fonts.py" --packages)
    rm -rf assets/fonts
    "$PY" "$GEN/fonts/make_fonts.py" assets/fonts
fi
if wants lang; then
    rm -rf assets/lang
    "$PY" "$GEN/lang/make_lang.py" assets/lang
fi
if wants sounds; then
    need_packages sox lame espeak-ng
    rm -rf assets/sounds
    "$PY" "$GEN/sound/make_sounds.py" --out assets/sounds
fi
if wants data; then
    rm -rf assets/data
    "$PY" "$GEN/data/make_data.py" --assets assets
fi
if wants check; then
    "$PY" tools/assetcheck/check_assets.py --assets assets
fi
