#!/usr/bin/env bash
# Installs the toy's Debian package with apt into a clean minimal Debian 12 and plays it there:
# apt must find every dependency in the archive, the menu's command must start the program as an
# ordinary user from another folder, and removing the package must leave none of its files.
#   tests/package/deb_in_chroot.sh [--fresh] [package.deb]
# Without a package it builds one (scripts/package). The minbase chroot is made once with
# debootstrap from the Debian mirror this machine's apt uses, and kept in $ELEVATOR_CHROOT_CACHE
# (default /var/tmp/elevator-toy-chroot); --fresh makes it again. Every run works on a copy of it,
# so no run sees what an earlier one installed. Needs root (debootstrap, chroot, mounts) and the
# network to the archive; it takes minutes, so it is not part of ctest.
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

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    echo "deb_in_chroot: debootstrap, chroot and mounts need root: asking sudo" >&2
    exec sudo --preserve-env=ELEVATOR_CHROOT_CACHE -- "$0" "$@"
  fi
  echo "deb_in_chroot: needs root (debootstrap, chroot and mounts) and there is no sudo: run it as root" >&2
  exit 2
fi
for tool in debootstrap jq; do
  command -v "$tool" >/dev/null || { echo "deb_in_chroot: $tool is missing (scripts/setup installs it)" >&2; exit 2; }
done

root="$(cd "$(dirname "$0")/../.." && pwd)"
suite=bookworm
cache="${ELEVATOR_CHROOT_CACHE:-/var/tmp/elevator-toy-chroot}"
base="$cache/$suite-minbase"
app_id=studio.elevatortoy.ElevatorToy
player=player

now() { date +%s.%N; }
took() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f s", b - a }'; }
step() { printf '\n== %s\n' "$*"; }
fail() { echo "deb_in_chroot: FAIL: $*" >&2; exit 1; }

# The Debian archive entries of this machine's apt for the suite and its -updates and -security
# siblings, as "URI SUITE" lines: one-line .list files and deb822 .sources files both.
archive_entries() {
  local files=()
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && files+=("$f"); done
  if [ ${#files[@]} -gt 0 ]; then
    sed -e 's/\[[^]]*\]//' "${files[@]}" | awk '$1 == "deb" { print $2, $3 }'
  fi
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = "" }
         { uris = ""; suites = ""; deb = 0
           n = split($0, lines, "\n")
           for (i = 1; i <= n; i++) {
             if (lines[i] ~ /^Types:.*(^|[ \t])deb([ \t]|$)/) deb = 1
             if (lines[i] ~ /^URIs:/) { uris = lines[i]; sub(/^URIs:[ \t]*/, "", uris) }
             if (lines[i] ~ /^Suites:/) { suites = lines[i]; sub(/^Suites:[ \t]*/, "", suites) }
           }
           if (!deb) next
           nu = split(uris, u, /[ \t]+/); ns = split(suites, s, /[ \t]+/)
           for (a = 1; a <= nu; a++) for (b = 1; b <= ns; b++) print u[a], s[b] }' "$f"
  done
}
entries="$(archive_entries | awk -v s="$suite" '$2 == s || $2 == s "-updates" || $2 == s "-security"' | sort -u)"
mirror="$(awk -v s="$suite" '$2 == s { print $1; exit }' <<<"$entries")"
[ -n "$mirror" ] || fail "no '$suite' entry in /etc/apt/sources.list or /etc/apt/sources.list.d/"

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

# The pristine chroot, made once.
t_debootstrap="cached"
if [ "$fresh" -eq 1 ] || [ ! -f "$base/.complete" ]; then
  step "debootstrap --variant=minbase $suite from $mirror into $base"
  t=$(now)
  rm -rf --one-file-system "$base"
  mkdir -p "$cache"
  debootstrap --variant=minbase "$suite" "$base" "$mirror"
  # A Debian 12 as installed has the point release, -updates and -security; the package was
  # built against those too.
  awk '{ print "deb", $1, $2, "main" }' <<<"$entries" >"$base/etc/apt/sources.list"
  touch "$base/.complete"
  t_debootstrap="$(took "$t")"
fi

# This run's copy, with /proc and the kernel's device nodes, all gone again on exit.
run="$(mktemp -d "$cache/run.XXXXXX")"
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
  # --one-file-system: should an unmount have failed, the host's /proc or /dev stay untouched.
  if ! findmnt -rn -o TARGET | grep -q "^$run/"; then rm -rf --one-file-system "$run"; fi
}
trap cleanup EXIT
t=$(now)
cp -a "$base/." "$run/"
t_copy="$(took "$t")"
mount -t proc proc "$run/proc" && mounts+=("$run/proc")
for node in null zero full random urandom tty; do
  [ -e "$run/dev/$node" ] || touch "$run/dev/$node"
  mount --bind "/dev/$node" "$run/dev/$node" && mounts+=("$run/dev/$node")
done
# apt logs the maintainer scripts' output through a pseudo-terminal.
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$run/dev/pts" && mounts+=("$run/dev/pts")
cp /etc/resolv.conf "$run/etc/resolv.conf"
cp "$deb" "$run/tmp/"
in_root() { chroot "$run" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# A login shell, so the player's PATH is the one Debian gives every user (with /usr/games).
as_player() { chroot "$run" /usr/sbin/runuser -l "$player" -c "$1"; }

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
