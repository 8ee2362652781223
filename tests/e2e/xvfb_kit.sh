# shellcheck shell=bash
# What the real-window tests share: an X server of their own and the wait for a window
# on it. Sourced by a test script (bash, set -euo pipefail), never run on its own.
#   xvfb_start                      starts Xvfb (a 1400 x 800 screen), exports DISPLAY,
#                                   stops the server when the script exits
#   xvfb_window WHAT SKIP ARGS...   the first window `xdotool search ARGS...` finds that is
#                                   not SKIP and not the whole screen; up to 20 s (a loaded
#                                   machine is slow to show one), else "no WHAT appeared"

xvfb_screen=1400x800

xvfb_start() {
  local display=:$((200 + RANDOM % 300))
  Xvfb "$display" -screen 0 "${xvfb_screen}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}

xvfb_window() {
  local what=$1 skip=$2 id geometry
  shift 2
  for _ in $(seq 200); do
    for id in $(xdotool search "$@" 2>/dev/null); do
      [ "$id" != "$skip" ] || continue
      geometry=$(xdotool getwindowgeometry "$id" | awk '/Geometry/ {print $2}')
      [ "$geometry" = "$xvfb_screen" ] || { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  echo "no $what appeared" >&2
  return 1
}
