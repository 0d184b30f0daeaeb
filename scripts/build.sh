#!/usr/bin/env bash
# Installs what is missing, configures and builds (default preset unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
preset="${1:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
