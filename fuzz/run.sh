#!/usr/bin/env bash
# Builds the fuzz programs (CMake preset "fuzz", into build-fuzz/) and runs each of them for
# SECONDS (default 60), FUZZ_JOBS at a time (default 4), then prints each one's speed and
# coverage. Names after SECONDS run only those programs.
#   fuzz/run.sh 600                  every program for ten minutes
#   fuzz/run.sh 30 rube_scene        one program
# Each program starts from its seeds, built afresh from the repository's files by
# fuzz/corpus.txt, its hand-made seeds, its regression inputs (all run first, so a crash
# found once stays found) and what earlier runs found (build-fuzz/fuzz-corpus/). A failing
# input is written to build-fuzz/fuzz-artifacts/<program>/; the status is 1 when any failed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
jobs=${FUZZ_JOBS:-4}
build=build-fuzz
out=$build/fuzz-run
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz/run.sh: SECONDS must be a whole number of seconds, for example: fuzz/run.sh 60" >&2
  exit 2
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-6}"

programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do programs+=("$(basename "$source" .cpp)"); done
fi
for name in "${programs[@]}"; do
  if [ ! -x "$build/fuzz/fuzz_$name" ]; then
    echo "fuzz/run.sh: no fuzz program '$name' (the programs are named after fuzz/*.cpp)" >&2
    exit 2
  fi
done

# Seeds from the repository's files, as fuzz/corpus.txt lists them.
rm -rf "$out/seeds"
while read -r name rest; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  mkdir -p "$out/seeds/$name"
  max=0 compress=""
  for word in $rest; do
    case "$word" in
      max=*) max=${word#max=} ;;
      gzip) compress=gzip ;;
      *)
        for file in $word; do
          [ -f "$file" ] || continue
          if [ "$max" -gt 0 ] && [ "$(stat -c %s "$file")" -gt $((max * 1024)) ]; then continue; fi
          seed="$out/seeds/$name/${file//\//_}"
          if [ "$compress" = gzip ]; then gzip -nc "$file" >"$seed.gz"; else cp "$file" "$seed"; fi
        done
        ;;
    esac
  done
done <fuzz/corpus.txt

run_one() {
  local name=$1
  local found="$build/fuzz-corpus/$name" artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$found" "$artifacts" "$out/seeds/$name"
  local dirs=("$found" "$out/seeds/$name")
  [ -d "fuzz/seeds/$name" ] && dirs+=("fuzz/seeds/$name")
  [ -d "fuzz/regressions/$name" ] && dirs+=("fuzz/regressions/$name")
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "${dirs[@]}" >"$out/$name.log" 2>&1; then
    echo 0 >"$out/$name.status"
  else
    echo $? >"$out/$name.status"
  fi
}

mkdir -p "$out"
rm -f "$out"/*.status "$out"/*.log
echo "fuzzing ${#programs[@]} programs for $seconds s each, $jobs at a time"
for name in "${programs[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$name" &
done
wait

failed=0
printf '%-20s %10s %12s %8s %8s %8s %7s  %s\n' program "execs/s" execs edges features corpus "rss MB" result
for name in "${programs[@]}"; do
  log="$out/$name.log"
  last=$(grep -E '^#[0-9]+\s' "$log" | grep ' cov: ' | tail -1 || true)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  corp=$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<<"$last")
  rate=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+).*/\1/p' "$log")
  runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log")
  rss=$(sed -nE 's/^stat::peak_rss_mb: *([0-9]+).*/\1/p' "$log")
  result=ok
  if [ "$(cat "$out/$name.status")" != 0 ]; then
    failed=1
    artifact=$(sed -nE 's/.*Test unit written to (.*)$/\1/p' "$log" | tail -1)
    result="FAILED: ${artifact:-no input written}, log $log"
  fi
  printf '%-20s %10s %12s %8s %8s %8s %7s  %s\n' "$name" "${rate:--}" "${runs:--}" "${cov:--}" "${ft:--}" \
    "${corp:--}" "${rss:--}" "$result"
done
exit $failed
