#!/usr/bin/env bash
# The desktop entry and the AppStream file as the package installs them, checked by
# the freedesktop tools: desktop-file-validate (desktop-file-utils) and
# `appstreamcli validate --pedantic` (appstream), without the network. A tool that
# is not installed is named and the run ends as a skip (77) once the others have
# passed; scripts/setup installs both.
#   validate_metadata.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
desktop=$1 metainfo=$2
missing=()
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop"
  echo "desktop-file-validate: $desktop passes"
else
  missing+=(desktop-file-validate)
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --pedantic --no-net "$metainfo"
else
  missing+=(appstreamcli)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "validate_metadata: not installed, not checked: ${missing[*]}" >&2
  exit 77
fi
