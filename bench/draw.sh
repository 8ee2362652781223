#!/usr/bin/env bash
# Drawn frames through our renderer (scene_draw: the draw list built and drawn by the
# Display) beside their floor (bare_draw: plain SDL2 drawing the same frame with
# everything a frame need not redo done once: 2 x pages halved, stretched and turned
# quads made into pieces of their size, opaque quads unblended, hidden ones culled),
# on the same renderer, with the floor's picture checked against ours (at most 0.5 %
# of pixels may differ by more than 8 levels). Three frames: the elevator mid-trip
# (steady), the same with ten young sparkles (burst), the title. The software
# renderer into the headless target always; the OpenGL renderer of a window under
# Xvfb (Mesa's llvmpipe here) with WINDOW=1. The programs take turns (TURNS, 5 by
# default), each turn timing 3 rounds of FRAMES frames; figures are ms a frame, the
# median round by the process's CPU time (every thread; far less disturbed by a busy
# machine than the wall clock, which is printed too). Target: ours at most 1.0 x the
# floor, and no heap allocation in a frame (each frame is held still while timed).
#   draw.sh [FRAMES]     (100 by default)
set -euo pipefail
source "$(dirname "$0")/common.sh"
cmake --build "$BUILD_DIR" --target scene_draw bare_draw >/dev/null
frames=${1:-100}
turns=${TURNS:-5}
export SDL_AUDIODRIVER=dummy

# The value of KEY=... on the RESULT lines of the input, one a line.
field() { sed -n "s/^RESULT .*\b$1=\([-0-9.]*\).*/\1/p"; }

# compare MODE FRAME: one line of figures, with what both sides drew.
compare() {
  local mode=$1 which=$2 dir=$data/replay-$1-$2 results=$data/results-$1-$2 oursOut floorOut
  : >"$results"
  for turn in $(seq "$turns"); do
    oursOut=$("$BUILD_DIR/bench/scene_draw" "$mode" "$which" "$dir" "$frames" 3 2>/dev/null)
    echo "$oursOut" | grep RESULT >>"$results"
    floorOut=$("$BUILD_DIR/bench/bare_draw" "$mode" "$dir" "$frames" 3 2>/dev/null)
    echo "$floorOut" | grep RESULT >>"$results"
    if [ "$turn" = 1 ]; then
      echo "$oursOut" | grep -v RESULT | sed 's/^/  /'
      echo "$floorOut" | grep -v RESULT | sed 's/^/  /'
    fi
  done
  local ours draw floor oursWall floorWall allocs differing
  ours=$(field ours_cpu <"$results" | median) draw=$(field draw_cpu <"$results" | median)
  floor=$(field floor_cpu <"$results" | median)
  oursWall=$(field ours_wall <"$results" | median) floorWall=$(field floor_wall <"$results" | median)
  allocs=$(field allocs <"$results" | median) differing=$(field differing <"$results" | head -1)
  awk -v m="$mode" -v w="$which" -v o="$ours" -v d="$draw" -v f="$floor" -v ow="$oursWall" -v fw="$floorWall" \
    -v a="$allocs" -v p="$differing" 'BEGIN {
    picture = p < 0 ? "not checked" : p <= 0.5 ? sprintf("%s %% differ: same", p) : sprintf("%s %% differ: NOT THE SAME", p)
    allocs = a < 0 ? "allocations not counted" : sprintf("%s allocations a frame", a)
    printf "RATIO %s, %s: ours %.3f ms a frame (drawing only %.3f), floor %.3f: %.2f x (wall %.3f / %.3f: %.2f x); %s; picture %s; target 1.0 x and 0 allocations: %s\n",
      w, m, o, d, f, o / f, ow, fw, ow / fw, allocs, picture, o / f <= 1.0 && a == 0 ? "met" : "MISSED" }'
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== software renderer, headless"
for which in steady burst title; do compare software "$which"; done
if [ "${WINDOW:-0}" = 1 ]; then
  echo "== OpenGL renderer, window under Xvfb"
  window() { for which in steady burst title; do compare window "$which"; done; }
  with_xvfb window
fi
