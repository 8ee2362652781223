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

# Runs "$@" with DISPLAY on a private Xvfb screen, which is stopped afterwards.
with_xvfb() {
  local display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  sleep 1
  DISPLAY=$display "$@"
  local rc=$?
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null
  return $rc
}
