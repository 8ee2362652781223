#!/usr/bin/env bash
# The child lock in a real window under Xvfb with a window manager (openbox, its stock
# key bindings), driven with xdotool and wmctrl. The desktop's ways out (Escape, Alt+F4,
# the manager's close, Alt+Tab, Super, Super+D, Ctrl+Alt+Right) leave the toy running,
# fullscreen, on top and focused, and their keys reach the toy, not the manager; the
# keyboard then plays in the elevator; Ctrl+Alt+Q held 2.3 s quits with exit code 0 and
# the settings saved.
#   kiosk_window.sh PROGRAM TRACE_CHECK WORK_DIR
set -euo pipefail
# shellcheck source=tests/e2e/xvfb_kit.sh
. "$(cd "$(dirname "$0")" && pwd)/xvfb_kit.sh"
program=$1 check=$2 work=$3
mkdir -p "$work"
cd "$work"
# A fresh first run: a store left by an earlier run could already hold the volume.
rm -rf data data-config lock.jsonl toy.log

fail() {
  echo "$*" >&2
  echo "--- the toy's last log lines:" >&2
  tail -5 toy.log >&2 || true
  exit 1
}

xvfb_start
xvfb_window_manager

# Another program's window, so that Alt+Tab has somewhere to go: it is there first and
# the toy opens over it.
xmessage -title "another program" "another program" &
xvfb_stop_on_exit $!
other=$(xvfb_window "window of another program" "" --name '^another program$')


# The toy's window once the manager shows it fullscreen and it has stood for a second
# (SDL may make its window again for the renderer); up to 20 s.
toy_window() {
  local id
  for _ in $(seq 200); do
    for id in $(xdotool search --class '^studio.elevatortoy.ElevatorToy$' 2>/dev/null); do
      if xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; then
        sleep 1
        xdotool getwindowname "$id" >/dev/null 2>&1 && { echo "$id"; return 0; }
      fi
    done
    sleep 0.1
  done
  return 1
}

# The first trace time of a line holding the JSON fragment, at or after time $3 (0 when
# not given); empty when there is none.
trace_time() {
  grep -F "$2" "$1" | sed 's/^{"t":\([0-9.]*\),.*/\1/' | awk -v from="${3:-0}" '$1 >= from {print; exit}'
}
# Waits up to $2 seconds for trace_time "$@" (without $2) to be there, and echoes it.
await_trace() {
  local fragment=$1 seconds=$2 from=${3:-0} t
  for _ in $(seq $((seconds * 10))); do
    t=$(trace_time lock.jsonl "$fragment" "$from")
    [ -n "$t" ] && { echo "$t"; return 0; }
    sleep 0.1
  done
  return 1
}
# The trace's time now (its last line's).
now() { grep -o '^{"t":[0-9.]*' lock.jsonl | tail -1 | cut -c6-; }

# After each way out: the toy runs, fills the screen, is shown on top of the other
# window and holds the focus.
still_locked() {
  local after=$1 state geometry top focus active
  sleep "${2:-0.8}" # time for the manager (and the toy) to act on what it may have been sent
  kill -0 "$app" 2>/dev/null || fail "the toy quit after $after"
  state=$(xprop -id "$toy" _NET_WM_STATE 2>/dev/null) || fail "the toy's window is gone after $after"
  [[ $state == *_NET_WM_STATE_FULLSCREEN* ]] || fail "not fullscreen after $after ($state)"
  [[ $state != *_NET_WM_STATE_HIDDEN* ]] || fail "hidden after $after ($state)"
  xwininfo -id "$toy" | grep -q 'Map State: IsViewable' || fail "not shown after $after"
  geometry=$(xdotool getwindowgeometry "$toy" | awk '/Geometry/ {print $2}')
  [ "$geometry" = "$xvfb_screen" ] || fail "the window is $geometry, not the screen, after $after"
  top=$(xprop -root _NET_CLIENT_LIST_STACKING | awk '{print $NF}')
  [ "$((top))" = "$toy" ] || fail "another window is on top after $after"
  focus=$(xdotool getwindowfocus 2>/dev/null || true)
  [ "$focus" = "$toy" ] || fail "the focus went to $focus ($(xdotool getwindowname "$focus" 2>&1)) after $after"
  active=$(xdotool getactivewindow 2>/dev/null || true)
  [ "$active" = "$toy" ] || fail "the manager's active window is $active after $after"
  echo "after $after: running, fullscreen, on top, focused"
}
# The lock from config.ini alone, however an editor saved it: fullscreen, and Escape
# does not quit. Each run then ends with SIGTERM, which the lock honours.
config_variants=(bom utf16le utf16be capitals)
write_config() {
  case $1 in
    bom) printf '\xef\xbb\xbfkiosk=1\r\n' ;;
    utf16le) printf '\xff\xfek\0i\0o\0s\0k\0=\0001\0\r\0\n\0' ;;
    utf16be) printf '\xfe\xff\0k\0i\0o\0s\0k\0=\0001\0\n' ;;
    capitals) printf 'KIOSK=1\n' ;;
  esac >data-config/config.ini
}
mkdir -p data-config
for variant in "${config_variants[@]}"; do
  write_config "$variant"
  SDL_AUDIODRIVER=dummy "$program" --seconds 60 --lang en --camera none --start-scene SceneTitle \
    --data-dir data-config 2>toy.log &
  app=$!
  xvfb_stop_on_exit $app
  toy=$(toy_window) || fail "config.ini ($variant): no fullscreen window of the toy appeared"
  xdotool key Escape
  still_locked "Escape with config.ini ($variant)"
  kill -TERM "$app"
  wait "$app" || fail "config.ini ($variant): the toy ended with $? after SIGTERM"
done

# A volume other than the default, so the file shows whether the quit saved. SDL's dummy
# sound device, so the clips play (and reach the trace) on a machine without sound.
SDL_AUDIODRIVER=dummy "$program" --kiosk --seconds 90 --lang ja --camera none --start-scene SceneTitle --set 211=2 \
  --data-dir data --trace lock.jsonl 2>toy.log &
app=$!
xvfb_stop_on_exit $app
toy=$(toy_window) || fail "no fullscreen window of the toy appeared"
still_locked "the start"

for chord in Escape alt+F4 alt+Tab super super+d ctrl+alt+Right; do
  xdotool key "$chord"
  still_locked "$chord"
done
wmctrl -c "$(xdotool getwindowname "$toy")" # its name in the language it runs in
still_locked "the manager's close by title"
wmctrl -i -c "$toy"
still_locked "the manager's close by id"
[ "$(xdotool getwindowname "$other")" = "another program" ] || fail "the other window is gone"

# Under a grab of the toy's the manager never saw the chords it binds (A-F4, A-Tab, W-d,
# C-A-Right): the toy got every key, and it never lost the focus (a lost focus pauses).
"$check" lock.jsonl "ev=log,msg=child lock: the back key does not quit" \
  "ev=log,msg=child lock: the window's close does not quit" \
  ev=input,action=key,key=F4 ev=input,action=key,key=Tab ev=input,action=key,key=D \
  ev=input,action=key,key=Right "ev=input,action=key,key=Left GUI" '!ev=input,action=pause' ||
  fail "the keys did not all reach the toy"

# Into the elevator: a click in the middle of the screen, on the title's doors; again
# every 4 s while the title still shows (a loaded machine may not have it ready yet).
for _ in 1 2 3 4 5; do
  xdotool mousemove --window "$toy" $((${xvfb_screen%x*} / 2)) $((${xvfb_screen#*x} / 2)) click 1
  await_trace '"action":"activate","name":"SceneElevator"' 4 >/dev/null && break
done
elevator=$(trace_time lock.jsonl '"action":"activate","name":"SceneElevator"')
[ -n "$elevator" ] || fail "the click on the title did not reach the elevator"
sleep 1.5

# Space opens the doors, a letter flies its picture with its voice, a floor key makes a trip.
from=$(now)
xdotool key space
opened=$(await_trace '"clip":"se_voice_door_open_jp"' 5 "$from") || fail "space did not open the doors"
from=$(now)
xdotool key t
voice=$(await_trace '"kind":"voice","clip":"se_illust_alphabet_20"' 5 "$from") ||
  fail "the letter T did not say its picture"
from=$(now)
xdotool key 3
moved=$(await_trace '"clip":"se_ev_move"' 10 "$from") || fail "the key 3 did not start a trip"
arrived=$(await_trace '"clip":"se_chime_a_up"' 25 "$from") || fail "the trip to 3 did not arrive"
"$check" lock.jsonl ev=input,action=key,key=Space ev=input,action=key,key=T ev=input,action=key,key=3 \
  '!ev=input,action=pause' || fail "the play keys did not reach the toy as keys"
echo "elevator at $elevator s; doors opened $opened, letter's voice $voice, trip $moved, arrived $arrived"

# Another program takes the window out of the lock (a minimised window loses the focus
# and pauses): it goes back fullscreen, on top and focused within a second or so.
wmctrl -i -r "$toy" -b remove,fullscreen
still_locked "another program's unfullscreen" 2
xdotool windowminimize "$toy"
still_locked "another program's minimise" 2

# The adult's way out: Ctrl+Alt+Q held; the toy quits once the chord has stood 2 s.
xdotool keydown ctrl+alt+q
sleep 2.3
xdotool keyup ctrl+alt+q
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the toy still runs 5 s after the chord was let go"
code=0
wait "$app" || code=$?
[ "$code" = 0 ] || fail "the toy quit with exit code $code"
held=$(trace_time lock.jsonl '"action":"key","key":"Left Ctrl"' "$arrived")
quit=$(trace_time lock.jsonl "the adult's gesture" "$arrived")
echo "the chord went down at $held s, the toy quit at $quit"
[[ -n $held && -n $quit ]] || fail "the chord or the quit is not in the trace"
awk -v a="$held" -v b="$quit" 'BEGIN { exit !(b - a > 1.95 && b - a < 2.6) }' ||
  fail "the toy quit $held s to $quit s after the chord, not after 2 s"
grep -q '"other_data211": 2' data/prefs.json || fail "the volume set was not saved: $(cat data/prefs.json)"
echo "quit with exit code 0; the settings were saved"
