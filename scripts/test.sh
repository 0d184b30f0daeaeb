#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite. The drawing tests
# need a display: without one the suite runs under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh "${1:-default}"
run=(ctest --preset "${1:-default}" -j "${JOBS:-$(nproc)}" --timeout 600)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1400x24" "${run[@]}"
fi
exec "${run[@]}"
