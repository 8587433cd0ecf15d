#!/bin/sh
# Builds the SDL_Renderer baseline (../shared/bench/peer-bunnymark) in a temporary folder and
# runs it and bench_bunnymark side by side, interleaved (peer, ours, peer, ours ...), REPEAT
# times (default 3) at 1000, 10000 and 50000 sprites of 32 px and 50000 of 4 px, 1280x720.
# Both get the same rasteriser threads and CPU pinning:
#   LP_NUM_THREADS=4 CPUS=0-3 bench/run_bunnymark_vs_peer.sh
# Prints each run's line, then per case the median of each program and of the ratios.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
peer_src=${PEER_DIR:-$root/../shared/bench/peer-bunnymark}
build=${BUILD_DIR:-$root/build}
ours=$build/bench/bench_bunnymark
REPEAT=${REPEAT:-3}
FRAMES=${FRAMES:-300}
CPUS=${CPUS:-0-3}
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$peer_src/peer_bunnymark.c" "$tmp/"
${CC:-gcc} -std=c99 -O2 -o "$tmp/peer_bunnymark" "$tmp/peer_bunnymark.c" $(sdl2-config --cflags --libs) -lm
if [ ! -x "$ours" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target bench_bunnymark >/dev/null
fi
echo "# LP_NUM_THREADS=$LP_NUM_THREADS taskset -c $CPUS, $FRAMES frames, $REPEAT rounds"

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
field() { sed -n 's/.*ms_per_frame_median=\([0-9.]*\).*/\1/p'; }

cases="1000:32 10000:32 50000:32 50000:4"
r=1
while [ "$r" -le "$REPEAT" ]; do
    for c in $cases; do
        n=${c%:*}
        px=${c#*:}
        args="--sprites $n --frames $FRAMES --size 1280x720 --draw-size $px"
        p=$(taskset -c "$CPUS" "$tmp/peer_bunnymark" $args 2>/dev/null)
        o=$(taskset -c "$CPUS" "$ours" $args 2>/dev/null)
        echo "$p"
        echo "$o"
        pm=$(echo "$p" | field)
        om=$(echo "$o" | field)
        echo "$c $pm $om" >>"$tmp/results"
    done
    r=$((r + 1))
done

echo "# case peer_median_ms dunedig_median_ms median_of_ratios(peer/dunedig)"
for c in $cases; do
    pm=$(grep "^$c " "$tmp/results" | awk '{print $2}' | median)
    om=$(grep "^$c " "$tmp/results" | awk '{print $3}' | median)
    ratio=$(grep "^$c " "$tmp/results" | awk '{print $2 / $3}' | median)
    echo "sprites=${c%:*} draw_size=${c#*:} peer=$pm dunedig=$om ratio=$ratio"
done
