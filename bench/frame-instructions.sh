#!/usr/bin/env bash
# Instructions of our own code per drawn frame: the shipped level once every
# toy of its pit sleeps, drawn offscreen at 720x1280 under a virtual X server
# (benchmark BM_FrameSettledLevel: 60 frames after 30 warm-up frames, counted
# by callgrind). Everything but the GL driver counts: the game, the C and C++
# runtimes, Bullet. The driver is left out: mesa's objects, the rasteriser's
# generated code, libGL and its dispatch, X and xcb, epoxy; so are the C
# library calls the driver makes itself (its copies and allocations).
#   bench/frame-instructions.sh [--objects]     (after ./scripts/build.sh)
# --objects also prints the count of each library. CLAW_CALLGRIND_OUT=FILE
# keeps the profile there, for callgrind_annotate --inclusive=yes FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
log="$(mktemp)"
if [ -n "${CLAW_CALLGRIND_OUT:-}" ]; then
  out="$CLAW_CALLGRIND_OUT"
  trap 'rm -f "$log"' EXIT
else
  out="$(mktemp)"
  trap 'rm -f "$out" "$log"' EXIT
fi
xvfb-run -a valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no \
  --toggle-collect='*DrawnFrame*' --compress-strings=no --compress-pos=no \
  ./build/clawcrane_bench --benchmark_filter='^BM_FrameSettledLevel/' >"$log" 2>&1 || {
  cat "$log" >&2
  exit 1
}
frames="$(sed -n 's/^BM_FrameSettledLevel[^ ]* .* \([0-9][0-9]*\) draw_calls.*/\1/p' "$log")"
draws="$(sed -n 's/^BM_FrameSettledLevel.*draw_calls=\([0-9.k]*\).*/\1/p' "$log")"
if [ -z "$frames" ]; then
  cat "$log" >&2
  echo "frame-instructions: the benchmark did not run" >&2
  exit 1
fi
python3 - "$out" "$frames" "$draws" "${1:-}" <<'PY'
import collections, re, sys
path, frames, draws, flag = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
driver = re.compile(r'^\?\?\?$|/dri/|libGL|libEGL|libglapi|libgallium|libLLVM|libdrm|libX|libxcb|libxshmfence|'
                    r'libepoxy|libexpat|libzstd|libelf|libsensors|libgbm|libwayland')
own = collections.Counter()
from_driver = 0  # what the driver's own calls into other objects cost
ob = cob = None
call = False
for line in open(path):
    c = line[:1]
    if c.isdigit() or c in '+-*':
        fields = line.split()
        if call:
            call = False
            if driver.search(ob) and not driver.search(cob): from_driver += int(fields[1])
            cob = ob
        elif len(fields) > 1:
            own[ob] += int(fields[1])
    elif line.startswith('ob='):
        ob = cob = line[3:].strip()
    elif line.startswith('cob='):
        cob = line[4:].strip()
    elif line.startswith('calls='):
        call = True
ours = sum(v for k, v in own.items() if not driver.search(k)) - from_driver
gl = sum(v for k, v in own.items() if driver.search(k)) + from_driver
print(f"drawn frame, settled shipped level: {ours // frames} instructions of our code a frame "
      f"(the GL driver's {gl // frames} left out; {frames} frames, {draws} draw calls a frame)")
if flag == '--objects':
    for k, v in own.most_common():
        if not driver.search(k): print(f"  {v // frames:>10}  {k.rsplit('/', 1)[-1]}")
    print(f"  {-from_driver // frames:>10}  (calls the driver makes into these)")
PY
