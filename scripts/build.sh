#!/usr/bin/env bash
# Installs what is missing, configures and builds: scripts/build.sh [PRESET [TARGET...]]
# (default preset, every target unless some are named; JOBS caps the parallel jobs).
# installed it caches compiled objects across build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
preset="${1:-default}"
shift || true
targets=()
for t in "$@"; do targets+=(--target "$t"); done
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake --preset "$preset" "${launcher[@]}" >/dev/null
cmake --build --preset "$preset" -j "${JOBS:-$(nproc)}" "${targets[@]}"
