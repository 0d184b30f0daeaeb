#!/usr/bin/env python3
"""Writes the level table, assets/Resources/Levels/LevelTable.csv:
python3 scripts/make-levels.py

The CSV is what the game reads and what ships; this script is how its
hundred levels were laid out, kept so the ramp can be retuned as a whole.
Edit the knobs below, run it, play the bot over the bands (see README), and
commit the CSV with the change.

The ramp: the goal toys grow from 3 to 6, the moves a goal toy is given fall,
harder kinds (heavy, round, big, small) come in one by one and take more of
the pit, easy filler toys thin out, and every tenth level (and the level
after a new pit) is a breather with room to spare. Every toy through the
chute counts towards the goal, so filler toys are chances too: fewer of
them, and harder ones, make a level harder.
"""
import math
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Levels", "LevelTable.csv")
LEVELS = 100

# Kinds by how hard the claw finds them.
EASY = ["Duck", "Bear", "Bunny", "Frog", "Cat", "Penguin", "Octopus", "Dino"]
# New kinds and the level (1-based) where each first appears, as a goal.
NEW_KINDS = [
    ("Mouse", 12),        # small: hides among the balls
    ("Puffer", 18),       # round: rolls away
    ("Whale", 24),        # big: fills the claw
    ("Ladybug", 31),      # small and round
    ("Caterpillar", 38),  # long and round: rolls along its length
    ("Turtle", 46),       # heavy and flat
    ("Elephant", 55),     # heavy and big
    ("Robot", 64),        # heavy and slippery
]
# How often the autoplay bot's catch brings a toy of the kind in (16 kinds, six
# toys of one kind a level, six seeds each, in CandyPit). The moves of a level
# are worked out from these, so that the bot wins about the share of its
# attempts that `win_target` asks; the measured table in the README (or the
# lead's notes) says how close that came.
CATCH = {"Duck": 0.53, "Bear": 0.59, "Bunny": 0.48, "Frog": 0.38, "Cat": 0.48, "Penguin": 0.42, "Octopus": 0.41,
         "Dino": 0.41, "Mouse": 0.21, "Puffer": 0.42, "Whale": 0.53, "Ladybug": 0.26, "Caterpillar": 0.25,
         "Turtle": 0.25, "Elephant": 0.32, "Robot": 0.25}
# How each pit changes that (measured the same way, over the whole table):
# small light balls let the claw reach toys, big or rough ones hold them back.
PIT_CATCH = {"CandyPit": 1.05, "OceanPit": 1.2, "JunglePit": 0.88, "SnowPit": 1.1, "DesertPit": 0.92,
             "SpacePit": 1.07}
# The pits in the order the player meets them, and the first level of each.
PIT_STARTS = [("CandyPit", 1), ("OceanPit", 9), ("JunglePit", 17), ("SnowPit", 27), ("DesertPit", 37),
              ("SpacePit", 47)]
PIT_BLOCK = 4  # from level 57 on the pits take turns, this many levels each
# Moves added to (or taken from) what the catch model gives, where the bot's
# measured wins strayed from the ramp: the model reads each level alone and
# misses how a pit's first levels and a run of new kinds play together.
# The first Ocean block of the pits' turns (57 to 59) plays far harder than
# its small light balls promise.
MOVE_CORRECTION = {**{level: 1 for level in range(12, 18)}, 57: 2, 58: 3, 59: 2,
                   **{level: -1 for level in range(61, 69)}}


def pit_of(level):
    if level < 57:
        return [p for p, start in PIT_STARTS if start <= level][-1]
    order = ["OceanPit", "DesertPit", "JunglePit", "SpacePit", "CandyPit", "SnowPit"]
    return order[((level - 57) // PIT_BLOCK) % len(order)]


def is_breather(level):
    return level % 10 == 0 or any(start == level - 1 for _, start in PIT_STARTS[1:])


def goals_of(level):
    # 3 goal toys at first, 6 by the end.
    return 3 + round(3 * (level - 1) / (LEVELS - 1))


def win_target(level):
    """The share of attempts the bot should win: 95% over the first ten
    levels, falling evenly to 55% over the last ten; breathers get more."""
    band = (level - 1) // 10
    target = 0.95 - 0.4 * band / 9
    if is_breather(level):
        target = min(0.97, target + 0.12)
    return target


def win_chance(moves, goals, p):
    """At least `goals` toys in from `moves` catches that each bring one in with chance p."""
    miss = 0.0
    for k in range(goals):
        miss += math.comb(moves, k) * p ** k * (1 - p) ** (moves - k)
    return 1 - miss


def moves_of(level, goals, entries):
    count = sum(n for _, n, _ in entries)
    p = PIT_CATCH[pit_of(level)] * sum(CATCH[k] * n for k, n, _ in entries) / count
    moves = goals
    while win_chance(moves, goals, p) < win_target(level):
        moves += 1
    return moves


def main():
    rnd = random.Random(24)
    rows = []
    for level in range(1, LEVELS + 1):
        known_new = [k for k, first in NEW_KINDS if first <= level]
        fresh = [k for k, first in NEW_KINDS if first == level]
        goals = goals_of(level)
        # The share of goal toys that are of the harder kinds grows along the path.
        hard_share = 0.0 if not known_new else min(0.75, 0.2 + 0.6 * (level - 12) / (LEVELS - 12))
        if is_breather(level):
            hard_share *= 0.5
        hard_goals = max(1 if fresh else 0, round(goals * hard_share))
        easy_goals = goals - hard_goals
        entries = []
        # Goal kinds: the new kind first (so its card leads), then hard ones, then easy ones.
        hard_pool = fresh + [k for k in rnd.sample(known_new, len(known_new)) if k not in fresh]
        if hard_goals:
            kinds = hard_pool[:2] if hard_goals > 1 and len(hard_pool) > 1 else hard_pool[:1]
            split = [hard_goals - hard_goals // 2, hard_goals // 2] if len(kinds) == 2 else [hard_goals]
            entries += [(k, n, True) for k, n in zip(kinds, split) if n > 0]
        easy = rnd.sample(EASY, 3)
        if easy_goals:
            # At most three goal kinds: the cards' row has room for three.
            room = 3 - len(entries)
            kinds = easy[:2] if easy_goals > 2 and room >= 2 else easy[:1]
            split = [easy_goals - easy_goals // 2, easy_goals // 2] if len(kinds) == 2 else [easy_goals]
            entries += [(k, n, True) for k, n in zip(kinds, split) if n > 0]
        # Filler toys: plenty of easy ones at first, a few hard ones later.
        fillers = max(1, round(4 - 3 * (level - 1) / (LEVELS - 1))) + (1 if is_breather(level) else 0)
        filler_kind = easy[2] if level < 30 or is_breather(level) or not known_new else rnd.choice(known_new)
        used = {k for k, _, _ in entries}
        if filler_kind in used:
            filler_kind = next(k for k in EASY if k not in used)
        entries.append((filler_kind, fillers, False))
        moves = max(goals + 1, moves_of(level, goals, entries) + MOVE_CORRECTION.get(level, 0))
        cells = [str(level), str(moves), pit_of(level)]
        for k, n, g in entries:
            cells += [k, str(n), "TRUE" if g else "FALSE"]
        if level == 1:
            # The tutorial's level (laid out like the rest, so the levels after
            # it draw the same): one goal kind and one other, with room to learn.
            cells = ["1", "8", pit_of(1), "Duck", "2", "TRUE", "Bear", "3", "FALSE"]
        rows.append(cells)
    width = max(len(c) for c in rows)
    header = ["level", "moves", "pit"] + ["toy", "count", "goal"] * ((width - 3) // 3)
    lines = [",".join(header)] + [",".join(c + [""] * (width - len(c))) for c in rows]
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", LEVELS, "levels to", os.path.relpath(OUT))


if __name__ == "__main__":
    main()
