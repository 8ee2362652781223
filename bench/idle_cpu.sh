#!/usr/bin/env bash
# CPU used by a paced real-window run (under Xvfb) while nothing moves, beside its
# floor: bare_idle, the same window polled at 60 Hz without drawing. Once the scene
# stands still (after SETTLE seconds, 10 by default: the splash has led to the title),
# SAMPLES samples (5) of SAMPLE seconds (4) each: the share of one core, from the CPU
# time of every thread (/proc/PID/task/*/schedstat, nanoseconds). The two run side by
# side, each on a screen of its own, so that the machine's load hits both alike.
# Extra arguments go to elevator-toy (e.g. --start-scene NAME); IDLE_LABEL names the
# run on its RATIO line ("idle, title" by default).
set -euo pipefail
source "$(dirname "$0")/common.sh"
cmake --build "$BUILD_DIR" --target bare_idle >/dev/null
settle=${SETTLE:-10}
samples=${SAMPLES:-5}
sample=${SAMPLE:-4}
length=$((settle + samples * sample + 2))

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }

# sampled OUT COMMAND...: runs the command, writes one share (% of a core) a line to OUT.
sampled() {
  local out=$1
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  for _ in $(seq "$samples"); do
    local a b
    a=$(cpu_ns "$pid")
    sleep "$sample"
    b=$(cpu_ns "$pid")
    awk -v a="$a" -v b="$b" -v s="$sample" 'BEGIN { printf "%.3f\n", 100 * (b - a) / 1e9 / s }' >>"$out"
  done
  wait "$pid" || true
}

: >"$data/toy" && : >"$data/bare"
with_xvfb sampled "$data/toy" "$program" --seconds "$length" --data-dir "$data" "$@" &
toy=$!
with_xvfb sampled "$data/bare" "$BUILD_DIR/bench/bare_idle" "$length" &
bare=$!
wait "$toy" "$bare"
summary() { printf '%s %% (samples %s)' "$(median <"$1")" "$(paste -sd' ' "$1")"; }
toyShare=$(median <"$data/toy") bareShare=$(median <"$data/bare")
echo "both sides: a 1136x640 window under Xvfb, paced at 60 Hz, nothing drawn while still; $samples samples of $sample s from ${settle} s on"
echo "elevator-toy: $(summary "$data/toy")"
echo "bare_idle:    $(summary "$data/bare")"
label=${IDLE_LABEL:-idle, title}
awk -v t="$toyShare" -v b="$bareShare" -v label="$label" 'BEGIN {
  printf "RATIO %s: elevator-toy %.2f %% of a core, bare_idle %.2f %%: %.2fx (%+.2f points)\n", label, t, b, (b > 0 ? t / b : 0), t - b }'
