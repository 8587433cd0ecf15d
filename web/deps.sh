#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's own source packages into a
# prefix outside the repository, and prints the prefix's path on the last line.
#
# emscripten's ports download their sources at build time, which this kind of machine
# cannot do; Debian's source packages come through apt like everything else. The prefix
# is named after a key of the source versions, the compiler and this script, so a second
# run (or a fresh clone on the same machine) finds it built and returns at once; a library
# whose build was cut short is built again on the next run.
#
#   web/deps.sh [CACHE_DIR]    default ${XDG_CACHE_HOME:-$HOME/.cache}/dunedig-web
set -euo pipefail

# Source package, version of Debian 12's main suite. The security suite's source versions
# are not served as source here, so these are pinned; a version that has left the mirror
# falls back to the newest the main suite offers (with a warning), and the key follows it.
declare -A VERSIONS=(
  [zlib]="1:1.2.13.dfsg-1"
  [libpng1.6]="1.6.39-2+deb12u5"
  [libjpeg-turbo]="1:2.1.5-2"
  [freetype]="2.12.1+dfsg-5+deb12u4"
  [pugixml]="1.13-0.2"
  [box2d]="2.4.1-3"
  [openssl]="3.0.17-1~deb12u2"
  [libsdl2]="2.26.5+dfsg-1"
  [libsdl2-mixer]="2.6.2+dfsg-2"
)
SOURCES=(zlib libpng1.6 libjpeg-turbo freetype pugixml box2d openssl libsdl2 libsdl2-mixer)

cache=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/dunedig-web}
jobs=${DUNEDIG_WEB_JOBS:-4}
here=$(cd "$(dirname "$0")" && pwd)

available_version() {  # the pinned version when the mirror has it, else the newest one it has
  local package=$1 pinned=${VERSIONS[$1]}
  local offered
  offered=$(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p')
  if [ -z "$offered" ]; then
    echo "web/deps.sh: apt knows no source package '$package': add a deb-src line for bookworm (./web.sh does)" >&2
    return 1
  fi
  if grep -qxF "$pinned" <<<"$offered"; then
    echo "$pinned"
    return 0
  fi
  local newest
  newest=$(sort -V <<<"$offered" | tail -1)
  echo "web/deps.sh: $package $pinned is no longer offered; using $newest" >&2
  echo "$newest"
}

declare -A USED
for package in "${SOURCES[@]}"; do USED[$package]=$(available_version "$package"); done

key=$( {
  for package in "${SOURCES[@]}"; do echo "$package=${USED[$package]}"; done
  emcc --version | head -1
  cat "$0"
} | sha256sum | cut -c1-16)
prefix="$cache/deps-$key"
stamps="$prefix/.built"
logs="$cache/logs-$key"
mkdir -p "$stamps" "$logs" "$cache/src"

all_built() {
  [ -e "$stamps/complete" ]
}
if all_built; then
  echo "$prefix"
  exit 0
fi

# The unpacked source tree of a package, fetched once per version.
source_tree() {
  local package=$1 version=${USED[$1]}
  local tree="$cache/src/$package-${version//[:~+]/_}"
  if [ ! -d "$tree" ]; then
    local download
    download=$(mktemp -d "$cache/src/.fetch-XXXXXX")
    (cd "$download" && apt-get source -q --download-only "$package=$version" >/dev/null)
    dpkg-source -x "$download"/*.dsc "$tree.partial" >/dev/null
    rm -rf "$download"
    rm -f "$cache/src/${package}_"*  # the copies of the upstream tarballs dpkg-source leaves beside the tree
    mv "$tree.partial" "$tree"
  fi
  echo "$tree"
}

# emcc's JavaScript optimiser (-O1 and above) needs acorn, which Debian installs here.
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
cmake_flags=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
)
cmake_build() {  # SOURCE_DIR BUILD_DIR [cmake options]
  local src=$1 build=$2
  shift 2
  emcmake cmake -S "$src" -B "$build" "${cmake_flags[@]}" "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

# zlib's CMake wants a Windows resource file the dfsg source lacks, and renames zconf.h
# in the tree; its fifteen C files need nothing but a compiler.
build_zlib() {
  local src=$1 work=$2
  mkdir -p "$work" "$prefix/include" "$prefix/lib/pkgconfig"
  local objects=() file
  for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$file.c" -o "$work/$file.o"
    objects+=("$work/$file.o")
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  local version
  version=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$src/zlib.h")
  cat > "$prefix/lib/pkgconfig/zlib.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: zlib
Description: zlib compression library
Version: $version
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
EOF
}

zlib_flags=(-DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a")

build_libpng1.6() {
  cmake_build "$1" "$2" "${zlib_flags[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DM_LIBRARY=""
}

# Its size checks run the compiled probe, which a cross build cannot: say the answers.
build_libjpeg-turbo() {
  cmake_build "$1" "$2" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DSIZE_T=4 -DUNSIGNED_LONG=4
}

build_freetype() {
  cmake_build "$1" "$2" "${zlib_flags[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
}

build_pugixml() { cmake_build "$1" "$2" -DPUGIXML_BUILD_TESTS=OFF; }

build_box2d() {
  cmake_build "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# Only libcrypto (the encrypted settings' cipher); a generic 32-bit target without assembly.
build_openssl() {
  local src=$1 work=$2
  rm -rf "$work"
  cp -a "$src" "$work"
  (
    cd "$work"
    emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests \
      --prefix="$prefix" --libdir=lib
    emmake make -j "$jobs" CROSS_COMPILE="" build_libs
    emmake make CROSS_COMPILE="" install_dev
  )
}

build_libsdl2() {
  cmake_build "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_libsdl2-mixer() {
  cmake_build "$1" "$2" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
}

build_one() {
  local package=$1
  [ -e "$stamps/$package" ] && return 0
  local log="$logs/$package.log" started=$SECONDS
  echo "web/deps.sh: building $package ${USED[$package]} (log: $log)" >&2
  # In the background so that `set -e` holds inside: a failing step stops the recipe.
  (
    src=$(source_tree "$package")
    "build_$package" "$src" "$cache/work-$key/$package"
  ) >"$log" 2>&1 &
  if ! wait $!; then
    echo "web/deps.sh: $package failed; the end of its log:" >&2
    tail -n 30 "$log" >&2
    return 1
  fi
  touch "$stamps/$package"
  echo "web/deps.sh: $package built in $((SECONDS - started)) s" >&2
}

# Two lanes: SDL's configure is the long pole and needs none of the others. build_one is
# never called as a condition, or bash would ignore `set -e` inside its recipes.
(build_one libsdl2; build_one libsdl2-mixer) &
sdl_lane=$!
kill_tree() {
  local child
  for child in $(pgrep -P "$1"); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
trap 'kill_tree "$sdl_lane"' EXIT
for package in zlib libpng1.6 libjpeg-turbo freetype pugixml box2d openssl; do
  build_one "$package"
done
wait "$sdl_lane"
trap - EXIT

# SDL2_mixer's CMake writes no pkg-config file for this target; the game looks for one.
cat > "$prefix/lib/pkgconfig/SDL2_mixer.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SDL2_mixer
Description: mixer library for SDL2
Version: ${USED[libsdl2-mixer]%%+*}
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
EOF

# nlohmann-json is header-only: Debian's header package serves as it is.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
# Builds of other keys are of no further use.
find "$cache" -mindepth 1 -maxdepth 1 \( -name 'deps-*' -o -name 'logs-*' -o -name 'work-*' \) \
  ! -name "*-$key" -exec rm -rf {} +
rm -rf "$cache/work-$key"
touch "$stamps/complete"
echo "$prefix"
