# shellcheck shell=bash
# What the real-window tests share: an X server of their own and the wait for a window
# on it. Sourced by a test script (bash, set -euo pipefail), never run on its own.
#   xvfb_start                      starts Xvfb (a 1400 x 800 screen) on a display no other
#                                   server holds, exports DISPLAY once it answers, stops the
#                                   server when the script exits
#   xvfb_stop_on_exit PID...        ends these processes too when the script exits (before
#                                   the server)
#   xvfb_window_manager             starts openbox with its stock settings (none of the
#                                   user's; its log and settings folder in the current
#                                   folder), once it answers as the window manager
#                                   (`wmctrl -m`), up to 20 s; stops it when the script exits
#   xvfb_window WHAT SKIP ARGS...   the first window `xdotool search ARGS...` finds that is
#                                   not SKIP, still there and not the whole screen; up to
#                                   20 s (a loaded machine is slow to show one), else
#                                   "no WHAT appeared"
#   xvfb_settled_window WHAT ARGS...  the same, once it has stood for a second: SDL may make
#                                   its window again for the renderer, and a window replaced
#                                   meanwhile is looked for again

xvfb_screen=1400x800

xvfb_start() {
  local number
  number=$(mktemp)
  # The server picks a free display itself and writes its number once it accepts clients,
  # so parallel runs never share a display and none starts talking to a server too early.
  Xvfb -displayfd 3 -screen 0 "${xvfb_screen}x24" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  xvfb_pids=($!)
  trap 'kill "${xvfb_pids[@]}" 2>/dev/null || true' EXIT
  for _ in $(seq 200); do [ -s "$number" ] && break; sleep 0.1; done
  [ -s "$number" ] || { echo "Xvfb did not start" >&2; rm -f "$number"; exit 1; }
  DISPLAY=:$(head -1 "$number")
  export DISPLAY
  rm -f "$number"
}

xvfb_stop_on_exit() {
  xvfb_pids=("$@" "${xvfb_pids[@]}")
}

xvfb_window_manager() {
  mkdir -p openbox-config
  XDG_CONFIG_HOME=$PWD/openbox-config openbox --sm-disable >openbox.log 2>&1 &
  xvfb_stop_on_exit $!
  for _ in $(seq 200); do
    wmctrl -m 2>/dev/null | grep -q '^Name: Openbox' && return 0
    sleep 0.1
  done
  echo "the window manager did not start (openbox.log: $(tail -3 openbox.log))" >&2
  return 1
}

xvfb_window() {
  local what=$1 skip=$2 id geometry
  shift 2
  for _ in $(seq 200); do
    for id in $(xdotool search "$@" 2>/dev/null); do
      [ "$id" != "$skip" ] || continue
      geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {print $2}')
      [ -n "$geometry" ] || continue # gone since the search
      [ "$geometry" = "$xvfb_screen" ] || { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  echo "no $what appeared" >&2
  return 1
}

xvfb_settled_window() {
  local what=$1 id
  shift
  for _ in 1 2 3 4 5; do
    id=$(xvfb_window "$what" "" "$@") || return 1
    sleep 1
    if xdotool getwindowname "$id" >/dev/null 2>&1; then
      echo "$id"
      return 0
    fi
  done
  echo "no $what stood still" >&2
  return 1
}
