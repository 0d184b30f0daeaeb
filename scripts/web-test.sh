#!/usr/bin/env bash
# Builds the web version (scripts/web.sh) and runs the test suite under node,
# split into shards that run side by side. The tests left out of the web run
# (drawing into a window, threads) are listed in cmake/web/Web.cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/web.sh
jobs="${JOBS:-$(nproc)}"; [ "$jobs" -gt 8 ] && jobs=8
exec ctest --test-dir build-web/game -j "$jobs" --timeout 900 --output-on-failure
