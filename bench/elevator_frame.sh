#!/usr/bin/env bash
# The elevator's frame during trips, two ways:
#  - the world's frame alone (elevator_frame, in-process: touches, the input snapshot,
#    World::frame; and with the draw list built and fingerprinted as a window does),
#    timed only while the car travels with 10 sparkles and 3 illustrations in flight;
#  - the whole program's frame: elevator-toy headless at fixed 1/60 s frames, unpaced,
#    on a script of trips end to end (R and B2 in turn every 25 s) and a tap beside
#    the panel every 0.1 s; the process's CPU time (every thread) of a long run less
#    that of a short one, over the frames between, so the start-up drops out. Undrawn
#    (what a headless run does), and every frame drawn on the software renderer.
#   elevator_frame.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"
cmake --build "$BUILD_DIR" --target elevator_frame >/dev/null
"$BUILD_DIR/bench/elevator_frame" --benchmark_counters_tabular=true

awk 'BEGIN {
  srand(7)
  for (t = 1; t < 800; t += 25) printf "at %.2f tap @num%s\n", t, (int(t / 25) % 2) ? "B2" : "R"
  for (t = 1.05; t < 800; t += 0.1) printf "at %.2f tap %.0f %.0f\n", t, 40 + rand() * 520, 60 + rand() * 540
}' | sort -t' ' -k2 -g >"$data/play.script"

# cpu FRAMES [ARGS...]: the CPU seconds of a run of that many frames.
cpu() {
  local frames=$1
  shift
  rm -rf "$data/run"
  SDL_AUDIODRIVER=dummy /usr/bin/time -f "%U %S" -o "$data/time" "$program" --headless --fixed-dt 0.0166667 \
    --frames "$frames" --seed 7 --data-dir "$data/run" --start-scene SceneElevator --set 108=0 --set 109=9 \
    --script "$data/play.script" "$@" >/dev/null 2>&1
  awk '{ print $1 + $2 }' "$data/time"
}
# perFrame SHORT LONG [ARGS...]: microseconds a frame between the two runs (median of 3).
perFrame() {
  local short=$1 long=$2
  shift 2
  for _ in 1 2 3; do
    awk -v a="$(cpu "$short" "$@")" -v b="$(cpu "$long" "$@")" -v n=$((long - short)) \
      'BEGIN { printf "%.2f\n", (b - a) / n * 1e6 }'
  done | median
}
undrawn=$(perFrame 7200 43200)
drawn=$(perFrame 7200 14400 --render-every-frame)
echo "whole program, trips end to end with a tap every 0.1 s, the frames between a short run and a long one:"
printf 'FIGURE whole program frame, undrawn: %.1f us of CPU a frame\n' "$undrawn"
printf 'FIGURE whole program frame, every frame drawn (software renderer): %.1f us of CPU a frame\n' "$drawn"
