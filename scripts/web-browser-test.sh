#!/usr/bin/env bash
# The site in a real browser (tests/web/): headless Chromium with a phone
# emulated. Builds the site first when there is none (scripts/web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/site/site.json ] || ./scripts/web.sh
if [ -z "${CHROMIUM:-}${CHROME_BIN:-}" ] && ! command -v chromium >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends chromium
fi
exec node --test --test-reporter=spec tests/web/
