#!/usr/bin/env bash
# A real window under Xvfb, clicked with xdotool: the mouse must arrive as finger 0
# at the right design point, also when the window letterboxes the game screen.
#   window_smoke.sh PROGRAM TRACE_CHECK WORK_DIR [CLOSE_WINDOW]
set -euo pipefail
# shellcheck source=tests/e2e/xvfb_kit.sh
. "$(cd "$(dirname "$0")" && pwd)/xvfb_kit.sh"
program=$1 check=$2 work=$3 close=${4:-}
mkdir -p "$work"
cd "$work"
# Every run starts from a first run: a store left by an earlier, broken-off run
# could hold any volume.
rm -rf data trip-data ride-data close-data

xvfb_start

# The program's window, once it is there and has settled (a loaded machine may take
# a while to show it).
window_id() { xvfb_settled_window window --class '^studio.elevatortoy.ElevatorToy$'; }

# 1136 x 640: window pixels are game pixels; (568, 160) is design (480, 160).
"$program" --seconds 8 --data-dir data --trace plain.jsonl --screenshot 3:window.png 2>/dev/null &
app=$!
xdotool mousemove --window "$(window_id)" 568 160 click 1
wait $app
"$check" plain.jsonl ev=input,action=down,finger=0,x=480,y=160 ev=input,action=up,finger=0 \
  ev=screenshot,file=window.png

# Made 1136 x 1000 after the launch, the window shows the same 1136 x 640 screen
# between bars of 180 pixels; a click on a bar reads as the screen's nearest edge.
"$program" --seconds 10 --data-dir data --trace boxed.jsonl 2>/dev/null &
app=$!
id=$(window_id)
xdotool windowsize "$id" 1136 1000
sleep 0.5
xdotool mousemove --window "$id" 284 500 click 1
sleep 0.5
xdotool mousemove --window "$id" 284 60 click 1
wait $app
"$check" boxed.jsonl ev=input,action=down,finger=0,x=196,y=320 ev=input,action=down,finger=0,x=196,y=0

# Waits up to 30 s for a line holding the JSON fragment $2 in the trace $1, which the
# program writes out frame by frame.
await_line() {
  for _ in $(seq 300); do
    grep -qF "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "no $2 in $1" >&2
  return 1
}

# A recording's run ends a second and a half after its chime (the time its check listens
# to), by SIGTERM, which quits cleanly: a loaded machine may take long to get there, and
# the run's limit is only there for one that never does.
stop_after_chime() {
  await_line "$1" '"clip":"se_chime_a_up"'
  sleep 1.5
  kill -TERM "$2"
}

# The elevator in a real window with SDL's disk audio recording the mix: a click on
# the floor button "2" ((686, 360) in design units) starts a trip, and the arrival
# chime is in the recording. The recording runs in real time from the device's
# opening (a debug line in the trace), so the chime's trace time after that is its
# place in the file.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=trip.raw "$program" --seconds 60 --start-scene SceneElevator \
  --data-dir trip-data --trace trip.jsonl 2>/dev/null &
app=$!
xdotool mousemove --window "$(window_id)" 774 360 click 1
stop_after_chime trip.jsonl $app
wait $app
"$check" trip.jsonl ev=input,action=down,finger=0,x=686,y=360 ev=sound,action=play,clip=se_ev_move \
  ev=sound,action=play,clip=se_chime_a_up

# The first trace time of a line matching the pattern (a JSON fragment).
first_time() {
  grep -F "$2" "$1" | head -1 | sed 's/^{"t":\([0-9.]*\),.*/\1/'
}

# The chime of door design A in the recording: its window starts after the hum
# has been cut and ends before the door voice, so only the chime can fill it.
chime_heard() {
  local trace=$1 raw=$2 chime rms quiet
  chime=$(first_time "$trace" '"ev":"sound","action":"play","kind":"se","clip":"se_chime_a_up"')
  opened=$(first_time "$trace" '"msg":"audio: the device is open"')
  chime=$(awk -v c="$chime" -v o="${opened:-0}" 'BEGIN { print c - o }')
  rms=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$raw" -n trim "$(awk -v t="$chime" 'BEGIN { print t + 0.55 }')" 0.35 stat 2>&1 |
    awk '/RMS +amplitude/ {print $3}')
  quiet=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$raw" -n trim 0.2 0.3 stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
  echo "$trace: chime at $chime s: RMS $rms after it, $quiet before the trip"
  awk -v r="$rms" -v q="$quiet" 'BEGIN { exit !(r > 0.02 && r > 10 * q) }' || { echo "no chime in $raw" >&2; return 1; }
}
chime_heard trip.jsonl trip.raw

# The whole way in a real window: the splash, the title, a click on start (design
# (370, 404), on the doors), the cover, the elevator, a click on the floor button
# "2", and the chime in the recording. Each click waits for its scene in the trace
# (a loaded machine is slow to get there), and half a second more for the cover.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=ride.raw "$program" --seconds 90 --data-dir ride-data --trace ride.jsonl \
  2>/dev/null &
app=$!
id=$(window_id)
await_line ride.jsonl '"action":"activate","name":"SceneTitle"'
sleep 0.5
xdotool mousemove --window "$id" 458 404 click 1
await_line ride.jsonl '"action":"activate","name":"SceneElevator"'
sleep 0.5
xdotool mousemove --window "$id" 774 360 click 1
stop_after_chime ride.jsonl $app
wait $app
"$check" ride.jsonl ev=scene,action=activate,name=SceneTitle ev=input,action=down,finger=0,x=370,y=404 \
  ev=scene,action=activate,name=SceneElevator ev=input,action=down,finger=0,x=686,y=360 \
  ev=sound,action=play,clip=se_chime_a_up
title=$(first_time ride.jsonl '"action":"activate","name":"SceneTitle"')
start=$(first_time ride.jsonl '"action":"down","finger":0,"x":370.0,"y":404.0')
saved=$(first_time ride.jsonl '"msg":"save_now"')
elevator=$(first_time ride.jsonl '"action":"activate","name":"SceneElevator"')
floor=$(first_time ride.jsonl '"action":"down","finger":0,"x":686.0,"y":360.0')
echo "title at $title s, start $start, saved $saved, elevator $elevator, floor $floor"
awk -v a="$title" -v b="$start" -v c="$saved" -v d="$elevator" -v e="$floor" \
  'BEGIN { exit !(a < b && b <= c && c < d && d < e) }' || { echo "the ride went out of order" >&2; exit 1; }
chime_heard ride.jsonl ride.raw

# Closing the window on the title quits at once, and the settings are saved.
if [ -n "$close" ]; then
  "$program" --seconds 30 --start-scene SceneTitle --set 103=2 --data-dir close-data --trace close.jsonl \
    2>/dev/null &
  app=$!
  "$close" "$(window_id)"
  wait $app
  last=$(tail -1 close.jsonl | sed 's/^{"t":\([0-9.]*\),.*/\1/')
  echo "closed at $last s"
  awk -v t="$last" 'BEGIN { exit !(t < 10) }' || { echo "closing the window did not quit" >&2; exit 1; }
  grep -q "\"other_data103\": 2" close-data/prefs.json || { echo "the settings were not saved on close" >&2; exit 1; }
fi
