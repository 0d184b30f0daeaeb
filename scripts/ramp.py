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

    print(f"runs in {out}; {a.seeds} seeds a band, {'with' if a.boosts else 'without'} boosts")
    print("| Levels | Attempts | Won | Catch success | Stars per win | Lowest level |")
    print("|---|---|---|---|---|---|")
    previous = None
    for band in bands:
        per_level = {}
        used = held = stars = wins = tries = 0
        for seed in range(1, a.seeds + 1):
            with open(paths[(band, seed)]) as f:
                for line in f:
                    m = LINE.match(line)
                    if not m:
                        continue
                    level = int(m.group(1))
                    if not band <= level < band + 10:
                        continue
                    won = m.group(2) == "won"
                    tries += 1
                    wins += won
                    used += int(m.group(3))
                    held += int(m.group(5))
                    stars += int(m.group(6)) if won else 0
                    w, t = per_level.get(level, (0, 0))
                    per_level[level] = (w + won, t + 1)
        if not tries:
            print(f"| {band}-{band + 9} | 0 | | | | |")
            continue
        share = 100.0 * wins / tries
        low = min(per_level, key=lambda lv: per_level[lv][0] / per_level[lv][1])
        low_share = 100.0 * per_level[low][0] / per_level[low][1]
        note = ""
        if previous is not None and share > previous + 5:
            note = f" (easier than the band before by {share - previous:.1f})"
        print(f"| {band}-{band + 9} | {tries} | {share:.1f}%{note} | {100.0 * held / max(used, 1):.1f}% | "
              f"{stars / max(wins, 1):.2f} | L{low} {low_share:.0f}% |")
        previous = share
    print()
    print("per level (won/attempts):")
    for band in bands:
        cells = []
        for level in range(band, band + 10):
            w = t = 0
            for seed in range(1, a.seeds + 1):
                with open(paths[(band, seed)]) as f:
                    for line in f:
                        m = LINE.match(line)
                        if m and int(m.group(1)) == level:
                            t += 1
                            w += m.group(2) == "won"
            cells.append(f"L{level} {w}/{t}")
        print("  " + ", ".join(cells))


if __name__ == "__main__":
    main()
