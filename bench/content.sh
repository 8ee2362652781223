#!/usr/bin/env bash
# Start-up cost and memory of the content (atlas pages and clips), release build:
#  - the same decode and upload by bare SDL2 (bare_load, one thread) and by our loader
#    (content_load: the launch's indexes, then the background worker), whole process;
#  - our loader's own figures: the main thread's share (what holds up the first
#    frame), the time until everything is decoded, the decoded bytes at the peak and
#    once the pages are uploaded;
#  - the program itself: when its worker was done and the decoded bytes then, drawn
#    headless and in a real window under Xvfb;
#  - peak resident memory (/usr/bin/time -v) of 30-second headless runs past the title.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cmake --build "$BUILD_DIR" --target bare_load content_load >/dev/null
assets=$root/assets

echo "== bare SDL2 beside our loader (whole process)"
hyperfine -N --warmup 3 --runs 20 \
  -n bare_load "$BUILD_DIR/bench/bare_load $assets" \
  -n content_load "$BUILD_DIR/bench/content_load"
echo
echo "== bare_load";    "$BUILD_DIR/bench/bare_load" "$assets"
echo "== content_load"; "$BUILD_DIR/bench/content_load"

decode_line() { "$@" --seconds 6 --debug-log --data-dir "$data" 2>&1 | grep -o 'content: decoded ahead.*' || echo "(no line)"; }
echo
echo "== the program"
echo "headless, drawn:  $(decode_line "$program" --headless --render-every-frame)"
echo "window (Xvfb):    $(SDL_AUDIODRIVER=dummy with_xvfb decode_line "$program")"

peak_rss() {
  /usr/bin/time -v "$program" --headless --seconds 30 --data-dir "$data" "$@" 2>&1 >/dev/null |
    awk '/Maximum resident set size/ {printf "%.1f MB\n", $6 / 1024}'
}
echo
echo "== peak resident memory, 30 s headless"
echo "unpaced, undrawn: $(peak_rss)"
echo "every frame drawn: $(peak_rss --render-every-frame)"
