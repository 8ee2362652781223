#!/usr/bin/env bash
# Content ready, headless, release build, in interleaved rounds (ROUNDS, 30 by
# default) beside bare_load, which decodes every atlas page and then every clip one
# after the other on one thread:
#  - content ready: launch to the first frame of the title drawn with every atlas
#    page on the renderer (elevator-toy --marks);
#  - all decoded: launch to the first frame with every clip decoded too.
# Both against bare_load's end. Pages decode side by side only with two or more cores;
# the clips stay on one thread. Extra arguments go to elevator-toy.
set -euo pipefail
source "$(dirname "$0")/common.sh"
rounds=${ROUNDS:-30}
toy=("$program" --headless --render-every-frame --start-scene SceneTitle --seconds 30 --marks --data-dir "$data" "$@")
bare=("$BUILD_DIR/bench/bare_load" "$root/assets")
interleave "$rounds" content "$data/bare" "$data/toy" -- "${bare[@]}" -- "${toy[@]}"
interleave "$rounds" decoded "$data/bare2" "$data/toy2" -- "${bare[@]}" -- "${toy[@]}"

ratio() { echo "$1 / $2" | bc -l; }
bare=$(cat "$data/bare" "$data/bare2" | awk '{print $1}' | median)
ready=$(awk '{print $1}' "$data/toy" | median) decoded=$(awk '{print $1}' "$data/toy2" | median)
printf 'content ready (median of %d): bare_load %.1f ms, elevator-toy %.1f ms: %.2fx (target <= 0.40x on 2+ cores; %d here)\n' \
  "$rounds" "$bare" "$ready" "$(ratio "$ready" "$bare")" "$(nproc)"
printf 'all decoded, clips too:        elevator-toy %.1f ms: %.2fx\n' "$decoded" "$(ratio "$decoded" "$bare")"
