#!/usr/bin/env bash
# CPU of an animated frame in a real window (Xvfb, paced at 60 Hz): the elevator
# travelling end to end with a tap beside the panel every 0.1 s, so that every frame
# changes and is drawn. Three runs in the same window: the program's own choice of
# renderer on this machine, whose OpenGL is Mesa's software rasteriser (llvmpipe here);
# OpenGL forced; SDL's software renderer forced. SAMPLES samples (5) of SAMPLE
# seconds (2) each from 4 s on, of the CPU time of every thread (schedstat,
# nanoseconds), over the 60 frames a second; the llvmpipe threads counted tell which
# renderer drew. A renderer is forced through SDL_RENDER_DRIVER (the software one with
# its window surface unaccelerated, SDL_FRAMEBUFFER_ACCELERATION=0) and, where the
# program has the setting, --renderer gpu|software; GL_ARGS and SOFTWARE_ARGS give
# other arguments instead. Target: the program's own choice within 1.2 x the software
# renderer's CPU a frame.
# With "sparkles": the sparkles' share of that frame on the program's own renderer, the
# illustrations off: ten fingers landing together between pixels every 0.8 s (about
# ten young sparkles at any time) against the trip alone, and how many of the
# sparkles' pictures were copied from a piece made for their pose before (the dump's
# pose_copies) and how many drawn (pose_draws: the first sparkles make the pieces).
#   window_cpu.sh [sparkles]
set -euo pipefail
source "$(dirname "$0")/common.sh"
samples=${SAMPLES:-5}
sample=${SAMPLE:-2}
length=$((4 + samples * sample + 2))
script=$data/play.script
awk -v n="$length" 'BEGIN {
  srand(7)
  printf "at 1.00 tap @numR\n"
  for (t = 1.05; t < n; t += 0.1) printf "at %.2f tap %.0f %.0f\n", t, 40 + rand() * 520, 60 + rand() * 540
}' >"$script"
# Two hands' fingertips beside the panel (design units), each burst a little elsewhere.
awk -v n="$length" 'BEGIN {
  srand(3)
  printf "at 1.00 tap @numR\n"
  split("60 330 110 290 160 280 210 300 250 380 300 330 350 290 400 280 450 300 490 380", p, " ")
  for (t = 1.5; t < n - 1; t += 0.8) {
    for (f = 0; f < 10; f++) printf "at %.3f down %d %.2f %.2f\n", t, f, p[2 * f + 1] + rand() * 30, p[2 * f + 2] + rand() * 30
    for (f = 0; f < 10; f++) printf "at %.3f up %d\n", t + 0.08, f
  }
  printf "at %d dump end\n", n - 1
}' >"$data/bursts.script"
printf 'at 1.00 tap @numR\n' >"$data/trip.script"

if "$program" --help 2>&1 | grep -q -- '--renderer'; then
  GL_ARGS=${GL_ARGS:---renderer gpu} SOFTWARE_ARGS=${SOFTWARE_ARGS:---renderer software}
fi

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }

# measure [ARGS...]: "MS_A_FRAME SAMPLES... ms a frame (samples); N llvmpipe threads".
measure() {
  rm -rf "$data/run"
  SDL_AUDIODRIVER=dummy "$program" --seconds "$length" --seed 7 --data-dir "$data/run" \
    --start-scene SceneElevator --set 108=0 --set 109=9 --script "$script" "$@" >/dev/null 2>&1 &
  local pid=$! shares=() a b
  sleep 4
  for _ in $(seq "$samples"); do
    a=$(cpu_ns "$pid")
    sleep "$sample"
    b=$(cpu_ns "$pid")
    shares+=("$(awk -v a="$a" -v b="$b" -v s="$sample" 'BEGIN { printf "%.3f", (b - a) / 1e6 / (s * 60) }')")
  done
  local threads
  threads=$(cat /proc/"$pid"/task/*/comm 2>/dev/null | grep -c '^llvmpipe' || true)
  wait "$pid" || true
  echo "$(printf '%s\n' "${shares[@]}" | median) ${shares[*]} ms a frame (samples); $threads llvmpipe threads"
}

all() {
  own=$(measure)
  # shellcheck disable=SC2086
  gl=$(SDL_RENDER_DRIVER=opengl measure ${GL_ARGS:-})
  # shellcheck disable=SC2086
  sw=$(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 measure ${SOFTWARE_ARGS:-})
  echo "own choice: ${own#* }"
  echo "opengl:     ${gl#* }"
  echo "software:   ${sw#* }"
  awk -v o="${own%% *}" -v g="${gl%% *}" -v s="${sw%% *}" 'BEGIN {
    printf "RATIO animated window frame, own renderer choice on llvmpipe %.2f ms of CPU, software renderer %.2f ms: %.2fx (target <= 1.2x): %s\n",
      o, s, o / s, o / s <= 1.2 ? "met" : "MISSED"
    printf "RATIO animated window frame, OpenGL (llvmpipe) forced %.2f ms of CPU, software renderer %.2f ms: %.2fx\n", g, s, g / s }'
}
# The value of a number field of the trace's last dump.
dumped() { grep '"ev":"dump"' "$data/trace.jsonl" | tail -1 | sed -n "s/.*\"$1\":\([0-9]*\).*/\1/p"; }

sparkles() {
  local busy trip copies draws
  script=$data/bursts.script
  busy=$(measure --set 106=5 --trace "$data/trace.jsonl")
  copies=$(dumped pose_copies) draws=$(dumped pose_draws)
  script=$data/trip.script
  trip=$(measure --set 106=5)
  echo "ten fingers every 0.8 s: ${busy#* }"
  echo "the trip alone:          ${trip#* }"
  awk -v b="${busy%% *}" -v t="${trip%% *}" -v c="${copies:-0}" -v d="${draws:-0}" 'BEGIN {
    printf "RATIO sparkles in a window frame: %.2f ms of CPU a frame (%.2f with them, %.2f without); their pictures %d copied from a pose made before, %d drawn (%.1f %% copies)\n",
      b - t, b, t, c, d, (c + d > 0 ? 100 * c / (c + d) : 0) }'
}

if [ "${1:-}" = sparkles ]; then
  echo "the elevator travelling in a 1136x640 window under Xvfb, the program's own renderer; load: $(cut -d' ' -f1-3 /proc/loadavg)"
  with_xvfb sparkles
  exit 0
fi
echo "arguments: OpenGL ${GL_ARGS:-(none)}, software ${SOFTWARE_ARGS:-(none)}"
echo "all three: the elevator travelling with a tap every 0.1 s in a 1136x640 window under Xvfb; load: $(cut -d' ' -f1-3 /proc/loadavg)"
with_xvfb all
