#!/usr/bin/env bash
# Runs the tests that need a user whom file permissions bind (root passes
# every permission check, so under root they skip) as such a user:
#   scripts/test-unprivileged.sh [TEST PROGRAM]   (default build/clawcrane_tests)
# As root it makes a system user "clawtest" when there is none and runs a
# copy of the test program as it (the checkout may not be readable by other
# users); as any other user it runs them as that user. A skip fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/clawcrane_tests}"
tests="PrefsTest.ACorruptFileThatCannotBeMovedIsNeverWrittenOver:PrefsTest.AStoreWithoutReadPermissionKeepsItsProgress"
run=("$program")
if [ "$(id -u)" -eq 0 ]; then
  id clawtest >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin clawtest
  copy="$(mktemp -d)"
  trap 'rm -rf "$copy"' EXIT
  cp "$program" "$copy/clawcrane_tests"
  chmod 755 "$copy" "$copy/clawcrane_tests"
  run=(runuser -u clawtest -- "$copy/clawcrane_tests")
fi
out="$(cd /tmp && "${run[@]}" --gtest_filter="$tests" 2>&1)" || { printf '%s\n' "$out"; exit 1; }
printf '%s\n' "$out" | grep -E '^\[ +(OK|PASSED|SKIPPED|FAILED) +\]' || true
if printf '%s\n' "$out" | grep -q '^\[  SKIPPED \]'; then
  echo "test-unprivileged.sh: the tests skipped: they did not run as a user without root's rights" >&2
  exit 1
fi
printf '%s\n' "$out" | grep -q '^\[  PASSED  \] 2 tests' || { printf '%s\n' "$out"; exit 1; }
