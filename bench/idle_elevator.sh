#!/usr/bin/env bash
# Idle CPU of the elevator scene standing still in a paced real window (Xvfb) beside
# bare_idle (idle_cpu.sh: several samples of the share of one core), once the scene
# has settled (SETTLE, 16 s by default: an idle car closes open doors after 5 s and
# speaks once after 10 s). Measured on every core, then pinned to two (taskset -c 0,1,
# both programs and their Xvfb alike).
# Extra arguments go to elevator-toy.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export SETTLE=${SETTLE:-16}
echo "== elevator scene, all cores (load: $(cut -d' ' -f1-3 /proc/loadavg))"
IDLE_LABEL="idle, elevator, all cores" "$here/idle_cpu.sh" --start-scene SceneElevator "$@"
echo "== elevator scene, pinned to cores 0 and 1 (load: $(cut -d' ' -f1-3 /proc/loadavg))"
IDLE_LABEL="idle, elevator, cores 0 and 1" taskset -c 0,1 "$here/idle_cpu.sh" --start-scene SceneElevator "$@"
