#!/usr/bin/env bash
# Crash consistency beyond SIGKILL: one save of the toy recorded call by call
# (FsRecord.cpp, preloaded), and every state a crash during it may leave on an ext4
# disk in ordered mode loaded as the next start would (crash_replay.cpp): each must be
# the old store or the new one. Then the same replay with the flushes ignored must
# find states that are neither, or the check could not fail.
#   tests/torture/crash_replay.sh [BUILD_DIR]      (build/dev)
# The folder is a toy's of some standing: a first run and a parent's change, so that
# the recorded save (another change, given with --set) also replaces a backup.
set -euo pipefail
build=${1:-build/dev}
toy=$build/src/elevator-toy
tool=$build/tests/torture/crash_replay
shim=$build/tests/torture/libfs_record.so
for f in "$toy" "$tool" "$shim"; do
  [ -e "$f" ] || { echo "crash_replay: $f is not built" >&2; exit 2; }
done
if ldd "$toy" | grep -q libasan; then
  echo "crash_replay: SKIPPED: a sanitizer build, which a preloaded library cannot precede"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir "$data"
run() { SDL_AUDIODRIVER=dummy "$toy" --headless --seconds 0.2 --data-dir "$data" "$@" 2>>"$work/log" >/dev/null; }
run
run --set 107=2
cp -a "$data" "$work/before"
FS_RECORD_DIR=$data FS_RECORD_LOG=$work/calls.log LD_PRELOAD=$(realpath "$shim") run --set 107=4
echo "crash_replay: the save recorded:"
cut -c1-100 "$work/calls.log" | sed 's/^/  /'
"$tool" "$work/before" "$work/calls.log" "$data"
if "$tool" "$work/before" "$work/calls.log" "$data" --ignore-fsync; then
  echo "crash_replay: FAILED: with the flushes ignored every state still loaded; the replay checks nothing" >&2
  exit 1
fi
echo "crash_replay: PASS"
