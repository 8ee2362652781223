#!/usr/bin/env bash
# Peak resident memory of a 30-second run: headless, and in a real window under Xvfb
# (where the OpenGL renderer is Mesa's llvmpipe, whose code alone maps tens of MB).
# The undrawn headless run decodes no page and a window without a sound device no
# clip, so the drawn runs with a (dummy) sound device are the ones that hold the
# whole content. Extra arguments go to elevator-toy.
set -euo pipefail
source "$(dirname "$0")/common.sh"

peak() {
  /usr/bin/time -f "%M" -o "$data/rss" "$program" --seconds 30 --data-dir "$data" "$@" 2>/dev/null
  echo "$(($(cat "$data/rss") / 1024)) MB"
}

echo "headless, undrawn:                 $(peak --headless "$@")"
echo "headless, every frame drawn:       $(peak --headless --render-every-frame "$@")"
echo "window (Xvfb):                     $(with_xvfb peak "$@")"
echo "window, dummy sound device:        $(SDL_AUDIODRIVER=dummy with_xvfb peak "$@")"
# The same window drawn without OpenGL, to tell the program's own memory from Mesa's.
echo "window, software:                  $(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 with_xvfb peak "$@")"
echo "window, software, dummy sound:     $(SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 with_xvfb peak "$@")"
