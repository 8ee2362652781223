#!/usr/bin/env bash
# The package is the same bytes from the same commit: scripts/package twice, the
# second time from an empty build folder (the program compiled again), and the two
# .deb files must have the same sha256.
#   tests/package/reproducible.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
deb="$root/build/package/elevator-toy_*.deb"
sums=()
for run in first second; do
  rm -rf "$root/build/package"
  [ "$run" = first ] || rm -rf "$root/build/package-release"
  "$root/scripts/package" >"$root/build/reproducible-$run.log" 2>&1 ||
    { echo "reproducible: scripts/package failed ($root/build/reproducible-$run.log)" >&2; exit 1; }
  # shellcheck disable=SC2086 # the glob names the one package
  sums+=("$(sha256sum $deb | cut -d' ' -f1)")
  echo "$run run: ${sums[-1]}"
done
[ "${sums[0]}" = "${sums[1]}" ] || { echo "reproducible: the two packages differ" >&2; exit 1; }
echo "reproducible: the same package twice"
