#!/usr/bin/env bash
# Title to elevator: from the tap on start to the first frame of the elevator, beside
# the fixed timing it is made of (the press, the cover closing, the 1 s hold). What
# is left over is what the load itself adds; the budget is 50 ms. Release build:
# headless first (fixed 1/60 s frames, so the load shows as whole frames), then
# RUNS real-window runs under Xvfb (paced frames, trace times are real time).
set -euo pipefail
source "$(dirname "$0")/common.sh"
runs=${RUNS:-5}
printf 'at 1.0 tap @btn_start\n' >"$data/start.script"

# One run's figures from its trace: press, cover, load, hold, first frame, total, added (ms).
figures() {
  python3 - "$1" <<'PY'
import json, sys
t = {}
def first(key, line):
    if key not in t: t[key] = line["t"]
for raw in open(sys.argv[1]):
    l = json.loads(raw)
    ev, msg = l["ev"], l.get("msg", "")
    if ev == "input" and l["action"] == "down": first("tap", l)
    if ev == "log" and msg == "fd start": first("cover", l)
    if ev == "log" and msg == "load scene wait...": first("covered", l)
    if ev == "log" and msg.startswith("scene_load end =SceneElevator"): first("loaded", l)
    if ev == "scene" and l["action"] == "activate" and l["name"] == "SceneElevator": first("active", l)
    if ev == "log" and msg == "gm_manager" and "active" in t: first("first", l)
missing = [k for k in ("tap", "cover", "covered", "loaded", "active", "first") if k not in t]
if missing: sys.exit("trace lacks " + ", ".join(missing))
ms = lambda a, b: (t[b] - t[a]) * 1000
press, cover, load = ms("tap", "cover"), ms("cover", "covered"), ms("covered", "loaded")
hold, first_frame, total = ms("loaded", "active"), ms("active", "first"), ms("tap", "first")
added = total - press - cover - 1000
print(f"{press:7.1f} {cover:7.1f} {load:7.1f} {hold:7.1f} {first_frame:7.1f} {total:8.1f} {added:7.1f}")
PY
}

header() { printf '%-10s %7s %7s %7s %7s %7s %8s %7s\n' run press cover load hold "1st" total added; }

echo "title -> elevator, ms: press = tap to cover start, cover = cover closing, load = background"
echo "load to 0.9, hold = to activation (1000 fixed), 1st = activation to the elevator's first frame,"
echo "added = total - press - cover - 1000 (the load's own cost; budget 50)"
header
rm -rf "$data/h"
"$program" --headless --debug-log --start-scene SceneTitle --seconds 3.5 --data-dir "$data/h" \
  --script "$data/start.script" --trace "$data/headless.jsonl" 2>/dev/null
printf '%-10s %s\n' headless "$(figures "$data/headless.jsonl")"

window_runs() {
  for i in $(seq "$runs"); do
    rm -rf "$data/w$i"
    "$program" --debug-log --start-scene SceneTitle --seconds 3.5 --data-dir "$data/w$i" \
      --script "$data/start.script" --trace "$data/window$i.jsonl" 2>/dev/null
    printf '%-10s %s\n' "window $i" "$(figures "$data/window$i.jsonl")"
  done
}
with_xvfb window_runs | tee "$data/window.txt"
# Medians and maxima of the load column and of what the switch added. Both move in
# whole frames (16.7 ms): the load step, the activation's frame, and the hold that
# ends in the first frame past its second.
for back in 4 0; do
  awk -v b="$back" '{ print $(NF - b) }' "$data/window.txt" | sort -n |
    awk -v name="$([ "$back" = 4 ] && echo load || echo added)" \
      '{ a[NR] = $1 } END { printf "window %s: median %.1f ms, max %.1f ms\n", name, a[int((NR + 1) / 2)], a[NR] }'
done
echo "budget: the load adds at most 50 ms to the press, the cover and the 1 s hold"
