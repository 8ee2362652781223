#!/usr/bin/env bash
# Installs the toy's Debian package with apt into a clean minimal Debian 12 and plays it there:
# apt must find every dependency in the archive, the menu's command must start the program as an
# ordinary user from another folder, and removing the package must leave none of its files.
#   tests/package/deb_in_chroot.sh [--fresh] [package.deb]
# Without a package it builds one (scripts/package). The clean system is tests/lib/chroot.sh's
# (made once, a copy each run); --fresh makes it again. Needs root (debootstrap, chroot, mounts)
# and the network to the archive; it takes minutes, so it is not part of ctest.
# dpkg-query's ${...} formats are meant literally.
# shellcheck disable=SC2016
set -euo pipefail

usage() { echo "usage: $0 [--fresh] [package.deb]" >&2; exit 2; }
fresh=0
deb=""
for arg in "$@"; do
  case "$arg" in
    --fresh) fresh=1 ;;
    -h | --help) usage ;;
    -*) usage ;;
    *) [ -z "$deb" ] || usage; deb="$(realpath "$arg")" ;;
  esac
done

command -v jq >/dev/null || { echo "deb_in_chroot: jq is missing (scripts/setup installs it)" >&2; exit 2; }

root="$(cd "$(dirname "$0")/../.." && pwd)"
me=deb_in_chroot
# shellcheck source=../lib/chroot.sh
. "$root/tests/lib/chroot.sh"
chroot_as_root "$@"
app_id=studio.elevatortoy.ElevatorToy
player=player

# The package.
if [ -z "$deb" ]; then
  step "building the package (scripts/package)"
  t=$(now)
  "$root/scripts/package"
  echo "package built in $(took "$t")"
  deb="$(find "$root/build/package" -maxdepth 1 -name 'elevator-toy_*_amd64.deb' | sort | tail -1)"
fi
[ -f "$deb" ] || fail "no package at $deb"
pkg="$(dpkg-deb -f "$deb" Package)"

if [ "$fresh" -eq 1 ]; then chroot_base --fresh; else chroot_base; fi
chroot_copy
cp "$deb" "$run/tmp/"
as_player() { as_user "$player" "$1"; }

step "apt-get install ./$(basename "$deb")"
before="$(in_root dpkg-query -W -f='${Package}\n' | sort)"
t=$(now)
in_root apt-get update -q
# Without the Recommends, which could hide a dependency the package fails to declare.
in_root apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")"
t_install="$(took "$t")"
after="$(in_root dpkg-query -W -f='${Package}\n' | sort)"
pulled="$(comm -13 <(echo "$before") <(echo "$after") | grep -vx "$pkg" || true)"
listed="$(in_root dpkg -L "$pkg")"

step "running the menu's command as $player"
desktop="$run/usr/share/applications/$app_id.desktop"
[ -f "$desktop" ] || fail "no desktop file at /usr/share/applications/$app_id.desktop"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
ls "$run"/usr/share/icons/hicolor/*/apps/"$icon".* >/dev/null 2>&1 || fail "the desktop file's icon $icon is not installed"
# Field codes (%f, %U, ...) stand for files handed over by the menu; it hands none here.
cmd="$(sed -n 's/^Exec=//p' "$desktop" | head -1 | sed -e 's/ %[fFuUdDnNickvm]//g')"
[ -n "$cmd" ] || fail "the desktop file has no Exec line"
echo "Exec: $cmd"
in_root useradd -m -s /bin/sh "$player"
version="$(as_player "cd /tmp && $cmd --version")" || fail "'$cmd --version' failed"
echo "version: $version"
# headless NAME SCENE FAULTS OPTIONS...: runs the installed program headless as the
# player from /tmp with OPTIONS, its trace in /tmp/NAME.jsonl (a copy kept as
# $cache/last-NAME-trace.jsonl), and fails unless it exits 0 with SCENE activated and
# no log line of the levels FAULTS names (a jq test of .level). Sets $took_run.
headless() {
  local name=$1 scene=$2 faults_at=$3 t status=0 trace faults
  shift 3
  t=$(now)
  as_player "cd /tmp && $cmd --headless $* --data-dir /tmp/d --trace /tmp/$name.jsonl" || status=$?
  took_run="$(took "$t")"
  [ "$status" -eq 0 ] || fail "'$cmd --headless $*' exited with $status"
  trace="$run/tmp/$name.jsonl"
  [ -s "$trace" ] || fail "the run wrote no trace"
  cp "$trace" "$cache/last-$name-trace.jsonl"
  jq -e -s "any(.ev == \"scene\" and .action == \"activate\" and .name == \"$scene\")" "$trace" >/dev/null ||
    fail "the trace shows no activated $scene"
  jq -r 'select(.ev == "log" and .level == "warning") | "warning: " + .msg' "$trace"
  faults="$(jq -c "select(.ev == \"log\" and ($faults_at))" "$trace")"
  [ -z "$faults" ] || fail "the run logged faults:"$'\n'"$faults"
  echo "trace: $(wc -l <"$trace") lines, $scene activated, none of ($faults_at)"
}
headless start SceneSplash '.level == "error"' --frames 120
t_run=$took_run
# On to the title, drawing every frame: its words need the two font packages, and a font
# fontconfig cannot find is a warning, so here a warning fails too.
headless title SceneTitle '.level == "error" or .level == "warning"' --seconds 8 --render-every-frame \
  --check-invariants
t_title=$took_run

step "apt-get remove $pkg"
t=$(now)
in_root apt-get remove -y -q "$pkg"
t_remove="$(took "$t")"
left=""
while IFS= read -r path; do
  if [ -z "$path" ] || [ "$path" = "/." ]; then continue; fi
  if [ -L "$run$path" ] || [ -f "$run$path" ]; then
    left+="$path"$'\n'
  elif [ -d "$run$path" ] && ! in_root dpkg-query -S "$path" >/dev/null 2>&1 && [ ! -d "$base$path" ]; then
    left+="$path/"$'\n' # a folder only this package made
  fi
done <<<"$listed"
[ -z "$left" ] || fail "removing $pkg left behind:"$'\n'"$left"
state="$(in_root dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null || true)"
case "$state" in "" | "un "*) ;; *) fail "after removal dpkg still knows $pkg as '$state'" ;; esac

step "summary"
echo "package:        $(basename "$deb"), $(stat -c %s "$deb") bytes, Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Depends:        $(dpkg-deb -f "$deb" Depends)"
echo "pulled in:      $(grep -c . <<<"$pulled" || true) packages besides $pkg ($(tr '\n' ' ' <<<"$pulled" | sed 's/ $//'))"
echo "files:          $(grep -c . <<<"$listed") paths, none left after apt-get remove"
echo "debootstrap:    $t_debootstrap; copy $t_copy"
echo "install:        $t_install (apt-get update + install)"
echo "run:            $t_run (120 frames headless), $t_title (8 s to the title, drawn); remove $t_remove"
echo "deb_in_chroot: OK"
