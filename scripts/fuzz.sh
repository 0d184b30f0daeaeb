#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the fuzz preset, clang) and runs each one on
# a corpus seeded from the shipped files and tests/fuzz/seeds. Arguments go to
# every harness: -runs=N for a fixed count, -max_total_time=S for a time.
#   ./scripts/fuzz.sh -runs=20000
#   ./scripts/fuzz.sh -max_total_time=300 FuzzContent     (one harness)
# A crash leaves its input in build-fuzz/crashes/; make it a case in the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
args=()
only=()
for a in "$@"; do
  if [[ "$a" == -* ]]; then args+=("$a"); else only+=("$a"); fi
done
[ ${#args[@]} -gt 0 ] || args=(-runs=20000)
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}"

out=build-fuzz
seed() {  # seed NAME FILES...: copies files into the harness's corpus (kept between runs)
  local dir="$out/corpus/$1"; shift
  mkdir -p "$dir"
  for f in "$@"; do cp "$f" "$dir/seed-$(basename "$f" | tr ' ' '_')"; done
}
mapfile -d '' shipped_json < <(find assets -name '*.json' -print0)
seed FuzzContent "${shipped_json[@]}"
seed FuzzJsonText "${shipped_json[@]}" tests/fuzz/seeds/save/* tests/fuzz/seeds/store/*
seed FuzzSaveDocument tests/fuzz/seeds/save/*
seed FuzzStoreFile tests/fuzz/seeds/store/*
mkdir -p "$out/corpus/FuzzLevelTable"
# The table harness reads the header lines and the level count from its first two bytes.
{ printf '\001\012'; cat assets/Resources/Levels/LevelTable.csv; } > "$out/corpus/FuzzLevelTable/seed-LevelTable"

declare -A dict=([FuzzContent]=json [FuzzJsonText]=json [FuzzSaveDocument]=json [FuzzStoreFile]=json [FuzzLevelTable]=csv)
mkdir -p "$out/crashes"
status=0
for name in FuzzJsonText FuzzSaveDocument FuzzStoreFile FuzzLevelTable FuzzContent; do
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  echo "== $name ${args[*]}"
  if ! "$out/$name" "${args[@]}" -dict="tests/fuzz/${dict[$name]}.dict" -max_len=16384 -timeout=10 \
      -artifact_prefix="$out/crashes/$name-" -print_final_stats=1 "$out/corpus/$name"; then
    echo "$name found a fault: see $out/crashes/" >&2
    status=1
  fi
done
exit $status
