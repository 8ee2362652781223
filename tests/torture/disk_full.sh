#!/usr/bin/env bash
# A data folder too full to save in: a tmpfs of 64 KB holding the toy's store (its
# 12 pages of 16), too small for the next save's temporary copy. A parent's change
# stays in memory, the options panel says it was not saved, and the save after space
# returns (the tmpfs grown while the toy runs) writes it; a quit that cannot save
# ends with exit code 1, never 0.
#   tests/torture/disk_full.sh [BUILD_DIR] [OUT_DIR]      (build/dev; a temporary folder)
# Needs root (mount); elsewhere it says so and exits 77, which the suite counts as
# skipped. OUT_DIR keeps the screenshots (warned.png, cleared.png), traces and logs.
set -euo pipefail
build=${1:-build/dev}
toy=$build/src/elevator-toy
[ -x "$toy" ] || { echo "disk_full: $toy is not built" >&2; exit 2; }
out=${2:-$(mktemp -d)}
mkdir -p "$out"
data=$(mktemp -d)
cleanup() { umount "$data" 2>/dev/null || true; rmdir "$data"; }
if ! mount -t tmpfs -o size=64k tmpfs "$data" 2>"$out/mount.log"; then
  rmdir "$data"
  echo "disk_full: SKIPPED: cannot mount a tmpfs here ($(head -1 "$out/mount.log")); run it as root"
  exit 77
fi
trap cleanup EXIT
fail() { echo "disk_full: FAILED: $*" >&2; exit 1; }
free_kb() { df -k --output=avail "$data" | tail -1 | tr -d ' '; }
slot() { # SLOT: its value in the store on disk
  sed -n "s/^\t\t\"other_data$1\": \([0-9-]*\),\?$/\1/p" "$data/prefs.json"
}
export SDL_AUDIODRIVER=dummy

# The store of a first run.
"$toy" --headless --seconds 0.3 --data-dir "$data" 2>"$out/first.log" >/dev/null
[ -f "$data/prefs.json" ] || fail "the first run wrote no store"
echo "disk_full: a $(stat -c %s "$data/prefs.json")-byte store in a 64 KB tmpfs, $(free_kb) KB free"
effect=$(slot 107)

# A parent opens the options, changes the effect and the volume and closes them; opens
# them again (the line must show), and once more after space returned and that close
# saved (the line must be gone). In a window of SDL's dummy video driver, so that the
# frames follow the clock and space can return between the first close and the second.
open_at() { # T: a long press that opens the panel at about T + 1.8
  echo "at $1 down 0 120 320"
  awk -v t="$1" 'BEGIN { print "at " t + 0.6 " move 0 @btn_option"; print "at " t + 1.8 " up 0" }'
}
{
  open_at 0.5
  echo "at 3.0 tap @opt_effect"
  echo "at 3.5 tap @hit_volf_2"
  echo "at 4.0 tap @btn_close"
  open_at 6.5
  echo "at 9.0 dump warned"
  echo "at 9.0 screenshot $out/warned.png"
  echo "at 9.5 tap @btn_close"
  open_at 12.0
  echo "at 14.5 dump cleared"
  echo "at 14.5 screenshot $out/cleared.png"
  echo "at 15.0 tap @btn_close"
} >"$out/run.script"
SDL_VIDEODRIVER=dummy "$toy" --seconds 17 --data-dir "$data" --lang en --start-scene SceneElevator \
  --script "$out/run.script" --trace "$out/trace.jsonl" --debug-log 2>"$out/run.log" >/dev/null &
pid=$!
for _ in $(seq 1 1500); do
  grep -q "the change is kept" "$out/run.log" && break
  sleep 0.01
done
grep -q "No space left on device" "$out/run.log" ||
  { kill $pid; fail "the first close saved: $(grep -m3 'preferences' "$out/run.log")"; }
[ "$(slot 107)" = "$effect" ] || { kill $pid; fail "a failed save changed the store"; }
grep -q "save_now" "$out/run.log" && { kill $pid; fail "a failed save was logged as done"; }
mount -o remount,size=1m "$data"
echo "disk_full: the first close could not save; the tmpfs grown to 1 MB, $(free_kb) KB free"
rc=0
wait $pid || rc=$?
[ "$rc" = 0 ] || fail "the run ended with $rc: $(grep -m3 -E '^\[(error|warning)\]' "$out/run.log")"

shown() { # LABEL: whether the dump of that label shows the line
  python3 - "$out/trace.jsonl" "$1" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e.get("ev") == "dump" and e.get("label") == sys.argv[2]:
        on = [o for o in e["objects"] if o["path"].endswith("txt_not_saved/En") and o["active"]]
        print("shown" if on else "hidden")
        break
PY
}
[ "$(shown warned)" = shown ] || fail "the panel opened after the failed save did not say so"
[ "$(shown cleared)" = hidden ] || fail "the line stayed after a save that worked"
[ "$(slot 107)" != "$effect" ] || fail "the change did not reach the disk once space returned"
[ "$(slot 211)" = 2 ] || fail "the volume did not reach the disk once space returned"
echo "disk_full: the panel said the change was not saved; it reached the disk at the next close" \
  "(effect $effect -> $(slot 107), volume $(slot 211))"

# A new 64 KB tmpfs with a first run's store, where space never returns: the quit
# cannot save the parent's change either.
umount "$data"
mount -t tmpfs -o size=64k tmpfs "$data"
"$toy" --headless --seconds 0.3 --data-dir "$data" 2>"$out/first-again.log" >/dev/null
{
  open_at 0.5
  echo "at 3.0 tap @opt_effect"
  echo "at 4.0 tap @btn_close"
} >"$out/quit.script"
"$toy" --headless --seconds 6 --data-dir "$data" --start-scene SceneElevator --script "$out/quit.script" \
  2>"$out/quit.log" >/dev/null && rc=0 || rc=$?
[ "$rc" = 1 ] || fail "a quit that could not save ended with $rc"
grep -q "not saved at the quit" "$out/quit.log" || fail "the quit did not say it could not save"
echo "disk_full: a quit that could not save ended with exit code 1"
echo "disk_full: PASS (screenshots in $out)"
