#!/usr/bin/env python3
"""Every tree's graph6 line, as the export tool writes them, read back by
networkx's own graph6 reader and compared with the edges of the tree's row
in the catalogue, in index order; vertex k of a tree is vertex k - 1 of its
graph. Then one shape's lines against that shape's rows.

usage: check_graph6.py TOOL WORK_DIR
"""
import csv
import multiprocessing
import os
import subprocess
import sys

import networkx

tool, work = sys.argv[1:3]
os.makedirs(work, exist_ok=True)
failures = []


def edge_set(pairs):
    """Edges as a sorted tuple of (smaller, larger) vertex pairs."""
    return tuple(sorted((min(a, b), max(a, b)) for a, b in pairs))


def row_edges(texts):
    return [edge_set(tuple(int(v) - 1 for v in e.split('-')) for e in text.split()) for text in texts]


def in_stretches(function, items):
    """function over items, in stretches side by side for eight vertices' many."""
    parts = 8 if len(items) > 20000 else 1
    stretches = [items[len(items) * k // parts:len(items) * (k + 1) // parts] for k in range(parts)]
    with multiprocessing.Pool(parts) as pool:
        return [x for part in pool.map(function, stretches) for x in part]


def catalogue_edges(n, *choice):
    out = subprocess.run([tool, '--vertices', str(n), '--catalogue', '-', *choice], check=True,
                         stdout=subprocess.PIPE, text=True).stdout
    return in_stretches(row_edges, [row['edges'] for row in csv.DictReader(out.splitlines())])


def read_lines(lines):
    """Each graph6 line as networkx reads it: its vertex count and edges."""
    out = []
    for line in lines:
        g = networkx.from_graph6_bytes(line)
        out.append((g.number_of_nodes(), edge_set(g.edges())))
    return out


def graph6_edges(n, *choice):
    path = os.path.join(work, 'trees-%d.g6' % n)
    subprocess.run([tool, '--vertices', str(n), '--graph6', path, *choice], check=True)
    with open(path, 'rb') as f:
        lines = f.read().split(b'\n')
    if lines and lines[-1] == b'':
        lines.pop()
    read = in_stretches(read_lines, lines)
    for vertices, _ in read:
        if vertices != n:
            failures.append('%d vertices: a graph of %d' % (n, vertices))
            break
    return [edges for _, edges in read]


for n in range(2, 9):
    want, got = catalogue_edges(n), graph6_edges(n)
    if len(got) != n ** (n - 2) or got != want:
        first = next((k for k in range(min(len(got), len(want))) if got[k] != want[k]), min(len(got), len(want)))
        failures.append('%d vertices: %d lines, %d rows, first difference at index %d' % (n, len(got), len(want), first))
    else:
        print('%d vertices: %d graph6 lines, each the catalogue row\'s edges' % (n, len(got)))

choice = ('--shape', 'spider 3-2-1')
if graph6_edges(7, *choice) != catalogue_edges(7, *choice):
    failures.append('seven vertices, --shape spider 3-2-1: lines and rows differ')

for line in failures:
    print('FAIL  ' + line)
sys.exit(1 if failures else 0)
