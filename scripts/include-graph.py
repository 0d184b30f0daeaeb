#!/usr/bin/env python3
"""Draws the include graph of game/ between its subsystems and reports circles.

A subsystem is a folder directly under game/ (game/ui/Quillon counts as part of
game/ui). An edge A -> B means some file in A includes a header of B, and the
count beside it is how many #include lines make it. With --check the script
exits with 1 when the graph has a circle, so a new one fails the test suite.

    scripts/include-graph.py            # the edges, the ladder and any circles
    scripts/include-graph.py --dot      # the graph in Graphviz dot form
    scripts/include-graph.py --check    # quiet unless there is a circle
"""
import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^/"]+)/')


def subsystem_of(path, game_dir):
    rel = os.path.relpath(path, game_dir)
    parts = rel.split(os.sep)
    return parts[0] if len(parts) > 1 else None


def read_edges(game_dir):
    """{(from, to): [file:line, ...]} for includes that cross subsystems."""
    edges = defaultdict(list)
    nodes = set()
    for root, _, files in os.walk(game_dir):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            src = subsystem_of(path, game_dir)
            if src is None:
                continue
            nodes.add(src)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or m.group(1) == src:
                        continue
                    nodes.add(m.group(1))
                    where = os.path.relpath(path, os.path.dirname(game_dir))
                    edges[(src, m.group(1))].append(f"{where}:{number}")
    return nodes, edges


def strongly_connected(nodes, edges):
    """Tarjan's algorithm: the groups of subsystems that reach each other."""
    out = defaultdict(set)
    for a, b in edges:
        out[a].add(b)
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(out[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return groups


def ladder(nodes, edges):
    """Rungs from the bottom: each subsystem sits one above the highest it includes."""
    out = defaultdict(set)
    for a, b in edges:
        out[a].add(b)
    rung = {}

    def height(v, seen=()):
        if v in rung:
            return rung[v]
        if v in seen:
            return 0  # a circle; reported separately
        rung[v] = h = 1 + max((height(w, seen + (v,)) for w in out[v]), default=-1)
        return h

    for v in nodes:
        height(v)
    rungs = defaultdict(list)
    for v, h in rung.items():
        rungs[h].append(v)
    return [sorted(rungs[h]) for h in sorted(rungs)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "game"),
                        help="the game folder (default: the repository's game/)")
    parser.add_argument("--dot", action="store_true", help="print the graph in dot form")
    parser.add_argument("--check", action="store_true", help="print only circles; exit 1 if any")
    args = parser.parse_args()
    game_dir = os.path.normpath(args.game)
    nodes, edges = read_edges(game_dir)
    circles = strongly_connected(nodes, edges)

    if args.dot:
        print("digraph game {")
        for (a, b), where in sorted(edges.items()):
            print(f'  "{a}" -> "{b}" [label="{len(where)}"];')
        print("}")
    elif not args.check:
        print("includes between subsystems of game/ (count of #include lines):")
        for (a, b), where in sorted(edges.items()):
            print(f"  {a} -> {b}  ({len(where)})")
        if not circles:
            print("ladder, bottom first:")
            for h, rung in enumerate(ladder(nodes, edges)):
                print(f"  {h}: {' '.join(rung)}")

    for group in circles:
        print(f"circle: {' <-> '.join(group)}", file=sys.stderr)
        for (a, b), where in sorted(edges.items()):
            if a in group and b in group:
                print(f"  {a} -> {b}: {', '.join(where)}", file=sys.stderr)
    if not circles and not args.check and not args.dot:
        print("no circles")
    return 1 if circles else 0


if __name__ == "__main__":
    sys.exit(main())
