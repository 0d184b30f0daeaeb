#!/usr/bin/env python3
"""Kills the game at random moments of autoplay, many times over one data
folder, and checks after each kill that the store and the save document
under "Data" still parse, that nothing was set aside as damaged, and that
progress never goes backwards (the level only moves on, or wraps to the
first after the last).

    tests/fuzz/kill_test.py build/clawcrane 300 [levels] [seed] [assets folder] [longest run, s]

levels defaults to the level lines of the level table.
"""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time


def read_progress(store_path):
    """(level, analytics level count) from the store, or raises on damage."""
    if not os.path.exists(store_path):
        return None
    with open(store_path, "rb") as f:
        store = json.loads(f.read().decode("utf-8"))
    if not isinstance(store, dict):
        raise ValueError("the store is not an object")
    data = store.get("Data")
    if data is None:
        return None
    doc = json.loads(data)
    level = doc["Game"]["Level"]["Value"]
    if not isinstance(level, int):
        raise ValueError("Game.Level.Value is not a whole number")
    return level, store.get("AH_GA_Level", 0)


def table_rows(assets):
    """The level lines of the shipped level table (or the one in `assets`)."""
    folder = assets or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    with open(os.path.join(folder, "Resources", "Levels", "LevelTable.csv"), encoding="utf-8") as f:
        return sum(1 for line in f if line[:1].isdigit())


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else "build/clawcrane"
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 16)
    assets = ["--assets", sys.argv[5]] if len(sys.argv) > 5 and sys.argv[5] else []
    # The level the game wraps after: the level table's last row, unless given.
    levels = int(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[3] else table_rows(
        sys.argv[5] if len(sys.argv) > 5 and sys.argv[5] else None)
    longest = float(sys.argv[6]) if len(sys.argv) > 6 else 2.5
    data = tempfile.mkdtemp(prefix="clawcrane-kill-")
    store = os.path.join(data, "prefs.json")
    last = None
    changes = 0
    wraps = 0
    for i in range(kills):
        proc = subprocess.Popen([game, "--headless", "--autoplay", "--data-dir", data, "--seed", str(i)] + assets,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.05, longest))
        if proc.poll() is not None:
            print(f"kill {i}: the game ended by itself with status {proc.returncode}")
            return 1
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        try:
            now = read_progress(store)
        except (ValueError, KeyError, TypeError, UnicodeDecodeError) as e:
            print(f"kill {i}: the store or its document does not parse: {e}")
            return 1
        aside = [n for n in os.listdir(data) if n.endswith(".corrupt")]
        if aside:
            print(f"kill {i}: something was set aside as damaged: {aside}")
            return 1
        if last is not None and now is None:
            print(f"kill {i}: the stored progress is gone")
            return 1
        if last is not None and now != last:
            changes += 1
            (level, count), (old_level, old_count) = now, last
            if count < old_count:
                print(f"kill {i}: the analytics level count went back from {old_count} to {count}")
                return 1
            if level < old_level:
                if not (old_level == levels - 1 and level == 0):
                    print(f"kill {i}: the level went back from {old_level} to {level}")
                    return 1
                wraps += 1
        last = now
        if (i + 1) % 50 == 0:
            print(f"{i + 1} kills so far, the stored progress changed {changes} times, now at {last}", flush=True)
    print(f"{kills} kills, no torn or lost store; the stored progress changed {changes} times "
          f"(level wrapped {wraps} times), ending at {last}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
