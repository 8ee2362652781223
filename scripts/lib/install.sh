# shellcheck shell=bash
# Installing Debian packages for the scripts (sourced by scripts/setup and scripts/setup-web).
# install_missing NAME PACKAGE... installs those of the packages that are not installed yet:
# first it says how many packages that is in all and how much apt will fetch and put on disk
# (read from apt's own lists, before anything asks for a password), then it gets the
# administrator's rights (root as is, else sudo) and runs apt-get. Where there is no sudo, or
# sudo refuses, it says exactly what to run instead and exits 1 before anything was installed.
# NAME is the script's name for its messages.

# The packages of "$@" that are not installed.
missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

# "N packages, X MB to download, Y MB on disk" for installing "$@", as apt's current lists
# see it (a simulation, which needs no rights); empty when the lists cannot say.
install_estimate() {
  local plan
  plan=$(apt-get -s -q install --no-install-recommends "$@" 2>/dev/null) || return 0
  # "Inst name [installed version] (version archive [arch])": the exact versions apt would
  # fetch, upgrades of what is installed among them.
  local versions
  versions=$(awk '$1 == "Inst" { for (i = 3; i <= NF; i++) if ($i ~ /^\(/) { print $2 "=" substr($i, 2); next } }' <<<"$plan")
  [ -n "$versions" ] || return 0
  # shellcheck disable=SC2086 # one argument a package
  apt-cache show --no-all-versions $versions 2>/dev/null | awk -v n="$(wc -l <<<"$versions")" '
    /^Size:/ { fetch += $2 } /^Installed-Size:/ { disk += $2 }
    END { printf "%d package%s, %.0f MB to download, %.0f MB on disk", n, n == 1 ? "" : "s", fetch / 1e6, disk * 1024 / 1e6 }'
}

# What to run where sudo cannot help, then exit 1.
explain_admin() {
  local name=$1 why=$2 user
  shift 2
  user=$(id -un)
  cat >&2 <<EOF
$name: installing needs the administrator's rights, and $why.
$name: either install the packages as root (su asks for root's password), then run this again:
    su -c 'apt-get update && apt-get install -y --no-install-recommends $*'
$name: or let $user use sudo from now on, then log out and in again and run this again:
    su -c '/usr/sbin/usermod -aG sudo $user'
EOF
  exit 1
}

# Root runs apt itself; anyone else through sudo, tried once here so that a refusal comes
# before apt starts. Sets the array admin.
get_admin() {
  local name=$1
  shift
  admin=()
  [ "$(id -u)" -eq 0 ] && return
  command -v sudo >/dev/null || explain_admin "$name" "there is no sudo on this machine" "$@"
  sudo true || explain_admin "$name" "sudo refused" "$@"
  admin=(sudo)
}

install_missing() {
  local name=$1 missing estimate
  shift
  mapfile -t missing < <(missing_packages "$@")
  if [ ${#missing[@]} -eq 0 ]; then
    echo "$name: every package is installed"
    return
  fi
  estimate=$(install_estimate "${missing[@]}")
  echo "$name: installing ${missing[*]}"
  echo "$name: that is ${estimate:-what apt will count once its lists are fetched} (with what they need)"
  get_admin "$name" "${missing[@]}"
  # (through env: sudo passes on no environment)
  "${admin[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${admin[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
