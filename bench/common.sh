# Shared by the whole-process benchmarks: a release build of the program and the
# bare SDL2 start-up, and a scratch data folder. BUILD_DIR picks another build.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${BUILD_DIR:-}" ]; then
  (cd "$root" && cmake --preset release >/dev/null)
  BUILD_DIR=$root/build/release
fi
cmake --build "$BUILD_DIR" --target elevator-toy bare_start bare_load launch_mark >/dev/null
program=$BUILD_DIR/src/elevator-toy
data=$(mktemp -d)
cleanup() { rm -rf "$data"; }
trap cleanup EXIT

# Runs "$@" with DISPLAY on a private Xvfb screen, which is stopped afterwards. The
# server picks a free display itself and names it once it accepts clients, so a
# benchmark never talks to another server or to one still starting.
with_xvfb() {
  local number
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  local xvfb=$!
  for _ in $(seq 200); do [ -s "$number" ] && break; sleep 0.05; done
  local display=:$(head -1 "$number")
  rm -f "$number"
  [ "$display" != ":" ] || { echo "Xvfb did not start" >&2; kill "$xvfb" 2>/dev/null; return 1; }
  DISPLAY=$display "$@"
  local rc=$?
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null
  return $rc
}

# The median of the numbers on stdin, one a line.
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Interleaved rounds of two programs timed to the same start-up mark by launch_mark:
#   interleave ROUNDS MARK OUT_A OUT_B -- COMMAND_A... -- COMMAND_B...
# appends each round's "MARK_MS EXIT_MS" to OUT_A and OUT_B (three rounds of warm-up first).
interleave() {
  local rounds=$1 mark=$2 outA=$3 outB=$4
  shift 5
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  # A toy's run goes on past its mark; the bare programs end at theirs.
  local kill=()
  [ "$mark" != frame ] && kill=(--kill)
  for i in $(seq $((rounds + 3))); do
    local ra rb
    ra=$("$BUILD_DIR/bench/launch_mark" "${kill[@]}" "$mark" "${a[@]}") || ra="nan nan"
    rb=$("$BUILD_DIR/bench/launch_mark" "${kill[@]}" "$mark" "${b[@]}") || rb="nan nan"
    [ "$i" -le 3 ] && continue
    echo "$ra" >>"$outA"
    echo "$rb" >>"$outB"
  done
}
