#!/usr/bin/env python3
"""Plays the bot over the level table's bands and prints the ramp.

    python3 scripts/ramp.py [--seeds 20] [--jobs 8] [--bands 1,11,...] [--boosts] [--out DIR]

For every band start B (1, 11, ..., 91) and seed S it runs
    build/clawcrane --headless --autoplay --level B --levels 20 --seed S --no-boosts --date none
in a fresh data folder, keeps each run's lines in DIR (a temporary folder by
default), and counts the level ends that fall inside the band (B to B+9).
--boosts lets the bot buy continues and golden claws as a player with a
wallet would; without it every level is played on its own moves.

The table: attempts, the share won, the share of catches that held a toy
(catches held over moves used), stars per win, and the band's weakest level.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LINE = re.compile(r"^level (\d+): (won|lost), (\d+) of (\d+) moves used, (\d+) catches held, (\d+) stars")


def run(binary, out, band, seed, boosts):
    path = os.path.join(out, f"b{band:03d}-s{seed:02d}.txt")
    if os.path.exists(path) and os.path.getsize(path) > 0:
        return path  # kept from an earlier run into the same folder
    args = [binary, "--headless", "--autoplay", "--level", str(band), "--levels", "20", "--seed", str(seed),
            "--date", "none"]
    if not boosts:
        args.append("--no-boosts")
    with tempfile.TemporaryDirectory() as data:
        done = subprocess.run(args + ["--data-dir", data], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"ramp: {' '.join(args)} exited with {done.returncode}:\n{done.stderr}")
    with open(path + ".part", "w") as f:
        f.write(done.stdout)
    os.replace(path + ".part", path)
    return path


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--bands", default=",".join(str(b) for b in range(1, 100, 10)))
    ap.add_argument("--boosts", action="store_true")
    ap.add_argument("--out")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "clawcrane"))
    a = ap.parse_args()
    out = a.out or tempfile.mkdtemp(prefix="clawcrane-ramp-")
    os.makedirs(out, exist_ok=True)
    bands = [int(b) for b in a.bands.split(",")]
    jobs = [(b, s) for b in bands for s in range(1, a.seeds + 1)]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        paths = {job: pool.submit(run, a.binary, out, job[0], job[1], a.boosts) for job in jobs}
        paths = {job: f.result() for job, f in paths.items()}

    # Every level end of a band's runs that falls inside the band: (level, won, used, held, stars).
    ends = {band: [] for band in bands}
    for (band, seed), path in paths.items():
        with open(path) as f:
            for line in f:
                m = LINE.match(line)
                if m and band <= int(m.group(1)) < band + 10:
                    won = m.group(2) == "won"
                    ends[band].append((int(m.group(1)), won, int(m.group(3)), int(m.group(5)),
                                       int(m.group(6)) if won else 0))

    print(f"runs in {out}; {a.seeds} seeds a band, {'with' if a.boosts else 'without'} boosts")
    print("| Levels | Attempts | Won | Catch success | Stars per win | Lowest level |")
    print("|---|---|---|---|---|---|")
    previous = None
    for band in bands:
        rows = ends[band]
        if not rows:
            print(f"| {band}-{band + 9} | 0 | | | | |")
            continue
        wins = sum(r[1] for r in rows)
        share = 100.0 * wins / len(rows)
        per_level = {lv: [r[1] for r in rows if r[0] == lv] for lv in {r[0] for r in rows}}
        low = min(per_level, key=lambda lv: sum(per_level[lv]) / len(per_level[lv]))
        low_share = 100.0 * sum(per_level[low]) / len(per_level[low])
        note = ""
        if previous is not None and share > previous + 5:
            note = f" (easier than the band before by {share - previous:.1f})"
        held = 100.0 * sum(r[3] for r in rows) / max(sum(r[2] for r in rows), 1)
        stars = sum(r[4] for r in rows) / max(wins, 1)
        print(f"| {band}-{band + 9} | {len(rows)} | {share:.1f}%{note} | {held:.1f}% | {stars:.2f} | "
              f"L{low} {low_share:.0f}% |")
        previous = share
    print()
    print("per level (won/attempts):")
    for band in bands:
        cells = []
        for level in range(band, band + 10):
            results = [r[1] for r in ends[band] if r[0] == level]
            cells.append(f"L{level} {sum(results)}/{len(results)}")
        print("  " + ", ".join(cells))


if __name__ == "__main__":
    main()
