#!/usr/bin/env bash
# scripts/check-layers refuses what breaks the stack: on a copy of the tree with one
# planted line, each case of the table must pass or fail as written, and a refusal must
# name what was planted. The untouched copy passes, so a checker that refuses
# everything fails here too.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# FILE (under src/) | LINE planted at its top | pass, or what the refusal must name
cases=(
  "game/toolkit/libLang.cpp|#include \"game/launch/libInit.h\"|src/game/toolkit/libLang.cpp:1:"
  "game/settings/paramDat.cpp|#include \"game/audio/libSound.h\"|src/game/settings/paramDat.cpp:1:"
  "game/frame/gmManager.h|#include \"game/elevator/ManagerElevator.h\"|src/game/frame/gmManager.h:1:"
  "game/audio/paramSE.cpp|  #  include <game/frame/gmInfo.h>|src/game/audio/paramSE.cpp:1:"
  "game/elevator/ManagerElevator.h|#include \"game/title/ManagerTitle.h\"|src/game/elevator/ManagerElevator.h:1:"
  "game/title/ManagerTitle.cpp|#include \"game/launch/gmProcess.h\"|src/game/title/ManagerTitle.cpp:1:"
  "game/extra/Stray.h|#pragma once|src/game/extra has no place"
  "engine/core/Log.h|#include \"game/toolkit/libGame.h\"|src/engine/core/Log.h:1:"
  "game/launch/libInit.cpp|#include \"game/title/ManagerTitle.h\"|pass"
  "game/elevator/pCamera.cpp|#include \"game/toolkit/paramValue.h\"|pass"
  "content/TitleScene.cpp|#include \"game/launch/libInit.h\"|pass"
)

failures=0
run_case() {
  local file=$1 line=$2 want=$3 tree=$work/tree got=pass
  rm -rf "$tree"
  mkdir -p "$tree/scripts"
  cp "$root/scripts/check-layers" "$tree/scripts/"
  cp -r "$root/src" "$tree/src"
  if [ -n "$file" ]; then
    mkdir -p "$(dirname "$tree/src/$file")"
    { echo "$line"; cat "$tree/src/$file" 2>/dev/null || true; } >"$work/planted"
    mv "$work/planted" "$tree/src/$file"
  fi
  "$tree/scripts/check-layers" 2>"$work/err" || got=fail
  if [ "$got" = pass ] && [ "$want" = pass ]; then
    return
  elif [ "$got" = pass ] || [ "$want" = pass ] || ! grep -qF "$want" "$work/err"; then
    echo "FAIL: ${file:-the untouched tree} with '$line': check-layers said $got, expected $want:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  fi
}

run_case "" "" pass
for c in "${cases[@]}"; do
  IFS='|' read -r file line want <<<"$c"
  run_case "$file" "$line" "$want"
done
echo "check-layers: $((${#cases[@]} + 1)) cases, $failures wrong"
[ "$failures" -eq 0 ]
