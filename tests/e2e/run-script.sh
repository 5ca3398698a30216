#!/usr/bin/env bash
# Runs one end-to-end script against the app, headless on virtual time, in fresh data and config folders.
# A script's line "# app: OPTIONS" adds options to the app's command line. Scripts run as release builds unless
# they ask for --debug-build, whatever the build type (a debug build draws the developer overlay).
set -euo pipefail
app="$1"
script="$2"
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
read -r -a extra <<<"$(sed -n 's/^# app: //p' "$script" | head -n 1)"
# A family that started the app before answered the first-launch windows; a script with a line
# "# first-launch" starts as a new install.
grep -q '^# first-launch' "$script" || extra+=(--preference TERMSOFUSE_ANSWERED=0 --preference USER_AGE=6)
exec "$app" --headless --virtual-time --release-build --data-dir "$work/data" --config-dir "$work/config" "${extra[@]}" --script "$script" "$@"
