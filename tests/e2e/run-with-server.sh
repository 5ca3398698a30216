#!/usr/bin/env bash
# Runs one end-to-end script against the app with the sample content server of the build on 127.0.0.1.
set -euo pipefail
app="$1"
server="$2"
content="$3"
script="$4"
shift 4
work=$(mktemp -d)
"$server" --root "$content" --port 0 >"$work/server.log" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do grep -q "listening on" "$work/server.log" && break; sleep 0.05; done
url=$(grep -o 'http://[0-9.:]*' "$work/server.log" | head -n 1)
[ -n "$url" ] || { echo "the content server did not start:"; cat "$work/server.log"; exit 1; }
read -r -a extra <<<"$(sed -n 's/^# app: //p' "$script" | head -n 1)"
# A family that started the app before answered the first-launch windows; a script with a line
# "# first-launch" starts as a new install.
grep -q '^# first-launch' "$script" || extra+=(--preference TERMSOFUSE_ANSWERED=0 --preference USER_AGE=6)
"$app" --headless --virtual-time --data-dir "$work/data" --config-dir "$work/config" \
  --content-server "$url" --games-server "$url" "${extra[@]}" --script "$script" "$@"
