#!/usr/bin/env python3
"""Decodes all 1296 trees once more, in plain Python and by other means than
the program, and compares the export tool's catalogue with it column by
column.

    compare_catalogue.py EXPORT_TOOL OUT_DIR

Runs EXPORT_TOOL --catalogue trees.csv in OUT_DIR with no display, and leaves
OUT_DIR/trees.csv and OUT_DIR/reference.csv there for a look.
"""

import csv
import io
import os
import subprocess
import sys
from collections import Counter

COLUMNS = ['index', 'pruefer', 'edges', 'leaves', 'colour', 'degrees', 'shape',
           'page', 'row', 'column', 'x', 'y']
COLOUR = {2: 'violet', 3: 'red', 4: 'cyan', 5: 'green'}
SHOWN = 10          # differing cells listed


def pruefer(index):
    """The index written in base 6 with four digits, each raised by one."""
    digits = ''
    while index:
        digits = str(index % 6) + digits
        index //= 6
    return [int(d) + 1 for d in digits.rjust(4, '0')]


def decode(seq):
    """The smallest vertex neither removed nor still to come in the sequence
    is joined to the next number; the last two vertices are joined last."""
    removed = set()
    edges = []
    for k, number in enumerate(seq):
        leaf = min(v for v in range(1, 7) if v not in removed and v not in seq[k:])
        edges.append((leaf, number))
        removed.add(leaf)
    last = sorted(v for v in range(1, 7) if v not in removed)
    edges.append((last[0], last[1]))
    return edges


def shape(edges):
    """Named from the sorted degrees and, for one vertex of degree 3, how far
    its farthest vertex is."""
    near = {v: set() for v in range(1, 7)}
    for a, b in edges:
        near[a].add(b)
        near[b].add(a)
    degrees = sorted((len(near[v]) for v in near), reverse=True)
    if degrees[0] == 2:
        return 'path'
    if degrees[0] == 5:
        return 'star'
    if degrees[0] == 4:
        return 'spider 2-1-1-1'
    if degrees[1] == 3:
        return 'double star'
    centre = next(v for v in near if len(near[v]) == 3)
    distance = {centre: 0}
    queue = [centre]
    for v in queue:
        for w in near[v]:
            if w not in distance:
                distance[w] = distance[v] + 1
                queue.append(w)
    return 'spider 3-1-1' if max(distance.values()) == 3 else 'spider 2-2-1'


def reference_rows():
    """Places the figures with the window's cursor walk: along a row, down
    at its end, a new page once the cursor leaves the last row."""
    rows = []
    page, x, y = 1, 25, 25
    for index in range(1296):
        seq = pruefer(index)
        edges = decode(seq)
        degree = [sum(v in e for e in edges) for v in range(1, 7)]
        leaves = degree.count(1)
        rows.append([str(index), ' '.join(map(str, seq)),
                     ' '.join('%d-%d' % e for e in edges), str(leaves), COLOUR[leaves],
                     ' '.join(map(str, degree)), shape(edges), str(page),
                     str((y - 25) // 50 + 1), str((x - 25) // 50 + 1), str(x), str(y)])
        x += 50
        if x > 750:
            x, y = 25, y + 50
        if y > 550:
            page, x, y = page + 1, 25, 25
    return rows


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    tool, out_dir = argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, 'trees.csv')
    if os.path.exists(path):
        os.remove(path)
    env = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'SDL_VIDEODRIVER')}
    run = subprocess.run([tool, '--catalogue', 'trees.csv'], cwd=out_dir, env=env)
    if run.returncode != 0:
        print('%s exited with %d' % (tool, run.returncode))
        return 1

    expected = io.StringIO()
    writer = csv.writer(expected, lineterminator='\n')
    writer.writerow(COLUMNS)
    writer.writerows(reference_rows())
    with open(os.path.join(out_dir, 'reference.csv'), 'w', newline='') as f:
        f.write(expected.getvalue())

    with open(path, 'rb') as f:
        got_bytes = f.read()
    if got_bytes == expected.getvalue().encode('utf-8'):
        counts = Counter(row[6] for row in reference_rows())
        print('catalogue identical to the reference: 1296 rows, %d shapes (%s)'
              % (len(counts), ', '.join('%s %d' % c for c in sorted(counts.items()))))
        return 0 if len(counts) == 6 else 1

    if b'\r' in got_bytes:
        print('trees.csv holds a CR: lines must end in LF alone')
    got = list(csv.reader(io.StringIO(got_bytes.decode('utf-8', 'replace'), newline='')))
    want = list(csv.reader(io.StringIO(expected.getvalue(), newline='')))
    if len(got) != len(want):
        print('trees.csv has %d lines, the reference %d' % (len(got), len(want)))
    shown = 0
    for line, (g, w) in enumerate(zip(got, want), start=1):
        for k in range(max(len(g), len(w))):
            gv = g[k] if k < len(g) else '(missing)'
            wv = w[k] if k < len(w) else '(missing)'
            if gv != wv and shown < SHOWN:
                column = COLUMNS[k] if k < len(COLUMNS) else 'field %d' % (k + 1)
                print('line %d, %s: catalogue %r, reference %r' % (line, column, gv, wv))
                shown += 1
    return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv))
