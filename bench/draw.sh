#!/usr/bin/env bash
# A drawn frame of the elevator scene mid-trip (10 sparkles, 3 illustrations) through
# our renderer (elevator_draw: the draw list built and drawn by the Display) beside
# bare SDL2 making the same calls with the same textures, filtered the same way, on
# the same renderer (bare_draw replays the frame that elevator_draw wrote). Two
# renderers: the software renderer into the headless target, and the OpenGL renderer
# of a window under Xvfb (Mesa's llvmpipe here). The programs take turns (TURNS, 5 by
# default), each turn timing 3 rounds of FRAMES frames. Figures are ms a frame: the
# median round and the best, by wall clock and by the process's CPU time (every
# thread; far less disturbed by a busy machine). Target: ours at most 1.2 x bare,
# judged on the CPU medians.
#   draw.sh [FRAMES_SOFTWARE [FRAMES_WINDOW]]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cmake --build "$BUILD_DIR" --target elevator_draw bare_draw >/dev/null
sw_frames=${1:-30}
gl_frames=${2:-100}
turns=${TURNS:-5}
export SDL_AUDIODRIVER=dummy

# The value of KEY=... on the RESULT lines of the input.
field() { sed -n "s/^RESULT .*\b$1=\([0-9.]*\).*/\1/p"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
best() { sort -g | head -1; }

compare() {
  local mode=$1 frames=$2 dir=$data/replay-$1 results=$data/results-$1
  : >"$results"
  for turn in $(seq "$turns"); do
    out=$("$BUILD_DIR/bench/elevator_draw" "$mode" "$dir" "$frames" 3 2>/dev/null)
    [ "$turn" = 1 ] && echo "$out" | grep -v RESULT
    echo "$out" | grep RESULT >>"$results"
    out=$("$BUILD_DIR/bench/bare_draw" "$mode" "$dir" "$frames" 3 2>/dev/null)
    [ "$turn" = 1 ] && echo "$out" | grep -v RESULT
    echo "$out" | grep RESULT >>"$results"
  done
  local k v line
  line=""
  for k in ours draw bare; do
    for v in wall cpu; do
      line+=" ${k}_$v=$(field "${k}_$v" <"$results" | median)"
      line+=" ${k}_${v}_best=$(field "${k}_${v}_best" <"$results" | best)"
    done
  done
  echo "$line" | tr ' ' '\n' | awk -F= -v m="$mode" 'NF == 2 { x[$1] = $2 } END {
    for (i = 1; i <= 2; ++i) {
      v = i == 1 ? "cpu" : "wall"
      printf "%s, %s time: ours %.3f ms a frame (drawing only %.3f), bare SDL2 %.3f: %.2f x (drawing only %.2f x); best rounds %.3f / %.3f / %.3f: %.2f x\n",
        m, v, x["ours_" v], x["draw_" v], x["bare_" v], x["ours_" v] / x["bare_" v], x["draw_" v] / x["bare_" v],
        x["ours_" v "_best"], x["draw_" v "_best"], x["bare_" v "_best"], x["ours_" v "_best"] / x["bare_" v "_best"]
    }
    printf "%s: target 1.2 x (CPU medians): %s\n", m, x["ours_cpu"] / x["bare_cpu"] <= 1.2 ? "met" : "MISSED" }'
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== software renderer, headless"
compare software "$sw_frames"
echo "== OpenGL renderer, window under Xvfb"
with_xvfb compare window "$gl_frames"
