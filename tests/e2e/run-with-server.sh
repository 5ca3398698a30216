#!/usr/bin/env bash
# Runs an end-to-end script against the app and the sample content server of the build on 127.0.0.1, headless on
# the virtual clock. A line "# app: OPTIONS" adds app options, "# server: OPTIONS" content-server options (a
# throttle lets a script watch a download move), and lines "# then: SCRIPT" run further scripts (next to this
# one) as later starts of the app in the same data and config folders, as a restart would.
# Usage: run-with-server.sh APP CONTENT_SERVER SAMPLE_CONTENT SCRIPT [APP_ARGS...]
set -euo pipefail
app="$1"
server="$2"
content="$3"
script="$4"
shift 4
work=$(mktemp -d)
read -r -a server_extra <<<"$(sed -n 's/^# server: //p' "$script" | head -n 1)"
"$server" --root "$content" --port 0 "${server_extra[@]}" >"$work/server.log" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do grep -q "listening on" "$work/server.log" && break; sleep 0.05; done
url=$(grep -o 'http://[0-9.:]*' "$work/server.log" | head -n 1)
[ -n "$url" ] || { echo "the content server did not start:"; cat "$work/server.log"; exit 1; }
run() {
  local file="$1"
  shift
  read -r -a extra <<<"$(sed -n 's/^# app: //p' "$file" | head -n 1)"
  # A family that started the app before answered the first-launch windows; a script with a line
  # "# first-launch" starts as a new install.
  grep -q '^# first-launch' "$file" || extra+=(--preference TERMSOFUSE_ANSWERED=0 --preference USER_AGE=6)
  "$app" --headless --virtual-time --release-build --data-dir "$work/data" --config-dir "$work/config" \
    --content-server "$url" --games-server "$url" "${extra[@]}" --script "$file" "$@"
}
run "$script" "$@"
for next in $(sed -n 's/^# then: //p' "$script"); do
  run "$(dirname "$script")/$next" "$@"
done
