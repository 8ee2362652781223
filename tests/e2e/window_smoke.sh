#!/usr/bin/env bash
# A real window under Xvfb, clicked with xdotool: the mouse must arrive as finger 0
# at the right design point, also when the window letterboxes the game screen.
#   window_smoke.sh PROGRAM TRACE_CHECK WORK_DIR
set -euo pipefail
program=$1 check=$2 work=$3
mkdir -p "$work"
cd "$work"

display=:$((200 + RANDOM % 300))
Xvfb "$display" -screen 0 1400x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The program's window, once it is there and has settled (a loaded machine may take
# a while to show it).
window_id() {
  local id=""
  for _ in $(seq 200); do
    id=$(xdotool search --name '^elevator-toy$' 2>/dev/null | head -1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window appeared" >&2; return 1; }
  sleep 1
  echo "$id"
}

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

# The elevator in a real window with SDL's disk audio recording the mix: a click on
# the floor button "2" ((686, 360) in design units) starts a trip, and the arrival
# chime is in the recording. The recording runs in real time from the launch, so
# the chime's trace time is its place in the file; its window starts after the hum
# has been cut and ends before the door voice, so only the chime can fill it.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=trip.raw "$program" --seconds 16 --start-scene SceneElevator \
  --data-dir trip-data --trace trip.jsonl 2>/dev/null &
app=$!
xdotool mousemove --window "$(window_id)" 774 360 click 1
wait $app
"$check" trip.jsonl ev=input,action=down,finger=0,x=686,y=360 ev=sound,action=play,clip=se_ev_move \
  ev=sound,action=play,clip=se_chime_a_up
chime=$(grep -o '"t":[0-9.]*,"frame":[0-9]*,"ev":"sound","action":"play","kind":"se","clip":"se_chime_a_up"' trip.jsonl |
  head -1 | sed 's/"t":\([0-9.]*\),.*/\1/')
rms=$(sox -t raw -r 44100 -e signed -b 16 -c 2 trip.raw -n trim "$(awk -v t="$chime" 'BEGIN { print t + 0.55 }')" 0.35 stat 2>&1 |
  awk '/RMS +amplitude/ {print $3}')
quiet=$(sox -t raw -r 44100 -e signed -b 16 -c 2 trip.raw -n trim 0.2 0.3 stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
echo "chime at $chime s: RMS $rms after it, $quiet before the trip"
awk -v r="$rms" -v q="$quiet" 'BEGIN { exit !(r > 0.02 && r > 10 * q) }' || { echo "no chime in the recording" >&2; exit 1; }
