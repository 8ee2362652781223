#!/usr/bin/env bash
# Cold start, headless, release build, in interleaved rounds (ROUNDS, 30 by default)
# beside a bare SDL2 program that only opens video, audio, the mixer and a font and
# presents one frame of the same screen (bare_start):
#  - first frame: launch to the first presented frame of the splash, whose card
#    is drawn with its text (elevator-toy --marks), against bare_start's frame;
#  - quick exit: that frame to the end of the process, the toy quitting at once
#    while its content still decodes (bare_start: its own tear-down); the toy's
#    stderr must then stay free of decoder errors.
# Extra arguments go to elevator-toy.
set -euo pipefail
source "$(dirname "$0")/common.sh"
rounds=${ROUNDS:-30}
font=$(fc-match -f '%{file}' MotoyaLMaru)
bare=$data/bare toy=$data/toy
interleave "$rounds" frame "$bare" "$toy" -- "$BUILD_DIR/bench/bare_start" "$font" -- \
  "$program" --headless --render-every-frame --frames 2 --marks --data-dir "$data" "$@"

column() { awk -v c="$2" '{print $c}' "$1" | median; }
bareFrame=$(column "$bare" 1) toyFrame=$(column "$toy" 1)
printf 'first frame (median of %d):  bare_start %.1f ms, elevator-toy %.1f ms: %.2fx (target <= 1.15x)\n' \
  "$rounds" "$bareFrame" "$toyFrame" "$(echo "$toyFrame / $bareFrame" | bc -l)"
printf 'frame to exit (median):        bare_start %.1f ms, elevator-toy %.1f ms\n' \
  "$(awk '{print $2 - $1}' "$bare" | median)" "$(awk '{print $2 - $1}' "$toy" | median)"
noise=$("$program" --headless --render-every-frame --frames 2 --data-dir "$data" "$@" 2>&1 >/dev/null |
  grep -v '^\[' || true)
echo "quick exit's stray output: ${noise:-(none)}"
