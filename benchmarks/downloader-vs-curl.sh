#!/usr/bin/env bash
# The shared downloader against curl for the same 200 MB file from the same loopback server, in rounds that
# alternate which side goes first (the one that follows the other's writes meets the page cache they left).
# usage: benchmarks/downloader-vs-curl.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 3)
set -euo pipefail

build="${1:-build}"
rounds="${2:-3}"
server_bin="$build/content-server"
bench_bin="$build/benchmarks/benchmarks"
runs=3  # curl downloads per round, as many as the benchmark's iterations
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

# The downloader: MB/s (10^6 bytes) of the benchmark's own counters, from its JSON report.
run_benchmark() {
  DOWNLOADER_BENCH_URL="$url" DOWNLOADER_BENCH_BYTES="$bytes" TMPDIR="$work/out" \
    "$bench_bin" --benchmark_filter=Downloader --benchmark_out="$work/bench.json" --benchmark_out_format=json \
    > "$work/bench.log" 2>&1 || { cat "$work/bench.log" >&2; exit 1; }
}
counter_of() {
  awk -v name="$1" -v counter="\"$2\":" '
    /"name":/ { inside = index($0, "\"" name "/") > 0 }
    inside && $1 == counter { gsub(/[",]/, "", $2); print $2; exit }' "$work/bench.json"
}

# curl: the same file, to a file in the same folder the benchmark writes to (removed after each download,
# outside the time, as the benchmark removes its own), or to /dev/null.
curl_mbps() {
  local target="$1" times=""
  for _ in $(seq "$runs"); do
    times+="$(curl -s -f -o "$target" -w '%{time_total}' "$url") "
    [[ "$target" == /dev/null ]] || rm -f "$target"
  done
  awk -v t="$times" -v b="$bytes" 'BEGIN { n = split(t, a, " "); s = 0; for (i = 1; i <= n; i++) s += a[i]; printf "%.1f", b * n / s / 1e6 }'
}

# awk, not bc: the JSON report writes numbers as 4.5e+02.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

printf 'file: %s bytes from %s, %s rounds of %s downloads each\n\n' "$bytes" "$url" "$rounds" "$runs"
printf '%-6s %11s %11s %11s %11s %11s %7s %7s %7s %9s %9s\n' round downloader at-60fps client curl-file curl-null ratio 60fps/c client/c worst-ms worst-60
ratios=""
for round in $(seq "$rounds"); do
  if (( round % 2 == 1 )); then
    run_benchmark
    curl_file="$(curl_mbps "$work/out/curl.bin")"
  else
    curl_file="$(curl_mbps "$work/out/curl.bin")"
    run_benchmark
  fi
  curl_null="$(curl_mbps /dev/null)"
  downloader="$(counter_of BM_Downloader200MB MB/s)"
  paced="$(counter_of BM_Downloader200MBAt60Fps MB/s)"
  client_only="$(counter_of BM_DownloaderClientOnly MB/s)"
  worst_frame="$(counter_of BM_Downloader200MB worst_frame_ms)"
  worst_paced="$(counter_of BM_Downloader200MBAt60Fps worst_frame_ms)"
  [[ -n "$downloader" && -n "$paced" && -n "$client_only" ]] || { echo "no figure from the benchmark" >&2; cat "$work/bench.log" >&2; exit 1; }
  r="$(ratio "$downloader" "$curl_file")"
  ratios+="$r "
  printf '%-6s %11.1f %11.1f %11.1f %11.1f %11.1f %7s %7s %7s %9.2f %9.2f\n' "$round" "$downloader" "$paced" "$client_only" \
    "$curl_file" "$curl_null" "$r" "$(ratio "$paced" "$curl_file")" "$(ratio "$client_only" "$curl_file")" "$worst_frame" "$worst_paced"
done
echo
echo "MB/s = 10^6 bytes a second; downloader: the downloader in a world, one frame after another (no 60 fps sleep);"
echo "at-60fps: the same with frames paced as the app paces them; client: the bare HTTP client pumped in a tight loop;"
echo "ratio: downloader / curl -o file; worst-ms, worst-60: the worst frame during the download, unpaced and paced."
awk -v t="$ratios" 'BEGIN { n = split(t, a, " "); lo = a[1]; hi = a[1]; s = 0
  for (i = 1; i <= n; i++) { s += a[i]; if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
  printf "downloader / curl -o file: mean %.2f, lowest %.2f, highest %.2f\n", s / n, lo, hi }'
