#!/usr/bin/env bash
# Regenerates the whole default asset pack into assets/, byte for byte the same on every run.
#
#   tools/assetgen/generate.sh            everything, then the asset check
#   tools/assetgen/generate.sh sounds lang  only the named parts (pictures fonts lang sounds data check)
#   PACK=/tmp/pack tools/assetgen/generate.sh   into another folder (default: assets)
#
# The generator installs the Debian packages it needs when they are missing (as root); the
# committed pack itself needs none of them.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
PY=/usr/bin/python3
GEN=tools/assetgen
OUT="${PACK:-assets}"
mkdir -p "$OUT"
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
    need_packages python3-cairo python3-pil pngquant fonts-leckerli-one fonts-dejavu-core fonts-wqy-microhei
    "$PY" "$GEN/pictures/generate.py" --out "$OUT"
fi
if wants fonts; then
    # shellcheck disable=SC2046
    need_packages $("$PY" "$GEN/fonts/make_fonts.py" --packages)
    rm -rf "$OUT"/fonts
    "$PY" "$GEN/fonts/make_fonts.py" "$OUT"/fonts
fi
if wants lang; then
    rm -rf "$OUT"/lang
    "$PY" "$GEN/lang/make_lang.py" "$OUT"/lang
fi
if wants sounds; then
    need_packages sox lame espeak-ng
    rm -rf "$OUT"/sounds
    "$PY" "$GEN/sound/make_sounds.py" --out "$OUT"/sounds
fi
if wants data; then
    rm -rf "$OUT"/data
    "$PY" "$GEN/data/make_data.py" --assets "$OUT"
fi
if wants check; then
    "$PY" tools/assetcheck/check_assets.py --assets "$OUT"
fi
