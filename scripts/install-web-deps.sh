#!/usr/bin/env bash
# Installs the Debian packages the web build needs on top of the desktop's
# (scripts/install-deps.sh, which installs both lists in one go): Debian's
# emscripten and node, the tools that fetch and unpack source packages,
# ccache, fonttools to cut the fonts down, pngquant and zopfli to pack the
# PNGs, and headless Chromium to look at the site.
set -euo pipefail
cd "$(dirname "$0")/.."
exec ./scripts/install-deps.sh \
  emscripten nodejs binaryen python3-fonttools pngquant zopfli \
  dpkg-dev xz-utils ca-certificates \
  ccache \
  chromium
