#!/usr/bin/env bash
# The title's drawn frame on the software renderer: our renderer beside the plain way
# it drew before (every quad blended, the 2 x pages scaled in every blit), the same
# draw list into the same off-screen target. The pictures must be the same pixels.
# Target: ours at most 0.5 x the plain way (CPU medians).
#   title_draw.sh [FRAMES [ROUNDS]]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cmake --build "$BUILD_DIR" --target title_draw >/dev/null
export SDL_AUDIODRIVER=dummy
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
out=$("$BUILD_DIR/bench/title_draw" "${1:-100}" "${2:-7}" 2>/dev/null) || true
echo "$out" | grep -v RESULT
echo "$out" | grep RESULT | tr ' ' '\n' | awk -F= 'NF == 2 { x[$1] = $2 } END {
  printf "plain %.3f ms a frame, ours %.3f (CPU; wall %.3f / %.3f): %.2f x\n",
    x["plain_cpu"], x["ours_cpu"], x["plain_wall"], x["ours_wall"], x["ratio"]
  printf "pixels: %d differ (largest channel difference %d)\n", x["differing"], x["largest"]
  printf "target 0.5 x with the same pixels: %s\n", x["ratio"] <= 0.5 && x["differing"] == 0 ? "met" : "MISSED" }'
