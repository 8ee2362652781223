# shellcheck shell=bash disable=SC2034,SC2154 # me comes from the script that sources this, which reads t_*
# A clean minimal Debian 12 for the tests that install into one (tests/package/deb_in_chroot.sh,
# tests/setup/fresh_machine.sh); sourced, not run, by a script running as root that has set
# `me` (its name for messages) and calls chroot_as_root first. The minbase system is made once with debootstrap from the Debian
# mirror this machine's apt uses, with the point release, -updates and -security as an installed
# Debian 12 has them, and kept in $ELEVATOR_CHROOT_CACHE (default /var/tmp/elevator-toy-chroot).
# Every run works on a copy of it, with /proc, /dev/pts, /dev/shm and the basic device nodes mounted
# for the run only, so no run sees what an earlier one installed.
#   chroot_base [--fresh]   makes the minbase system unless it is there; sets t_debootstrap
#   chroot_copy             this run's copy in $run, removed again on exit; sets t_copy
#   in_root CMD...          CMD as root in the copy, with a bare environment
#   as_user USER CMD        CMD (a shell line) as USER in a login shell in the copy

suite=bookworm
cache="${ELEVATOR_CHROOT_CACHE:-/var/tmp/elevator-toy-chroot}"
base="$cache/$suite-minbase"

# The calling script again as root through sudo (debootstrap, chroot and mounts need root), or
# a stop that says so; nothing where it is root already. Call it with the script's arguments.
chroot_as_root() {
  [ "$(id -u)" -eq 0 ] && return
  if command -v sudo >/dev/null; then
    echo "$me: debootstrap, chroot and mounts need root: asking sudo" >&2
    exec sudo --preserve-env=ELEVATOR_CHROOT_CACHE -- "$0" "$@"
  fi
  echo "$me: needs root (debootstrap, chroot and mounts) and there is no sudo: run it as root" >&2
  exit 2
}

now() { date +%s.%N; }
took() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f s", b - a }'; }
step() { printf '\n== %s\n' "$*"; }
fail() { echo "$me: FAIL: $*" >&2; exit 1; }

# The Debian archive entries of this machine's apt for the suite and its -updates and -security
# siblings, as "URI SUITE" lines: one-line .list files and deb822 .sources files both.
archive_entries() {
  local files=() f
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

chroot_base() {
  command -v debootstrap >/dev/null || fail "debootstrap is missing (scripts/setup installs it)"
  t_debootstrap="cached"
  [ "${1:-}" != --fresh ] && [ -f "$base/.complete" ] && return
  local entries mirror t
  entries="$(archive_entries | awk -v s="$suite" '$2 == s || $2 == s "-updates" || $2 == s "-security"' | sort -u)"
  mirror="$(awk -v s="$suite" '$2 == s { print $1; exit }' <<<"$entries")"
  [ -n "$mirror" ] || fail "no '$suite' entry in /etc/apt/sources.list or /etc/apt/sources.list.d/"
  step "debootstrap --variant=minbase $suite from $mirror into $base"
  t=$(now)
  rm -rf --one-file-system "$base"
  mkdir -p "$cache"
  debootstrap --variant=minbase "$suite" "$base" "$mirror"
  awk '{ print "deb", $1, $2, "main" }' <<<"$entries" >"$base/etc/apt/sources.list"
  touch "$base/.complete"
  t_debootstrap="$(took "$t")"
}

chroot_mounts=()
chroot_cleanup() {
  local i
  for ((i = ${#chroot_mounts[@]} - 1; i >= 0; i--)); do umount -l "${chroot_mounts[i]}" 2>/dev/null || true; done
  # --one-file-system: should an unmount have failed, the host's /proc or /dev stay untouched.
  if ! findmnt -rn -o TARGET | grep -q "^$run/"; then rm -rf --one-file-system "$run"; fi
}

chroot_copy() {
  local t node
  run="$(mktemp -d "$cache/run.XXXXXX")"
  trap chroot_cleanup EXIT
  t=$(now)
  cp -a "$base/." "$run/"
  t_copy="$(took "$t")"
  mount -t proc proc "$run/proc" && chroot_mounts+=("$run/proc")
  for node in null zero full random urandom tty; do
    [ -e "$run/dev/$node" ] || touch "$run/dev/$node"
    mount --bind "/dev/$node" "$run/dev/$node" && chroot_mounts+=("$run/dev/$node")
  done
  # apt logs the maintainer scripts' output through a pseudo-terminal; browsers share memory
  # through /dev/shm.
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$run/dev/pts" && chroot_mounts+=("$run/dev/pts")
  mkdir -p "$run/dev/shm"
  mount -t tmpfs -o mode=1777 shm "$run/dev/shm" && chroot_mounts+=("$run/dev/shm")
  cp /etc/resolv.conf "$run/etc/resolv.conf"
  # sudo looks its host up by name.
  echo "127.0.1.1 $(hostname)" >>"$run/etc/hosts"
}

in_root() { chroot "$run" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# A login shell, so the user's PATH is the one Debian gives every user (with /usr/games).
as_user() { chroot "$run" /usr/sbin/runuser -l "$1" -c "$2"; }
