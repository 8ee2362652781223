# Shared by the whole-process benchmarks: a release build of the program and the
# bare SDL2 start-up, and a scratch data folder. BUILD_DIR picks another build.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${BUILD_DIR:-}" ]; then
  (cd "$root" && cmake --preset release >/dev/null)
  BUILD_DIR=$root/build/release
fi
cmake --build "$BUILD_DIR" --target elevator-toy bare_start >/dev/null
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
