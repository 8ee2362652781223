#!/usr/bin/env bash
# Whether the sparkles flash: ten fingers (two hands beside the panel) slapping 2, 4
# and 6 times a second for 3 s in each of the five sparkle styles, every frame of it
# captured headless (60 a second) and checked by tests/tools/flash_check against
# WCAG 2.3.1's general and red flash thresholds (a 10-degree field as a small child
# sees a 10-inch tablet from 30 cm: 249 pixels of the 640-pixel-high picture).
# Prints a table of the worst second, flashes a second, general/red.
#   bench/flashes.sh [RATE...]      (2 4 6 by default)
# FLASH_STYLES picks styles (0 stars .. 4 notes), FLASH_ARGS adds options for the toy.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
source "$here/slaps.sh"
cmake --build "$BUILD_DIR" --target flash_check >/dev/null
rates=("$@")
[ ${#rates[@]} -gt 0 ] || rates=(2 4 6)
styles=(${FLASH_STYLES:-0 1 2 3 4})
names=(stars circles twinkles bubbles notes)

script() { # RATE: slaps from 1 s to 4 s, and a screenshot of every frame from 1 s on
  slaps "$1" 1 3 10
  awk -v dir="$data/frames" 'BEGIN { for (k = 60; k < 240; k++) printf "at %.5f screenshot %s/f%04d.png\n", (k + 0.5) / 60, dir, k }'
}

printf '%-9s' style
for r in "${rates[@]}"; do printf ' %13s' "$r/s gen/red"; done
printf '\n'
for s in "${styles[@]}"; do
  printf '%-9s' "${names[$s]}"
  for r in "${rates[@]}"; do
    rm -rf "$data/frames" "$data/d" && mkdir -p "$data/frames"
    script "$r" >"$data/run.script"
    "$program" --headless --seed 7 --start-scene SceneElevator --data-dir "$data/d" --set 107="$s" \
      --script "$data/run.script" --seconds 4.1 ${FLASH_ARGS:-} 2>/dev/null
    out=$("$BUILD_DIR/tests/tools/flash_check" "$data"/frames/f*.png || true)
    general=$(echo "$out" | awk '/^general/ {print $2}')
    red=$(echo "$out" | awk '/^red/ {print $2}')
    printf ' %13s' "$general/$red"
  done
  printf '\n'
done
