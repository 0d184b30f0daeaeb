#!/usr/bin/env bash
# Sets everything up and plays: a window where there is a display, otherwise a
# headless run with the autoplay bot and its printed summary. Builds the game
# alone (scripts/test.sh builds the tests and benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/clawcrane ]; then
  echo "Building Claw Crane: the first build takes a few minutes; later runs rebuild only what changed."
fi
./scripts/build.sh default clawcrane

# Whether $DISPLAY is served by a virtual X server (xvfb-run, Xvfb, Xvnc): nothing shows on a screen.
virtual_display() {
  [ -n "${DISPLAY:-}" ] || return 1
  case "${XAUTHORITY:-}" in *xvfb-run*) return 0 ;; esac
  local n="${DISPLAY#*:}"
  n="${n%%.*}"
  local pid
  for pid in $(pgrep -x 'Xvfb|Xvnc|Xtightvnc' 2>/dev/null || true); do
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qE "(^| ):$n( |$)"; then return 0; fi
  done
  return 1
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && ./build/clawcrane --frames 0 >/dev/null 2>&1; then
  if virtual_display; then
    echo "Claw Crane is running in a window on the virtual display $DISPLAY, where nothing shows on a screen."
    echo "Press Ctrl+C to stop it (progress is saved)."
  else
    echo "Claw Crane is open in its window. Close the window, or press Ctrl+C here, to stop (progress is saved)."
  fi
  exec ./build/clawcrane "$@"
fi
# No display: the autoplay bot plays three levels and prints what happened.
exec ./build/clawcrane --headless --autoplay --levels 3 "$@"
