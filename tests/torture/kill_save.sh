#!/usr/bin/env bash
# Crash-safety torture test of the settings store: the toy, saving often, is
# SIGKILLed again and again at random moments, and after every kill the store must
# read as a whole: exactly the old one or one the toy wrote, never the defaults
# after a parent's change, never half a file.
#   tests/torture/kill_save.sh [ROUNDS] [BUILD_DIR]      (1000 kills, build/dev)
# KILL_SAVE_SEED repeats a run (it is printed at the start); KILL_SAVE_CYCLES is how
# often each round opens and closes the options panel (3); KILL_SAVE_WORK keeps the
# folders there (else a temporary folder, removed when every round passed), with
# rounds.txt: each round's kill, volume levels and what kill_timer saw.
#
# Each round starts from the data folder the last one left, the first from an empty
# one (a first run). Its script opens the panel, steps the effect option, sets the
# volume to a new level and closes the panel, CYCLES times, and then the run quits:
# saves at the first run's start and at every close (the quit's save finds that same
# store on disk and writes nothing). kill_timer kills
# it either after a random delay over the whole run, or up to 5/4 of a save's usual
# length after a randomly chosen save began (half the rounds each), and counts the
# saves that began (prefs.json.tmp created) and ended (renamed onto prefs.json).
# The counted renames say exactly which state the disk holds: SIGKILL leaves what the
# program wrote in the page cache, so the store must be that one and no other.
# store_probe reads a copy of the folder through the engine's store and the game's
# own load, and prints every key; the round passes when it reports no problem and
# its keys are that state's. The next round's start loads the same folder for real,
# and its log must not complain either.
set -euo pipefail

rounds=${1:-1000}
build=${2:-build/dev}
cycles=${KILL_SAVE_CYCLES:-3}
seed=${KILL_SAVE_SEED:-$(date +%s)}
toy=$build/src/elevator-toy
killer=$build/tests/tools/kill_timer
probe=$build/tests/tools/store_probe
for tool in "$toy" "$killer" "$probe"; do
  [ -x "$tool" ] || { echo "kill_save: $tool is not built" >&2; exit 2; }
done
if [ -n "${KILL_SAVE_WORK:-}" ]; then
  work=$KILL_SAVE_WORK
  rm -rf "$work"
  mkdir -p "$work"
else
  work=$(mktemp -d)
fi
data=$work/data
mkdir -p "$data"
echo "kill_save: $rounds kills, $cycles panel cycles a round, seed $seed, folder $work"
RANDOM=$seed

# A random number of 30 bits in $rnd (no subshell, so the seed's sequence holds).
draw() { rnd=$(((RANDOM << 15) | RANDOM)); }

readonly efc=other_data107 vol=other_data211 # the effect option and the volume level
seconds=$((5 * cycles + 1))

# The round's script: at 0.5 + 5c a finger on the wall slides onto the option button
# and holds it until the panel opens, then the effect option, a volume area and the
# close button are tapped; the panel's close saves. $1...: the volume levels.
write_script() {
  local c=0 t
  : >"$work/round.script"
  for level in "$@"; do
    t=$((5 * c))
    {
      echo "at $t.5 down 0 120 320"
      echo "at $((t + 1)).1 move 0 @btn_option"
      echo "at $((t + 2)).3 up 0"
      echo "at $((t + 3)).0 tap @opt_effect"
      echo "at $((t + 3)).5 tap @hit_volf_$level"
      echo "at $((t + 4)).0 tap @btn_close"
    } >>"$work/round.script"
    c=$((c + 1))
  done
}

run_toy() { # FOLDER kill_timer's options...
  local folder=$1
  shift
  "$killer" "$folder" "$@" -- "$toy" --headless --data-dir "$folder" --script "$work/round.script" \
    --seconds "$seconds" --start-scene SceneElevator --seed 1 2>"$work/round.log"
}

field() { # NAME LINE: the value of NAME=... in kill_timer's line
  local f
  for f in $2; do [ "${f%%=*}" = "$1" ] && echo "${f#*=}"; done
  return 0
}

# The keys of a first run's defaults; its time stamps are the time of that start.
defaults() {
  echo "int data_init 1"
  for ((i = 0; i < 2048; ++i)); do
    case $i in
    108) echo "int other_data$i 2" ;;
    109) echo "int other_data$i 8" ;;
    211) echo "int other_data$i 5" ;;
    *) echo "int other_data$i 0" ;;
    esac
  done
  for j in 0 1 2 3; do echo "string time_data$j *"; done
}

# The store after `closes` panel closes of this round, from base $1.
after_closes() { # BASE CLOSES LEVELS...
  local base=$1 closes=$2
  shift 2
  [ "$closes" -eq 0 ] && { cat "$base"; return; }
  local levels=("$@") step
  step=$((($(awk -v k="$efc" '$2 == k {print $3}' "$base") + closes) % 5))
  awk -v e="$efc" -v ev="$step" -v l="$vol" -v lv="${levels[closes - 1]}" \
    '$2 == e {$3 = ev} $2 == l {$3 = lv} {print}' "$base"
}

masked() { sed -E 's/^(string time_data[0-9]+) .*/\1 */' "$1"; }

# found.txt against the state after `closes` closes of this round's script. A first
# run's time stamps are its own; after that they never change.
expect_state() { # FRESH CLOSES
  if [ "$1" -eq 1 ]; then
    after_closes "$work/defaults.txt" "$2" "${levels[@]}" >"$work/expected.txt"
    masked "$work/found.txt" >"$work/found-masked.txt"
    diff "$work/expected.txt" "$work/found-masked.txt" >"$work/diff.txt" || true
  else
    after_closes "$work/state.txt" "$2" "${levels[@]}" >"$work/expected.txt"
    diff "$work/expected.txt" "$work/found.txt" >"$work/diff.txt" || true
  fi
  [ -s "$work/diff.txt" ] && fail "not the state of $renamed saves: $(head -6 "$work/diff.txt")"
  return 0
}

complaints() { # the toy's log of the round holds no warning and no error
  if grep -E '^\[(warning|error)\]' "$work/round.log" >"$work/complaints.txt"; then
    fail "the toy complained: $(head -3 "$work/complaints.txt")"
  fi
}

fail() {
  echo "kill_save: FAIL in round $round (seed $seed): $*" >&2
  echo "kill_save: round: $params; $line; the folder is kept in $work" >&2
  exit 1
}

# ---- calibration: three whole runs from a fresh folder, for the run's length (the
# middle one; the machine's load varies) and the usual length of a save
levels=()
for ((c = 0; c < cycles; ++c)); do levels+=($((c % 5))); done
write_script "${levels[@]}"
lives=() lengths=()
for _ in 1 2 3; do
  rm -rf "$work/calibration"
  mkdir -p "$work/calibration"
  line=$(run_toy "$work/calibration" --after-us 600000000)
  echo "kill_save: calibration: $line"
  if [ "$(field 'done' "$line")" -ne $((cycles + 1)) ]; then
    echo "kill_save: the calibration run did not save as planned" >&2
    exit 1
  fi
  lives+=("$(field elapsed_us "$line")")
  for s in $(field saves "$line" | tr , ' '); do
    lengths+=($((${s#*-} - ${s%-*})))
  done
done
middle() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
life=$(middle "${lives[@]}")
save_us=$(($(middle "${lengths[@]}") + 1))
echo "kill_save: a run lasts about $life us, a save about $save_us us"

defaults >"$work/defaults.txt"
state=absent # the store as the last round left it: absent or the probe's keys
kills=0 exited=0 in_save=0 after_rename=0 tmp_left=0 changed=0 stale_then_saved=0 first_runs=0 attempts=0
started=$(date +%s)
while [ "$kills" -lt "$rounds" ]; do
  attempts=$((attempts + 1))
  round=$attempts
  [ "$attempts" -le $((rounds * 2)) ] || { echo "kill_save: too many runs ended before their kill" >&2; exit 1; }

  levels=()
  last=-1
  for ((c = 0; c < cycles; ++c)); do
    draw
    level=$((rnd % 5))
    [ "$level" -eq "$last" ] && level=$(((level + 1) % 5))
    levels+=("$level")
    last=$level
  done
  write_script "${levels[@]}"
  fresh=0
  [ "$state" = absent ] && fresh=1
  saves=$((fresh + cycles))
  draw
  if ((rnd % 2 == 0)); then
    draw
    args=(--after-us $((rnd % (life * 97 / 100))))
  else
    draw
    k=$((rnd % saves + 1))
    draw
    args=(--in-save "$k" --offset-us $((rnd % (save_us * 5 / 4))))
  fi
  stale=0
  [ -e "$data/prefs.json.tmp" ] && stale=1
  params="${args[*]} levels ${levels[*]} fresh $fresh stale-tmp $stale"
  line=$(run_toy "$data" "${args[@]}")
  begun=$(field begun "$line") renamed=$(field "done" "$line")
  echo "$round: $params: $line" >>"$work/rounds.txt"
  case $line in
  killed*) kills=$((kills + 1)) ;;
  "exited 0"*) exited=$((exited + 1)) ;;
  *) fail "the toy failed" ;;
  esac
  [ "$begun" -gt "$renamed" ] && in_save=$((in_save + 1))
  [ -e "$data/prefs.json.tmp" ] && tmp_left=$((tmp_left + 1))
  [ "$renamed" -gt 0 ] && changed=$((changed + 1))
  [ "$stale" -eq 1 ] && [ "$renamed" -gt 0 ] && stale_then_saved=$((stale_then_saved + 1))

  complaints # the toy's own load and saves of this round
  first=$(grep -c '^\[debug\] data first$' "$work/round.log" || true)
  [ "$fresh" -eq 0 ] && [ "$first" -gt 0 ] && fail "a first run over a stored store"
  logged=$((first + $(grep -c '^\[debug\] save_now$' "$work/round.log" || true)))
  if [ "$renamed" -lt "$logged" ] || [ "$renamed" -gt $((logged + 1)) ]; then
    fail "$renamed renames, but the toy logged $logged saves"
  fi
  [ "$renamed" -le "$saves" ] || fail "$renamed renames, more than the $saves saves of the script"
  # Renamed but not yet logged: the kill came after the rename, in the folder's flush.
  [[ $line == killed* ]] && [ "$renamed" -gt "$logged" ] && [ "$renamed" -lt "$saves" ] &&
    after_rename=$((after_rename + 1))

  # The store as the next start reads it.
  compgen -G "$data/prefs.json.corrupt-*" >/dev/null && fail "a store was kept aside as damaged"
  rm -rf "$work/copy"
  cp -a "$data" "$work/copy"
  "$probe" "$work/copy" >"$work/probe.txt" || fail "$(grep '^problem' "$work/probe.txt" | head -5)"
  tail -n +2 "$work/probe.txt" >"$work/found.txt"

  # The state the renames say the disk holds.
  closes=$((renamed - fresh))
  if [ "$fresh" -eq 1 ] && [ "$renamed" -eq 0 ]; then
    [ "$(head -1 "$work/probe.txt")" = "file absent" ] || fail "a store appeared without a save"
    continue
  fi
  [ "$(head -1 "$work/probe.txt")" = "file present" ] || fail "the store is gone"
  [ "$fresh" -eq 1 ] && first_runs=$((first_runs + 1))
  expect_state "$fresh" "$closes"
  cp "$work/found.txt" "$work/state.txt"
  state=present
  if [ $((kills % 100)) -eq 0 ] && [ "$kills" -gt 0 ] && [[ $line == killed* ]]; then
    echo "kill_save: $kills kills, $in_save inside a save, $(($(date +%s) - started)) s"
  fi
done

# A whole run after the last kill: a stale temporary file does not stop its saves.
stale=0
[ -e "$data/prefs.json.tmp" ] && stale=1
fresh=0
[ "$state" = absent ] && fresh=1
round=final params="a whole run, fresh $fresh stale-tmp $stale"
line=$(run_toy "$data" --after-us 600000000)
renamed=$(field "done" "$line")
[[ $line == "exited 0"* ]] || fail "the last run did not end cleanly"
complaints
[ ! -e "$data/prefs.json.tmp" ] || fail "a temporary file stayed after a clean run"
"$probe" "$data" >"$work/probe.txt" || fail "$(grep '^problem' "$work/probe.txt" | head -5)"
tail -n +2 "$work/probe.txt" >"$work/found.txt"
expect_state "$fresh" "$cycles"

echo "kill_save: PASS: $kills kills ($attempts runs, $exited ended before their kill), seed $seed"
echo "kill_save: kills inside a save: $in_save between its temporary file's creation and the rename," \
  "$after_rename after the rename before the toy logged the save; rounds leaving a prefs.json.tmp:" \
  "$tmp_left; rounds whose saves reached prefs.json: $changed"
echo "kill_save: first runs that reached the disk: $first_runs; saves over a stale prefs.json.tmp:" \
  "$stale_then_saved (+ the last run: $stale); $(($(date +%s) - started)) s"
[ -n "${KILL_SAVE_WORK:-}" ] || rm -rf "$work"
