#!/usr/bin/env bash
# CPU used by a paced real-window run (under Xvfb) while nothing moves: the share of
# one core over 20 seconds, and over the last 15 of them, after start-up has settled.
# Extra arguments go to elevator-toy (e.g. --start-scene NAME).
set -euo pipefail
source "$(dirname "$0")/common.sh"
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {
  local started=$SECONDS
  "$program" --seconds 20 --data-dir "$data" "$@" 2>/dev/null &
  local pid=$!
  sleep 5
  local at5; at5=$(cpu_ticks "$pid")
  sleep 14.8
  local at20; at20=$(cpu_ticks "$pid")
  wait "$pid"
  awk -v a="$at5" -v b="$at20" -v t="$ticks" 'BEGIN {
    printf "idle CPU, seconds 5 to 20: %.2f %% of one core\n", 100 * (b - a) / t / 14.8
    printf "CPU, seconds 0 to 20:      %.2f %% of one core\n", 100 * b / t / 20 }'
}

with_xvfb measure "$@"
