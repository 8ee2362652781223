#!/usr/bin/env bash
# The README's two commands on a machine that has nothing: a clean minimal Debian 12
# (tests/lib/chroot.sh) gets a clone of this checkout's HEAD, and
#   1. a user with no sudo, then one whom sudo refuses, run scripts/play: each must hear what to
#      run instead and exit 1, with nothing installed;
#   2. an ordinary user with sudo runs scripts/play headless for a few seconds (the program's own
#      options, passed on by scripts/play): the packages it fetched, their size, and the time from
#      the command to the first frame are printed;
#   3. the same user runs scripts/test, the whole suite, as CI does.
#   tests/setup/fresh_machine.sh [--fresh] [--play-only]
# --fresh makes the clean system again; --play-only stops after 2. Needs root (debootstrap,
# chroot, mounts), the network to the archive and the npm registry, and some 15 minutes or more
# for the tests, so CI does not run it. A log of each step is kept in $cache/fresh-*.log.
set -euo pipefail

usage() { echo "usage: $0 [--fresh] [--play-only]" >&2; exit 2; }
fresh=()
play_only=0
for arg in "$@"; do
  case "$arg" in
    --fresh) fresh=(--fresh) ;;
    --play-only) play_only=1 ;;
    *) usage ;;
  esac
done

root="$(cd "$(dirname "$0")/../.." && pwd)"
me=fresh_machine
# shellcheck source=../lib/chroot.sh
. "$root/tests/lib/chroot.sh"
chroot_as_root "$@"
[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
  echo "fresh_machine: note: the checkout has uncommitted changes; only HEAD is tested" >&2

chroot_base "${fresh[@]}"
chroot_copy
installed() { in_root dpkg-query -W -f='${Package}\n' | sort; }

# Runs scripts/play as USER with the program's OPTIONS; its output in $cache/fresh-NAME.log.
play_as() {
  local user=$1 name=$2
  shift 2
  as_user "$user" "cd ~/elevator-toy && scripts/play $*" </dev/null >"$cache/fresh-$name.log" 2>&1
}

# What every machine on this site has from its network's keepers, as it has resolv.conf: the
# certificate authorities it trusts (an intercepting proxy's, say) and npm's settings.
site_network() {
  if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    mkdir -p "$run/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$run/usr/local/share/ca-certificates/"
    in_root apt-get install -y -q --no-install-recommends ca-certificates >/dev/null
  fi
  if [ -f /etc/npmrc ]; then cp /etc/npmrc "$run/etc/npmrc"; fi
}

# Who has the code: each user their own clone, as a developer or a parent would have it.
add_user() {
  in_root useradd -m -s /bin/bash "$1"
  git clone -q --no-local "$root" "$run/home/$1/elevator-toy"
  in_root chown -R "$1:$1" "/home/$1/elevator-toy"
}

# A refusal: exit 1, the way round named, and nothing installed.
expect_refusal() {
  local user=$1 name=$2 before status=0
  before=$(installed)
  play_as "$user" "$name" --headless --seconds 1 || status=$?
  [ "$status" -eq 1 ] || fail "scripts/play as $user exited with $status, not 1 (log: $cache/fresh-$name.log)"
  grep -q "su -c 'apt-get update && apt-get install" "$cache/fresh-$name.log" ||
    fail "scripts/play as $user did not say what to run as root (log: $cache/fresh-$name.log)"
  [ "$(installed)" = "$before" ] || fail "scripts/play as $user installed something before it stopped"
  sed -n 's/^setup: //p' "$cache/fresh-$name.log" | head -3 | sed 's/^/  | /'
  echo "$user: exit 1, the way round named, nothing installed"
}

step "refusals: a user without sudo, then one whom sudo refuses"
in_root apt-get update -q >/dev/null
site_network
add_user guest
expect_refusal guest no-sudo
in_root apt-get install -y -q --no-install-recommends sudo >/dev/null
expect_refusal guest sudo-refuses

step "scripts/play as a user with sudo, headless for 3 s"
add_user dev
echo 'dev ALL=(ALL) NOPASSWD: ALL' >"$run/etc/sudoers.d/dev"
chmod 0440 "$run/etc/sudoers.d/dev"
before=$(installed)
trace=/tmp/play.jsonl
t=$(now)
play_as dev play --headless --seconds 3 --data-dir /tmp/play-data --trace "$trace" &
player=$!
# The first frame: the trace's first line is written at the end of the first frame.
first_frame=""
while kill -0 "$player" 2>/dev/null; do
  if [ -z "$first_frame" ] && [ -s "$run$trace" ]; then first_frame="$(took "$t")"; fi
  sleep 0.2
done
wait "$player" || fail "scripts/play failed (log: $cache/fresh-play.log)"
t_play="$(took "$t")"
[ -n "$first_frame" ] || first_frame="$(took "$t")"
jq -e -s 'any(.ev == "scene" and .action == "activate" and .name == "SceneSplash")' "$run$trace" >/dev/null ||
  fail "the headless play activated no splash (trace: $run$trace)"
pulled=$(comm -13 <(echo "$before") <(installed) | grep -c .)
fetched=$(sed -n 's/^Need to get \(.*\) of archives\.$/\1/p' "$cache/fresh-play.log" | tail -1)
promised=$(sed -n 's/^setup: that is //p' "$cache/fresh-play.log" | head -1)
steps=$(grep -c '^\[[0-9]*/[0-9]*\]' "$cache/fresh-play.log" || true)
echo "play: said beforehand: $promised"
echo "play: installed $pulled packages, $fetched fetched; $steps build steps; first frame $first_frame after the command, done in $t_play"
[ "$play_only" -eq 1 ] && { echo "fresh_machine: OK (play only)"; exit 0; }

step "scripts/test as the same user"
t=$(now)
as_user dev "cd ~/elevator-toy && scripts/test" </dev/null >"$cache/fresh-test.log" 2>&1 ||
  { tail -n 40 "$cache/fresh-test.log" >&2; fail "scripts/test failed (log: $cache/fresh-test.log)"; }
t_test="$(took "$t")"
grep -E "tests passed|^proof:|libraries ready|browser test" "$cache/fresh-test.log" | sed 's/^/  | /'

step "summary"
echo "clean system:   debootstrap $t_debootstrap; copy $t_copy"
echo "play:           $pulled packages, $fetched fetched (said: $promised); first frame $first_frame, in all $t_play"
echo "test:           $t_test"
echo "fresh_machine: OK"
