#!/usr/bin/env bash
# What a child's ears get: the toy's real mix, recorded headless through SDL's disk
# driver (the frames wait for the recording, so it follows the game's clock and runs
# in real time), measured by bench/loudness. Four scenes, in Japanese (the pictures
# are named aloud):
#   calm ride      one tap on the 4, the trip up with its voices, hum and chime
#   slaps N/s      ten fingers (two hands, beside the panel) slapping N times a second for 4 s
#   ride + burst   the calm ride with five fingers landing together during the trip
# Prints one line a scene: integrated LUFS, momentary max LUFS, true peak dBTP, the
# samples at full scale (in all, and for each slap), over the scene's window.
#   bench/loudness.sh [SCENE...]      (calm slaps2 slaps4 slaps6 burst; all by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
source "$here/slaps.sh"
cmake --build "$BUILD_DIR" --target loudness >/dev/null
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(calm slaps2 slaps4 slaps6 burst)

# SCENE -> the script, the seconds to run, the window measured (game time) and the slaps in it.
scene() {
  case $1 in
    calm)    echo "at 1.0 tap @numN4" >"$data/run.script"; set -- 20 1 20 0 ;;
    slaps*)  slaps "${1#slaps}" 1.0 4 10 >"$data/run.script"; set -- 6.5 1 6.5 $((${1#slaps} * 4)) ;;
    burst)   { echo "at 1.0 tap @numN4"; slaps 1 8.0 1 5; } >"$data/run.script"; set -- 20 1 20 1 ;;
    *) echo "unknown scene $1" >&2; exit 2 ;;
  esac
  echo "$@"
}

printf '%-10s %10s %10s %9s %11s %9s\n' scene integrated momentary "true peak" "full-scale" "per slap"
printf '%-10s %10s %10s %9s %11s %9s\n' "" LUFS "max LUFS" dBTP samples samples
for name in "${scenes[@]}"; do
  read -r seconds from to count < <(scene "$name")
  rm -rf "$data/d" "$data/mix.raw"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$data/mix.raw" "$program" --headless --debug-log --lang ja \
    --seed 7 --start-scene SceneElevator --data-dir "$data/d" --script "$data/run.script" \
    --seconds "$seconds" --trace "$data/trace.jsonl" 2>/dev/null
  # The recording starts when the device opens.
  opened=$(grep -m1 'the device is open' "$data/trace.jsonl" | sed 's/.*"t":\([0-9.]*\).*/\1/')
  [ -n "$opened" ] || opened=0
  read -r lufs momentary peak full _ < <("$BUILD_DIR/bench/loudness" "$data/mix.raw" \
    "$(echo "$from - $opened" | bc -l)" "$(echo "$to - $opened" | bc -l)")
  perSlap=-
  [ "$count" -gt 0 ] && perSlap=$(echo "scale=1; $full / $count" | bc -l)
  printf '%-10s %10s %10s %9s %11s %9s\n' "$name" "$lufs" "$momentary" "$peak" "$full" "$perSlap"
done
