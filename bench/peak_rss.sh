#!/usr/bin/env bash
# Peak resident memory of a 30-second run: headless, and in a real window under Xvfb
# (where the OpenGL renderer is Mesa's llvmpipe, whose code alone maps tens of MB).
# Extra arguments go to elevator-toy.
set -euo pipefail
source "$(dirname "$0")/common.sh"

peak() {
  /usr/bin/time -f "%M" -o "$data/rss" "$program" --seconds 30 --data-dir "$data" "$@" 2>/dev/null
  echo "$(($(cat "$data/rss") / 1024)) MB"
}

echo "headless:        $(peak --headless "$@")"
echo "window (Xvfb):   $(with_xvfb peak "$@")"
# The same window drawn without OpenGL, to tell the program's own memory from Mesa's.
echo "window, software: $(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 with_xvfb peak "$@")"
