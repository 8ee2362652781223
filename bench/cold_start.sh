#!/usr/bin/env bash
# Cold start, release build, in interleaved rounds (ROUNDS, 30 by default) beside a
# bare SDL2 program that only opens video, audio, the mixer and a font and presents
# one frame that shows something, a card with a line of text (bare_start):
#  - first picture, headless: launch to the first presented frame that shows more than
#    a flat colour (elevator-toy --marks: "shown"); headless frames are not paced, so
#    this is the program's own cost up to the splash's card on the screen;
#  - first picture, window under Xvfb: the same in real time, as a child waits for
#    it (frames paced at 60 a second; the card enters by animation);
#  - quick exit: the first presented frame (empty) to the end of the process, the toy
#    quitting at once while its content still decodes (bare_start: its own tear-down);
#    the toy's stderr must then stay free of decoder errors.
# Extra arguments go to elevator-toy.
set -euo pipefail
source "$(dirname "$0")/common.sh"
rounds=${ROUNDS:-30}
font=$(fc-match -f '%{file}' MotoyaLMaru)
column() { awk -v c="$2" '{print $c}' "$1" | median; }
ratio() { echo "$1 / $2" | bc -l; }

interleave "$rounds" shown "$data/bare" "$data/toy" -- "$BUILD_DIR/bench/bare_start" "$font" -- \
  "$program" --headless --render-every-frame --seconds 5 --marks --data-dir "$data" "$@"
bare=$(column "$data/bare" 1) toy=$(column "$data/toy" 1)
printf 'RATIO first picture, headless (median of %d): bare_start %.1f ms, elevator-toy %.1f ms: %.2fx\n' \
  "$rounds" "$bare" "$toy" "$(ratio "$toy" "$bare")"

window() {
  SDL_AUDIODRIVER=dummy interleave "$rounds" shown "$data/wbare" "$data/wtoy" -- \
    "$BUILD_DIR/bench/bare_start" --window "$font" -- "$program" --seconds 5 --marks --data-dir "$data" "$@"
}
with_xvfb window "$@"
bare=$(column "$data/wbare" 1) toy=$(column "$data/wtoy" 1)
printf 'RATIO first picture, window (median of %d): bare_start %.1f ms, elevator-toy %.1f ms: %.2fx\n' \
  "$rounds" "$bare" "$toy" "$(ratio "$toy" "$bare")"
echo "both sides: SDL's video and audio, the mixer and a font opened, one frame showing a card presented"

interleave "$rounds" frame "$data/xbare" "$data/xtoy" -- "$BUILD_DIR/bench/bare_start" "$font" -- \
  "$program" --headless --render-every-frame --frames 2 --marks --data-dir "$data" "$@"
printf 'frame to exit (median):        bare_start %.1f ms, elevator-toy %.1f ms\n' \
  "$(awk '{print $2 - $1}' "$data/xbare" | median)" "$(awk '{print $2 - $1}' "$data/xtoy" | median)"
noise=$("$program" --headless --render-every-frame --frames 2 --data-dir "$data" "$@" 2>&1 >/dev/null |
  grep -v '^\[' || true)
echo "quick exit's stray output: ${noise:-(none)}"
