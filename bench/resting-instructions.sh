#!/usr/bin/env bash
# Instructions of one game minute of a settled level on the desktop (the
# benchmark BM_LevelRestingMinute, counted by callgrind), against the target
# of at most 180 M. Exits 1 above the target.
#   bench/resting-instructions.sh        (after ./scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
target=180000000
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no \
  --toggle-collect='*RunRestingMinute*' \
  ./build/clawcrane_bench --benchmark_filter='^BM_LevelRestingMinute/' >/dev/null 2>&1
count="$(sed -n 's/^summary: //p' "$out")"
echo "resting level: $count instructions per game minute ($((count / 3600)) a frame; target $target)"
[ "$count" -le "$target" ]
