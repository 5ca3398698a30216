#!/usr/bin/env bash
# Runs one end-to-end script against the app, headless on virtual time, in fresh data and config folders.
set -euo pipefail
app="$1"
script="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shift 2
exec "$app" --headless --virtual-time --data-dir "$work/data" --config-dir "$work/config" --script "$script" "$@"
