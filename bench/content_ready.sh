#!/usr/bin/env bash
# Content ready, headless, release build, in interleaved rounds (ROUNDS, 30 by
# default): launch to the first frame of the title drawn with every atlas page on the
# renderer (elevator-toy --marks), beside the same work done bare (bare_load
# --pages-only: SDL started, every page decoded and uploaded to a software renderer
# of the same screen; no clip, as the title waits for none) in two ways:
#  - sequential: the pages decoded one after the other on one thread;
#  - parallel: each page on a thread of its own, uploaded as it is done.
# The floor is the faster of the two here (the parallel one with two or more cores).
# Extra arguments go to elevator-toy.
set -euo pipefail
source "$(dirname "$0")/common.sh"
rounds=${ROUNDS:-30}
toy=("$program" --headless --render-every-frame --start-scene SceneTitle --seconds 30 --marks --data-dir "$data" "$@")
pages=$(find "$root/assets/img" -maxdepth 1 -name '*.png' | wc -l)
sequential=("$BUILD_DIR/bench/bare_load" --threads 1 --pages-only "$root/assets")
parallel=("$BUILD_DIR/bench/bare_load" --threads "$pages" --pages-only "$root/assets")
interleave "$rounds" content "$data/seq" "$data/toy1" -- "${sequential[@]}" -- "${toy[@]}"
interleave "$rounds" content "$data/par" "$data/toy2" -- "${parallel[@]}" -- "${toy[@]}"

first() { awk '{print $1}' "$@" | median; }
ratio() { echo "$1 / $2" | bc -l; }
seq=$(first "$data/seq") par=$(first "$data/par") ready=$(first "$data/toy1" "$data/toy2")
floor=$par floorName="parallel ($pages threads)"
if [ "$(echo "$seq < $par" | bc -l)" = 1 ]; then floor=$seq floorName=sequential; fi
echo "both sides: $pages atlas pages decoded and uploaded to a software renderer of 1136x640, no clip; $(nproc) cores"
printf 'sequential bare load %.1f ms, parallel bare load %.1f ms; the floor is the %s one\n' "$seq" "$par" "$floorName"
printf 'RATIO content ready (median of %d): elevator-toy %.1f ms: %.2fx the sequential, %.2fx the parallel; %.2fx the floor\n' \
  "$rounds" "$ready" "$(ratio "$ready" "$seq")" "$(ratio "$ready" "$par")" "$(ratio "$ready" "$floor")"
