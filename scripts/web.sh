#!/usr/bin/env bash
# Builds the web version: installs what it needs, builds the libraries Debian
# has no WebAssembly package of from Debian's source packages (once, cached
# under build-web/libs), then the game:
#   build-web/node/clawcrane.js        node build-web/node/clawcrane.js --headless --autoplay
#   build-web/node/clawcrane_tests.js  the test suite under node (scripts/web-test.sh)
#   build-web/site/                    the page and what it loads
# ./scripts/web.sh serve [PORT] builds, then serves the site on 127.0.0.1
# (port 8080 by default) for a browser on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=""
if [ "${1:-}" = "serve" ]; then
  serve="${2:-8080}"
  [[ "$serve" =~ ^[0-9]+$ ]] && [ "$serve" -le 65535 ] || { echo "web.sh: serve needs a port number, got '$serve'" >&2; exit 2; }
elif [ $# -gt 0 ]; then
  echo "usage: ./scripts/web.sh [serve [PORT]]" >&2
  exit 2
fi
./scripts/install-web-deps.sh
# node from another package source does not search Debian's module folder,
# where emscripten's JavaScript tools find acorn.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
web=build-web
./scripts/web-libs.sh "$web"
jobs="${JOBS:-$(nproc)}"; [ "$jobs" -gt 8 ] && jobs=8
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
emcmake cmake -S . -B "$web/game" -DCMAKE_BUILD_TYPE=Release \
  -DCLAW_WEB_PREFIX="$(pwd)/$web/libs/prefix" -DCLAW_WEB_OUT="$(pwd)/$web" "${launcher[@]}" >/dev/null
cmake --build "$web/game" -j "$jobs"
if [ -n "$serve" ]; then
  exec node scripts/web-serve.mjs "$web/site" "$serve"
fi
