#!/usr/bin/env python3
"""Every tree's graph6 line, as the export tool writes them, read back by
networkx's own graph6 reader and compared with the edges of the tree's row
in the catalogue, in index order; vertex k of a tree is vertex k - 1 of its
graph. Then one shape's lines against that shape's rows.

usage: check_graph6.py TOOL WORK_DIR
"""
import csv
import os
import subprocess
import sys

import networkx

tool, work = sys.argv[1:3]
os.makedirs(work, exist_ok=True)
failures = []


def catalogue_edges(n, *choice):
    out = subprocess.run([tool, '--vertices', str(n), '--catalogue', '-', *choice], check=True,
                         stdout=subprocess.PIPE, text=True).stdout
    rows = list(csv.DictReader(out.splitlines()))
    return [frozenset(frozenset(int(v) - 1 for v in e.split('-')) for e in row['edges'].split())
            for row in rows]


def graph6_edges(n, *choice):
    path = os.path.join(work, 'trees-%d.g6' % n)
    subprocess.run([tool, '--vertices', str(n), '--graph6', path, *choice], check=True)
    graphs = []
    with open(path, 'rb') as f:
        for line in f:
            g = networkx.from_graph6_bytes(line.rstrip(b'\n'))
            if g.number_of_nodes() != n:
                failures.append('%d vertices: a graph of %d' % (n, g.number_of_nodes()))
            graphs.append(frozenset(frozenset(e) for e in g.edges()))
    return graphs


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
