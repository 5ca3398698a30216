#!/usr/bin/env bash
# Installs every Debian package the build, the app and the tests need. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsqlite3-dev libfmt-dev libfribidi-dev zlib1g-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev openssl libsimdjson-dev libpcre2-dev
  libnotify-dev libmpv-dev libicu-dev libimgui-dev
  ffmpeg sox xvfb xauth
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
