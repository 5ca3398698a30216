#!/usr/bin/env bash
# Runs a script against the app of the second composition (--with-sdk) and the stand-in configuration
# servers of the build on 127.0.0.1, headless on the virtual clock, offline for the content server. A line
# "# config-server: OPTIONS" adds server options (faults such as "--fault cdn=5xx"); "# app: OPTIONS" adds app
# options; lines "# then: SCRIPT" run further scripts (next to this one) as later starts of the app in the
# same folders.
# Usage: run-with-config-server.sh APP CONFIG_SERVER TREE CERT_DIR HOST SCRIPT [APP_ARGS...]
set -euo pipefail
app="$1"
server="$2"
tree="$3"
certs="$4"
host="$5"
script="$6"
shift 6
work=$(mktemp -d)
read -r -a server_extra <<<"$(sed -n 's/^# config-server: //p' "$script" | head -n 1)"
"$server" --root "$tree" --host "$host" --cert "$certs/cert.pem" --key "$certs/key.pem" "${server_extra[@]}" \
  >"$work/server.log" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do grep -q "listening on" "$work/server.log" && break; sleep 0.05; done
address=$(sed -n 's/^listening on //p' "$work/server.log" | head -n 1)
[ -n "$address" ] || { echo "the configuration server did not start:"; cat "$work/server.log"; exit 1; }
run() {
  local file="$1"
  shift
  read -r -a extra <<<"$(sed -n 's/^# app: //p' "$file" | head -n 1)"
  # A family that started the app before answered the first-launch windows; a script with a line
  # "# first-launch" starts as a new install.
  grep -q '^# first-launch' "$file" || extra+=(--preference TERMSOFUSE_ANSWERED=0 --preference USER_AGE=6)
  "$app" --headless --virtual-time --release-build --offline --data-dir "$work/data" --config-dir "$work/config" --with-sdk \
    --config-host "$host" --config-connect "$address" --config-ca "$certs/cert.pem" "${extra[@]}" --script "$file" "$@"
}
run "$script" "$@"
for next in $(sed -n 's/^# then: //p' "$script"); do
  run "$(dirname "$script")/$next" "$@"
done
