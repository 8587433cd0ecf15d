#!/bin/sh
# Every benchmark of the game, one after the other, each printing its own lines: the frame of
# every page, the longest frame of every page change with the memory over a site played
# LOOPS times (default 10), exec to first frame, the pyramid's falling bricks, the alpha hit
# test, the sprite throughput (the default scene and two window-tall sprites bouncing), the
# micro-benchmarks, the headless run's peak memory, the whole expedition by the built-in player
# on the null renderer, and ROUNDS page round trips (default 100) with their live objects.
#   bench/run_all.sh [build folder]      (default build)
# Set PIN, e.g. PIN="taskset -c 2-5", to keep every program on the same cores.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench=$build/bench
LOOPS=${LOOPS:-10}
run() { echo "# $*"; $PIN "$@"; }
run "$bench/bench_page_frames"
run "$bench/bench_page_change" --loops "$LOOPS"
run "$bench/bench_startup"
run "$bench/bench_piramide_frame"
[ -x "$bench/bench_hit_test" ] && run "$bench/bench_hit_test"
run "$bench/bench_bunnymark"
run "$bench/bench_bunnymark" --sprites 2 --draw-size 976 --size 2048x976 --frames 300
run "$bench/bench_bunnymark_sprites"
run "$bench/bench_map_music_memory"
for micro in actions dispatch image_decode; do
    run "$bench/bench_$micro" --benchmark_min_time=0.2
done
run "$root/bench/headless_memory.sh" "$build/app/dunedig"
run "$bench/bench_players_nodraw" --autoplay --seed 1 --data "$(mktemp -d)"
run "$bench/bench_page_round_trips" --rounds "${ROUNDS:-100}"
