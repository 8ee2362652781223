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
#   window_cpu.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"
samples=${SAMPLES:-5}
sample=${SAMPLE:-2}
length=$((4 + samples * sample + 2))
awk -v n="$length" 'BEGIN {
  srand(7)
  printf "at 1.00 tap @numR\n"
  for (t = 1.05; t < n; t += 0.1) printf "at %.2f tap %.0f %.0f\n", t, 40 + rand() * 520, 60 + rand() * 540
}' >"$data/play.script"

if "$program" --help 2>&1 | grep -q -- '--renderer'; then
  GL_ARGS=${GL_ARGS:---renderer gpu} SOFTWARE_ARGS=${SOFTWARE_ARGS:---renderer software}
fi

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }

# measure [ARGS...]: "MS_A_FRAME SAMPLES... ms a frame (samples); N llvmpipe threads".
measure() {
  rm -rf "$data/run"
  SDL_AUDIODRIVER=dummy "$program" --seconds "$length" --seed 7 --data-dir "$data/run" \
    --start-scene SceneElevator --set 108=0 --set 109=9 --script "$data/play.script" "$@" >/dev/null 2>&1 &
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
echo "arguments: OpenGL ${GL_ARGS:-(none)}, software ${SOFTWARE_ARGS:-(none)}"
echo "all three: the elevator travelling with a tap every 0.1 s in a 1136x640 window under Xvfb; load: $(cut -d' ' -f1-3 /proc/loadavg)"
with_xvfb all
