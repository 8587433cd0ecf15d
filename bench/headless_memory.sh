#!/bin/sh
# Peak resident memory and wall time of a headless run of the game: 60 s of game time through
# the main menu, the map, the first site and the map again (bench/scripts/menu_map_site_map.txt),
# each from a fresh data folder, REPEAT times (default 3), then the medians.
#   bench/headless_memory.sh [program]     (default build/app/dunedig)
# Prints: headless_memory run=N peak_rss_kb=K seconds=S, then headless_memory median ...
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/app/dunedig}
REPEAT=${REPEAT:-3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
for run in $(seq "$REPEAT"); do
    rm -rf "$tmp/data"
    /usr/bin/time -f "%M %e" -o "$tmp/time" "$program" --headless --size 1024x768 --data "$tmp/data" \
        --script "$root/bench/scripts/menu_map_site_map.txt" --run-for 60
    read -r kb seconds < "$tmp/time"
    echo "headless_memory run=$run peak_rss_kb=$kb seconds=$seconds"
    echo "$kb" >> "$tmp/kb"
    echo "$seconds" >> "$tmp/seconds"
done
echo "headless_memory median peak_rss_kb=$(median < "$tmp/kb") seconds=$(median < "$tmp/seconds")"
