#!/usr/bin/env bash
# A trip soak in the elevator scene with every frame drawn, in real time: the
# release build headless on the software renderer (--render-every-frame), paced by
# SDL's disk sound driver (writing to /dev/null), whose frames wait for the mix
# as a sound card's would. It begins as a child's run does, on the title (whose
# texts are the first the program draws) with a press on start; a seeded script
# then presses random floors, taps beside the panel and opens and closes the
# options panel (soak_tool script); dumps in the trace carry the live object count
# and the resident memory (from /proc) at 1 and 2 min, every 10 min and at the
# end. Passes when the memory at the end is within 1 MB of the first minute's and
# the live objects did not grow.
#   soak.sh [SECONDS]      300 s by default (takes as long)
#   soak.sh --hour         the hour
# SEED picks another script (7 by default). Extra arguments after SECONDS go to elevator-toy.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cmake --build "$BUILD_DIR" --target soak_tool >/dev/null
seconds=300
if [ "${1:-}" = "--hour" ]; then seconds=3600; shift; elif [ -n "${1:-}" ]; then seconds=$1; shift; fi
seed=${SEED:-7}
tool=$BUILD_DIR/bench/soak_tool

"$tool" script "$seed" "$seconds" >"$data/soak.script"
head -1 "$data/soak.script"
start=$(date +%s.%N)
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$program" --headless --render-every-frame \
  --seconds "$(awk -v s="$seconds" 'BEGIN { print s + 1 }')" --seed "$seed" --data-dir "$data" \
  --start-scene SceneTitle --set 108=0 --set 109=9 --script "$data/soak.script" \
  --trace "$data/soak.jsonl" "$@" 2>"$data/stderr"
echo "$seconds s of game time, every frame drawn, took $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s; load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$tool" report "$data/soak.jsonl" 1024
