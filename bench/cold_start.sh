#!/usr/bin/env bash
# Cold start to the first presented frame, headless, release build, side by side
# with a bare SDL2 program that only opens video, audio, the mixer and a font and
# presents one frame of the same screen. Extra arguments go to elevator-toy.
set -euo pipefail
source "$(dirname "$0")/common.sh"
font=$(fc-match -f '%{file}' MotoyaLMaru)
hyperfine -N --warmup 5 --runs 40 \
  -n bare_start "$BUILD_DIR/bench/bare_start $font" \
  -n elevator-toy "$program --headless --frames 1 --render-every-frame --data-dir $data $*"
