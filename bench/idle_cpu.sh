#!/usr/bin/env bash
# CPU used by a paced real-window run (under Xvfb) while nothing moves: the share of
# one core over 20 seconds, measured once the splash has led to the title and the
# title stands still (after SETTLE seconds, 10 by default). The whole run's share,
# start-up and transitions included, is printed beside it.
# Extra arguments go to elevator-toy (e.g. --start-scene NAME).
set -euo pipefail
source "$(dirname "$0")/common.sh"
ticks=$(getconf CLK_TCK)
settle=${SETTLE:-10}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {
  "$program" --seconds $((settle + 21)) --data-dir "$data" "$@" 2>/dev/null &
  local pid=$!
  sleep "$settle"
  local before; before=$(cpu_ticks "$pid")
  sleep 20
  local after; after=$(cpu_ticks "$pid")
  wait "$pid"
  awk -v a="$before" -v b="$after" -v t="$ticks" -v s="$settle" 'BEGIN {
    printf "idle CPU, seconds %d to %d: %.2f %% of one core\n", s, s + 20, 100 * (b - a) / t / 20
    printf "CPU, seconds 0 to %d:      %.2f %% of one core\n", s + 20, 100 * b / t / (s + 20) }'
}

with_xvfb measure "$@"
