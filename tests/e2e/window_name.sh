#!/usr/bin/env bash
# The window under Xvfb carries the toy's one name and the class its desktop entry
# names: xprop must show WM_CLASS = StartupWMClass of the desktop file, and the
# title (_NET_WM_NAME and WM_NAME) = its Name, or Name[ja] for a Japanese run.
#   window_name.sh PROGRAM DESKTOP_FILE WORK_DIR
set -euo pipefail
# shellcheck source=tests/e2e/xvfb_kit.sh
. "$(cd "$(dirname "$0")" && pwd)/xvfb_kit.sh"
program=$1 desktop=$2 work=$3
mkdir -p "$work"
cd "$work"

entry() { sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$1=//p}" "$desktop" | head -1; }
class=$(entry StartupWMClass)
[ -n "$class" ] || { echo "$desktop has no StartupWMClass" >&2; exit 1; }

xvfb_start
failed=0
for lang in en ja; do
  if [ $lang = ja ]; then name=$(entry 'Name\[ja\]'); else name=$(entry Name); fi
  rm -rf data
  # Long enough for a loaded machine to show the window; ended once it has been read.
  "$program" --seconds 60 --lang $lang --data-dir data 2>/dev/null &
  app=$!
  id=$(xvfb_settled_window "window of class $class" --class "^$class\$")
  # (xprop writes UTF-8 titles as octal escapes unless its locale is UTF-8)
  props=$(LC_ALL=C.UTF-8 xprop -id "$id" WM_CLASS _NET_WM_NAME WM_NAME)
  kill $app 2>/dev/null || true
  wait $app 2>/dev/null || true
  echo "$lang: $props" | tr '\n' ' '
  echo
  want_class="WM_CLASS(STRING) = \"$class\", \"$class\""
  grep -qxF "$want_class" <<<"$props" || { echo "  expected $want_class" >&2; failed=1; }
  grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$name\"" <<<"$props" ||
    { echo "  expected the title \"$name\"" >&2; failed=1; }
done
exit $failed
