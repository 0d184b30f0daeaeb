#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its benchmarks need.
# Called by both README commands and by .ci/run, so the list lives only here.
# clang and its runtime (libFuzzer, sanitizers) build the fuzzers (scripts/fuzz.sh).
# Packages given as arguments are installed with them (the web build's, say).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev
  libbullet-dev libglm-dev nlohmann-json3-dev
  libimgui-dev libstb-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  clang libclang-rt-dev
  python3
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
