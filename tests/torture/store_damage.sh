#!/usr/bin/env bash
# Single-byte damages of a settings store with four parent choices: at least 99 % of
# them must keep every choice they did not touch (tests/torture/store_damage.cpp).
#   tests/torture/store_damage.sh [DAMAGES] [SEED] [BUILD_DIR]     (1000, 1, build/dev)
# The store is the toy's own: a first run, then a run where a parent's four choices
# (background, door, effect, volume) are given and saved at its quit, which leaves the
# first run's store as the backup.
set -euo pipefail
damages=${1:-1000}
seed=${2:-1}
build=${3:-build/dev}
toy=$build/src/elevator-toy
tool=$build/tests/torture/store_damage
for f in "$toy" "$tool"; do
  [ -x "$f" ] || { echo "store_damage: $f is not built" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { SDL_AUDIODRIVER=dummy "$toy" --headless --seconds 0.2 --data-dir "$work/data" "$@" 2>>"$work/log" >/dev/null; }
run
run --set 101=2 --set 102=3 --set 107=4 --set 211=2
"$tool" "$work/data" "$damages" "$seed" 101 102 107 211
