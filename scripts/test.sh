#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh "${1:-default}"
ctest --preset "${1:-default}" -j "$(nproc)" --timeout 600
