#!/usr/bin/env bash
# The shared downloader against curl for the same 200 MB file from the same loopback server.
# usage: benchmarks/downloader-vs-curl.sh [BUILD_DIR]   (default: build)
set -euo pipefail

build="${1:-build}"
server_bin="$build/content-server"
bench_bin="$build/benchmarks/benchmarks"
runs=3
for bin in "$server_bin" "$bench_bin"; do
  [[ -x "$bin" ]] || { echo "missing $bin (build the benchmarks and content-server targets)" >&2; exit 1; }
done
command -v curl >/dev/null || { echo "curl is not installed" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/downloader-vs-curl-XXXXXX")"
server_pid=""
cleanup() {
  if [[ -n "$server_pid" ]]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/root/bench" "$work/out"
head -c 200M /dev/urandom > "$work/root/bench/200M.bin"
bytes="$(stat -c %s "$work/root/bench/200M.bin")"

"$server_bin" --root "$work/root" --port 0 > "$work/server.log" 2>&1 &
server_pid=$!
base=""
for _ in $(seq 100); do
  base="$(sed -n 's/^listening on \(http[^ ]*\).*/\1/p' "$work/server.log" | head -n 1)"
  [[ -n "$base" ]] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log" >&2; exit 1; }
  sleep 0.1
done
[[ -n "$base" ]] || { echo "the content server did not say where it listens" >&2; exit 1; }
url="$base/bench/200M.bin"

# The downloader: MB/s (10^6 bytes) of the benchmark's own counter, from its JSON report.
DOWNLOADER_BENCH_URL="$url" DOWNLOADER_BENCH_BYTES="$bytes" TMPDIR="$work/out" \
  "$bench_bin" --benchmark_filter=Downloader --benchmark_out="$work/bench.json" --benchmark_out_format=json
counter_of() {
  awk -v name="$1" -v counter="\"$2\":" '
    /"name":/ { inside = index($0, "\"" name "/") > 0 }
    inside && $1 == counter { gsub(/[",]/, "", $2); print $2; exit }' "$work/bench.json"
}
mbps_of() { counter_of "$1" "MB/s"; }
downloader="$(mbps_of BM_Downloader200MB)"
worst_frame="$(counter_of BM_Downloader200MB worst_frame_ms)"
client_only="$(mbps_of BM_DownloaderClientOnly)"
[[ -n "$downloader" ]] || { echo "no figure from the benchmark" >&2; exit 1; }

# curl: the same file, to a file in the same folder the benchmark wrote to, then to /dev/null.
curl_mbps() {
  local target="$1" times=""
  for _ in $(seq "$runs"); do
    times+="$(curl -s -f -o "$target" -w '%{time_total}' "$url") "
    [[ "$target" == /dev/null ]] || rm -f "$target"
  done
  awk -v t="$times" -v b="$bytes" 'BEGIN { n = split(t, a, " "); s = 0; for (i = 1; i <= n; i++) s += a[i]; printf "%.1f", b * n / s / 1e6 }'
}
curl_file="$(curl_mbps "$work/out/curl.bin")"
curl_null="$(curl_mbps /dev/null)"

# awk, not bc: the JSON report writes numbers as 4.5e+02.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo
printf 'file: %s bytes from %s\n' "$bytes" "$url"
printf 'downloader (world frames, no sleep): %8.1f MB/s\n' "$downloader"
[[ -n "$client_only" ]] && printf 'bare client, tight pump loop:        %8.1f MB/s\n' "$client_only"
printf 'curl -o file:                        %8.1f MB/s\n' "$curl_file"
printf 'curl -o /dev/null:                   %8.1f MB/s\n' "$curl_null"
printf 'downloader / curl -o file:           %8s\n' "$(ratio "$downloader" "$curl_file")"
printf 'downloader / curl -o /dev/null:      %8s\n' "$(ratio "$downloader" "$curl_null")"
[[ -n "$worst_frame" ]] && printf 'worst frame during the download:     %8.2f ms\n' "$worst_frame"
