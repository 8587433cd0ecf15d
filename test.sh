#!/usr/bin/env bash
# Installs what is missing, checks that every include keeps to the layers, builds, and runs
# every test: the optimised build, the asset check, then the same suite under
# AddressSanitizer + UndefinedBehaviorSanitizer, a short run of every fuzz program, and the
# game in headless Chromium.
#   ./test.sh          everything
#   ./test.sh --fast   skip the sanitizer build, the fuzz programs and the browser tests
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
install_missing_packages

python3 tools/check_layers_test.py
python3 tools/check_layers.py

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

python3 -m unittest discover -s tools/assetcheck -q
python3 tools/assetcheck/check_assets.py --assets assets --length-reader build/tools/soundlength/sound_length

if [ "${1:-}" != "--fast" ]; then
  cmake --preset asan
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"

  # Every file reader under libFuzzer for a few seconds, its regression inputs first.
  FUZZ_JOBS=${FUZZ_JOBS:-4} FUZZ_BUILD_JOBS=$jobs fuzz/run.sh 8

  # The WebAssembly build in headless Chromium; its libraries are built once and cached.
  ./web.sh --test
fi
