#!/usr/bin/env bash
# A drawn frame of the elevator scene mid-trip (10 sparkles, 3 illustrations) through
# our renderer (elevator_draw: the draw list built and drawn by the Display) beside
# bare SDL2 making the same calls with the same textures on the same renderer
# (bare_draw replays the frame that elevator_draw wrote). Two renderers: the
# software renderer into the headless target, and the OpenGL renderer of a window
# under Xvfb (Mesa's llvmpipe here). The two programs take turns, three times each;
# the figures are the medians. Target: ours at most 1.2 x bare.
#   draw.sh [FRAMES_SOFTWARE [FRAMES_WINDOW]]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cmake --build "$BUILD_DIR" --target elevator_draw bare_draw >/dev/null
sw_frames=${1:-40}
gl_frames=${2:-200}
export SDL_AUDIODRIVER=dummy

result() { sed -n "s/^RESULT .*$1=\([0-9.]*\).*/\1/p"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

compare() {
  local mode=$1 frames=$2 dir=$data/replay-$1
  local ours=() draw=() bare=()
  for turn in 1 2 3; do
    out=$("$BUILD_DIR/bench/elevator_draw" "$mode" "$dir" "$frames" 3 2>/dev/null)
    [ "$turn" = 1 ] && echo "$out" | grep -v RESULT
    ours+=("$(echo "$out" | result ours_ms)")
    draw+=("$(echo "$out" | result draw_ms)")
    out=$("$BUILD_DIR/bench/bare_draw" "$mode" "$dir" "$frames" 3 2>/dev/null)
    [ "$turn" = 1 ] && echo "$out" | grep -v RESULT
    bare+=("$(echo "$out" | result bare_ms)")
  done
  local o d b
  o=$(printf '%s\n' "${ours[@]}" | median)
  d=$(printf '%s\n' "${draw[@]}" | median)
  b=$(printf '%s\n' "${bare[@]}" | median)
  awk -v o="$o" -v d="$d" -v b="$b" -v m="$mode" 'BEGIN {
    printf "%s: ours %.3f ms a frame (%.3f ms drawing only), bare SDL2 %.3f ms: %.2f x (drawing only %.2f x); target 1.2 x: %s\n",
      m, o, d, b, o / b, d / b, (o / b <= 1.2 ? "met" : "MISSED") }'
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== software renderer, headless"
compare software "$sw_frames"
echo "== OpenGL renderer, window under Xvfb"
with_xvfb compare window "$gl_frames"
