#!/usr/bin/env bash
# Installs the Debian packages the web build needs on top of the desktop's
# (scripts/install-deps.sh): Debian's emscripten and node, the tools that
# fetch and unpack source packages, ccache and clang, and headless Chromium
# to look at the site.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

PACKAGES=(
  emscripten nodejs binaryen
  dpkg-dev xz-utils ca-certificates
  ccache clang
  chromium
  libstb-dev fonts-dejavu-core nlohmann-json3-dev libglm-dev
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
