#!/usr/bin/env bash
# Memory under the monkey: one long headless run of the release build with a random
# multi-touch script (tests/tools/monkey_script) through every scene, the game's
# rules checked every frame (--check-invariants) and a dump every 10 minutes of game
# time. Passes when the run ends cleanly and the resident memory at the last dump is
# within 2 MB of the reference: the first dump from 10 min on with the content fully
# decoded (every scene has been visited by then).
#   monkey_soak.sh [FRAMES] [SEED]     1000000 frames (4.6 h of play) and seed 1 by default
set -euo pipefail
source "$(dirname "$0")/common.sh"
cmake --build "$BUILD_DIR" --target monkey_script >/dev/null
frames=${1:-1000000}
seed=${2:-1}
"$BUILD_DIR/tests/tools/monkey_script" "$seed" "$(((frames + 59) / 60 + 1))" 600 >"$data/monkey.script"
start=$(date +%s.%N)
set +e
SDL_AUDIODRIVER=dummy "$program" --headless --frames "$frames" --seed "$seed" --data-dir "$data/run" \
  --script "$data/monkey.script" --trace "$data/monkey.jsonl" --kiosk --check-invariants 2>"$data/stderr"
rc=$?
set -e
echo "$frames frames (seed $seed) took $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s; exit $rc; load: $(cut -d' ' -f1-3 /proc/loadavg)"
grep -a '^\[error\] ' "$data/stderr" | sort | uniq -c | head -20 || true
# Each dump: game time, live objects, resident kB, clips still decoding.
grep -a '"ev":"dump"' "$data/monkey.jsonl" | while IFS= read -r line; do
  field() { grep -o "\"$1\":[0-9.]*" <<<"$line" | head -1 | cut -d: -f2; }
  echo "$(field t) $(field live) $(field rss_kb) $(field decoding)"
done >"$data/dumps"
awk -v rc="$rc" '
  { t[NR] = $1; live[NR] = $2; rss[NR] = $3; dec[NR] = $4 }
  END {
    printf "%10s %12s %12s\n", "game time", "live objects", "resident"
    for (i = 1; i <= NR; ++i) printf "%9.0fs %12d %9.1f MB\n", t[i], live[i], rss[i] / 1024
    ref = 0
    for (i = 1; i <= NR; ++i) if (t[i] >= 600 && dec[i] == 0) { ref = i; break }
    if (ref == 0 || ref == NR) { print "no reference dump: run longer"; exit 2 }
    growth = rss[NR] - rss[ref]
    ok = growth <= 2048 && rc == 0
    printf "resident memory from %.0f s to %.0f s: %+.2f MB (allowed +2.00 MB); exit %d: %s\n",
           t[ref], t[NR], growth / 1024, rc, ok ? "met" : "MISSED"
    exit ok ? 0 : 1
  }' "$data/dumps"
