#!/usr/bin/env bash
# Random touches never pass the parents' gate: the monkey at the title's way out
# (tests/tools/monkey_script --title) hammers the home page button, the gate's keys,
# its OK, its close and everything else, without the child lock, and the run must
# record no `dialog` (the question behind the gate) and no `url`.
#   gate_monkey.sh [FRAMES] [SEED] [BUILD_DIR]
# FRAMES (1000000 by default, 1/60 s each: 4.6 hours of play) in one run of SEED (1),
# on BUILD_DIR (build/dev). Prints how often the gate opened and failed, so that a
# run which never reached it cannot pass unseen.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
frames=${1:-1000000}
seed=${2:-1}
build=${3:-$root/build/dev}
program=$build/src/elevator-toy
generator=$build/tests/tools/monkey_script
for f in "$program" "$generator"; do
  [ -x "$f" ] || { echo "gate monkey: $f is missing; build $build first" >&2; exit 2; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/data"
"$generator" --title "$seed" "$(((frames + 59) / 60 + 1))" >"$out/script"
start=$SECONDS
rc=0
SDL_AUDIODRIVER=dummy "$program" --headless --frames "$frames" --seed "$seed" --data-dir "$out/data" \
  --start-scene SceneTitle --script "$out/script" --trace "$out/trace.jsonl" 2>"$out/log" >/dev/null || rc=$?
count() { grep -c "$1" "$out/trace.jsonl" || true; }
wrong=$(count 'gate: a wrong answer')
beside=$(count 'gate: a tap beside it')
closed=$(count 'gate: closed"')
passed=$(count 'gate: passed')
dialogs=$(count '"ev":"dialog"')
urls=$(count '"ev":"url"')
echo "gate monkey: $frames frames, seed $seed, $((SECONDS - start)) s, exit $rc"
echo "  the gate ended $((wrong + beside + closed)) times: $wrong wrong answers, $beside taps beside it, $closed closed;"
echo "  $passed passed, $dialogs questions asked, $urls addresses opened"
if [ "$rc" != 0 ] || [ "$passed" != 0 ] || [ "$dialogs" != 0 ] || [ "$urls" != 0 ] || [ "$wrong" = 0 ]; then
  echo "gate monkey: FAILED" >&2
  grep -m 20 -E '"ev":"(url|dialog)"|gate: passed|"level":"error"' "$out/trace.jsonl" >&2 || true
  exit 1
fi
echo "gate monkey: passed"
