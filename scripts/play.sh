#!/usr/bin/env bash
# Sets everything up and plays: a window where there is a display, otherwise a
# headless run with the autoplay bot and its printed summary.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && ./build/clawcrane --help >/dev/null 2>&1 && ./build/clawcrane --frames 0 >/dev/null 2>&1; then
  exec ./build/clawcrane "$@"
fi
# No display: the autoplay bot plays three levels and prints what happened.
exec ./build/clawcrane --headless --autoplay --levels 3 "$@"
