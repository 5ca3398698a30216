#!/usr/bin/env bash
# Installs, builds, starts the sample content server on this machine and runs the app against it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
server_args=()
if [ -x build/content-server ] && [ -d build/sample-content ]; then
  log=$(mktemp)
  build/content-server --root build/sample-content --port 0 >"$log" 2>&1 &
  server=$!
  trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
  for _ in $(seq 50); do grep -q "listening on" "$log" && break; sleep 0.1; done
  url=$(grep -o 'http://[0-9.:]*' "$log" | head -n 1)
  [ -n "$url" ] && server_args=(--content-server "$url" --games-server "$url")
fi
./build/kids-cartoons "${server_args[@]}" "$@"
