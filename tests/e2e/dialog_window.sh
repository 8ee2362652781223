#!/usr/bin/env bash
# SDL's message box in a real window under Xvfb, answered with xdotool clicks: the
# dialog appears, takes Japanese text, and the main loop keeps presenting frames
# while it is open (the box runs on a thread of its own), also where the session names
# no locale.
#   dialog_window.sh PROBE TRACE_CHECK WORK_DIR
# PROBE is tests/tools/dialog_probe: "Go to webpage?" (Yes/No) at 0.5 s, then the
# same question in Japanese once the first is answered.
set -euo pipefail
# shellcheck source=tests/e2e/xvfb_kit.sh
. "$(cd "$(dirname "$0")" && pwd)/xvfb_kit.sh"
probe=$1 check=$2 work=$3
mkdir -p "$work"
cd "$work"
rm -f dialog.jsonl

xvfb_start

# The message box: a visible window without a title (other than the one given).
box_id() { xvfb_window "message box" "${1:-}" --onlyvisible --name '^$'; }

# Clicks button `slot` (1 = left, 2 = right) of a two-button box. The buttons sit
# side by side in the middle of the bottom row, each at least 64 pixels wide, so
# 36 pixels left or right of the middle is inside one of them.
click_button() {
  local id=$1 slot=$2 w h
  read -r w h < <(xdotool getwindowgeometry "$id" | awk -F'[ x]+' '/Geometry/ {print $3, $4}')
  xdotool mousemove --window "$id" $((w / 2 + (slot == 1 ? -36 : 36))) $((h - 20)) click 1
}

# Every frame presented, so the trace's frame numbers count the pictures shown. A session
# that names no locale (LANG=C): X draws the box's UTF-8 text all the same.
env -u LC_ALL -u LC_CTYPE LANG=C "$probe" --seconds 7 --render-every-frame --data-dir data --trace dialog.jsonl 2>/dev/null &
app=$!
first=$(box_id)
sleep 1.5 # the box stays open; the game's frames go on behind it
click_button "$first" 1
second=$(box_id "$first")
sleep 0.5
click_button "$second" 2
wait $app

"$check" dialog.jsonl ev=dialog,message="Go to webpage?" ev=dialog_answer,answer=Yes \
  "ev=dialog,message=Pimoroシリーズのホームページをみますか？" ev=dialog_answer,answer=いいえ \
  "ev=log,msg=probe: answer 0" "ev=log,msg=probe: answer 1" '!ev=log,level=warning'
# Frames and seconds between the first box appearing and its answer arriving.
read -r frames seconds < <(grep -E '"ev":"dialog(_answer)?"' dialog.jsonl | head -2 |
  sed -E 's/.*"t":([0-9.]+),"frame":([0-9]+).*/\2 \1/' |
  awk 'NR == 1 {f = $1; t = $2} NR == 2 {print $1 - f, $2 - t}')
echo "first dialog open for $seconds s; frames presented meanwhile: $frames"
# A loop blocked by the box would show none; a loaded machine may show fewer than 60 a second.
awk -v f="$frames" -v s="$seconds" 'BEGIN { exit !(s > 1.0 && f > 10 * s) }' ||
  { echo "the main loop did not keep its frames while the dialog was open" >&2; exit 1; }
