#!/usr/bin/env python3
"""Start-up CPU and download size of the web build, against their targets.

  python3 bench/web/start-and-size.py [ROUNDS]   (after ./scripts/web.sh and ./scripts/build.sh)

- start-up: user+system CPU of `node build-web/node/clawcrane.js --headless
  --frames 0` against `node -e 0`, and of the desktop `build/clawcrane
  --headless --frames 0`, run in alternating rounds (ROUNDS, default 7) on a
  fresh data folder each; the medians, and the node build's against at most
  3x `node -e 0`;
- size: every file of build-web/site (what the page and its offline cache
  fetch), raw and `gzip -9 -n`, against at most 1.30 MB (1,300,000 bytes) in all.
Exits 1 when a target is missed.
"""
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SITE = os.path.join(REPO, "build-web", "site")
NODE_GAME = os.path.join(REPO, "build-web", "node", "clawcrane.js")
DESKTOP = os.path.join(REPO, "build", "clawcrane")
SIZE_TARGET = 1_300_000
START_TARGET = 3.0


def cpu_of(cmd):
    """User+system seconds of one run of cmd (and anything it starts)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def game_cmd(program):
    data = tempfile.mkdtemp(prefix="claw-start-")
    return program + ["--headless", "--frames", "0", "--data-dir", data, "--date", "none"], data


def start_up(rounds):
    runs = {"node -e 0": [], "node build": [], "desktop": []}
    for _ in range(rounds):
        runs["node -e 0"].append(cpu_of(["node", "-e", "0"]))
        for name, program in (("node build", ["node", NODE_GAME]), ("desktop", [DESKTOP])):
            cmd, data = game_cmd(program)
            try:
                runs[name].append(cpu_of(cmd))
            finally:
                shutil.rmtree(data, ignore_errors=True)
    med = {k: statistics.median(v) for k, v in runs.items()}
    for k, v in runs.items():
        print(f"start-up {k:11s} median {med[k] * 1000:6.0f} ms CPU  (runs: {' '.join(f'{x * 1000:.0f}' for x in v)})")
    ratio = med["node build"] / med["node -e 0"]
    print(f"start-up node build / node -e 0: {ratio:.2f}x (target at most {START_TARGET:.1f}x)")
    return ratio <= START_TARGET


def size():
    total_raw = total_gz = 0
    for root, _, files in os.walk(SITE):
        for f in sorted(files):
            path = os.path.join(root, f)
            raw = os.path.getsize(path)
            gz = len(subprocess.run(["gzip", "-9", "-n", "-c", path], stdout=subprocess.PIPE, check=True).stdout)
            total_raw += raw
            total_gz += gz
            print(f"site {os.path.relpath(path, SITE):28s} {raw:9d} B raw {gz:9d} B gzip -9")
    print(f"site in all: {total_raw} B raw, {total_gz} B gzip -9 (target at most {SIZE_TARGET} B)")
    return total_gz <= SIZE_TARGET


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    for need in (NODE_GAME, DESKTOP, os.path.join(SITE, "site.json")):
        if not os.path.exists(need):
            sys.exit(f"start-and-size: {os.path.relpath(need, REPO)} is missing: run ./scripts/web.sh and ./scripts/build.sh")
    ok = start_up(rounds)
    ok = size() and ok
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
