#!/usr/bin/env bash
# The node build's CPU against the desktop program's for the same headless run,
# as the median of N alternating pairs (node first, then the desktop, each with
# a fresh data folder), CPU being user+system time of the whole process:
#   bench/web/cpu-ratio.sh [N] [-- GAME ARGS...]
# N defaults to 5; the game's arguments to --headless --seconds 60.
# CLAW_NODE_JS and CLAW_DESKTOP override the programs measured (default
# build-web/node/clawcrane.js and build/clawcrane).
set -euo pipefail
cd "$(dirname "$0")/../.."
pairs=5
if [ $# -gt 0 ] && [ "$1" != "--" ]; then pairs="$1"; shift; fi
[[ "$pairs" =~ ^[1-9][0-9]*$ ]] || { echo "cpu-ratio.sh: N must be a positive whole number, got '$pairs'" >&2; exit 2; }
[ "${1:-}" = "--" ] && shift
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--headless --seconds 60)
node_js="${CLAW_NODE_JS:-build-web/node/clawcrane.js}"
desktop="${CLAW_DESKTOP:-build/clawcrane}"
[ -f "$node_js" ] || { echo "cpu-ratio.sh: $node_js is missing (./scripts/web.sh builds it)" >&2; exit 1; }
[ -x "$desktop" ] || { echo "cpu-ratio.sh: $desktop is missing (./scripts/build.sh builds it)" >&2; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Prints the CPU seconds (user+system) of one run with a fresh data folder;
# a run that fails stops the measurement with its output.
cpu() {
  local data="$tmp/data.$RANDOM$RANDOM"
  mkdir "$data"
  if ! /usr/bin/time -f '%U %S' -o "$tmp/time" "$@" --data-dir "$data" >"$tmp/out" 2>&1; then
    echo "cpu-ratio.sh: '$*' failed:" >&2; tail -20 "$tmp/out" >&2; exit 1
  fi
  rm -rf "$data"
  awk '{ printf "%.3f\n", $1 + $2 }' "$tmp/time"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$tmp/node"; : >"$tmp/desktop"; : >"$tmp/ratio"
for i in $(seq "$pairs"); do
  n="$(cpu node "$node_js" "${args[@]}")"
  d="$(cpu "$desktop" "${args[@]}")"
  r="$(awk -v n="$n" -v d="$d" 'BEGIN { printf "%.2f", (d > 0 ? n / d : 0) }')"
  echo "pair $i: node $n s, desktop $d s, ratio ${r}x"
  echo "$n" >>"$tmp/node"; echo "$d" >>"$tmp/desktop"; echo "$r" >>"$tmp/ratio"
done
echo "args: ${args[*]}"
echo "median of $pairs pairs: node $(median <"$tmp/node") s, desktop $(median <"$tmp/desktop") s CPU (user+sys), ratio $(median <"$tmp/ratio")x (median of the pairs' ratios)"
