#!/usr/bin/env bash
# The monkey test: random multi-touch scripts (tests/tools/monkey_script) hammer the
# whole toy headless with --check-invariants and the child lock on (so the back key
# never ends a run), through splash, title, elevator and options panel.
#   monkey.sh [FRAMES] [SEED] [BUILD_DIR]
# FRAMES (1000000 by default, 1/60 s each: 4.6 hours of play) are split over several
# runs, each with a script of its own seed (SEED, SEED+1, …; 1 by default), a fresh data
# folder and the frames' share; every other run has the test cameras. BUILD_DIR is
# build/asan by default. Fails on a non-zero exit (3: a broken rule, above 128: a crash),
# any sanitizer report and any error line.
# MONKEY_RUNS: the number of runs (one per 100 000 frames by default, at least 3; the
# splash shows only at a launch). MONKEY_JOBS: how many run at once (4).
# MONKEY_KEEP=DIR keeps scripts and logs there (a failed run's are always kept).
# MONKEY_ARGS: options for every run (e.g. "--set 108=0 --set 109=9").
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
frames=${1:-1000000}
seed=${2:-1}
build=${3:-$root/build/asan}
program=$build/src/elevator-toy
generator=$build/tests/tools/monkey_script
for f in "$program" "$generator"; do
  [ -x "$f" ] || { echo "monkey: $f is missing; build $build first" >&2; exit 2; }
done
runs=${MONKEY_RUNS:-$(((frames + 99999) / 100000))}
[ "$runs" -ge 3 ] || runs=3
[ "$frames" -ge "$runs" ] || runs=1
jobs=${MONKEY_JOBS:-4}
if [ -n "${MONKEY_KEEP:-}" ]; then
  out=$MONKEY_KEEP
  mkdir -p "$out"
else
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
# The sanitizers' own defaults when run outside ctest; a report ends the run with an error.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# One run: its script, the program, and what it left on stderr without the debug lines.
one() {
  local i=$1 n=$2 s=$((seed + $1))
  local dir=$out/run$i
  mkdir -p "$dir/data"
  "$generator" "$s" "$(((n + 59) / 60 + 1))" >"$dir/script"
  local start=$SECONDS
  # Every other run has the synthetic cameras, so that the camera mode is played too.
  local camera=none
  [ $((i % 2)) = 0 ] || camera="test"
  { "$program" --headless --frames "$n" --seed "$s" --data-dir "$dir/data" --script "$dir/script" \
      --camera "$camera" --kiosk --check-invariants ${MONKEY_ARGS:-} 2>&1 >/dev/null; echo $? >"$dir/rc"; } |
    grep -av '^\[debug\] ' >"$dir/log" || true
  echo "$((SECONDS - start))" >"$dir/seconds"
}

per=$((frames / runs))
echo "monkey: $frames frames in $runs runs (seeds $seed to $((seed + runs - 1))), $jobs at once, on $build"
started=$SECONDS
for ((i = 0; i < runs; ++i)); do
  n=$per
  [ "$i" -lt $((runs - 1)) ] || n=$((frames - per * (runs - 1)))
  one "$i" "$n" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait

failed=0
problems='ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: |^\[error\] '
for ((i = 0; i < runs; ++i)); do
  dir=$out/run$i
  rc=$(cat "$dir/rc" 2>/dev/null || echo "none")
  lines=$(grep -aEc "$problems" "$dir/log" || true)
  printf 'seed %d: exit %s, %s s, %d sanitizer or error lines, %d warnings\n' "$((seed + i))" "$rc" \
    "$(cat "$dir/seconds")" "$lines" "$(grep -ac '^\[warning\] ' "$dir/log" || true)"
  if [ "$rc" != 0 ] || [ "$lines" -gt 0 ]; then
    failed=1
    grep -aE -m 20 -A 12 "$problems" "$dir/log" | head -60 || true
    echo "  (script and log: $dir)"
  fi
done
echo "monkey: $frames frames took $((SECONDS - started)) s: $([ $failed = 0 ] && echo passed || echo FAILED)"
if [ $failed != 0 ] && [ -z "${MONKEY_KEEP:-}" ]; then
  trap - EXIT
  echo "monkey: kept $out"
fi
exit $failed
