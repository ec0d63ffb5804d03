#!/usr/bin/env python3
"""Decodes every tree once more, in plain Python and by other means than
the program, names its shape by the user guide's rules, and compares the export
tool's catalogue with it column by column; then checks that the names are
the isomorphism classes, one name for each.

    compare_catalogue.py EXPORT_TOOL OUT_DIR [N]

Runs EXPORT_TOOL --vertices N --catalogue trees.csv in OUT_DIR (N is 6
unless given) with no display, and leaves OUT_DIR/trees.csv and
OUT_DIR/reference.csv there for a look.
"""

import csv
import io
import multiprocessing
import os
import subprocess
import sys
from collections import Counter

COLUMNS = ['index', 'pruefer', 'edges', 'leaves', 'colour', 'degrees', 'shape',
           'page', 'row', 'column', 'x', 'y']
COLOUR = {2: 'violet', 3: 'red', 4: 'cyan', 5: 'green', 6: 'blue', 7: 'grey'}
SHAPES = {2: 1, 3: 1, 4: 2, 5: 3, 6: 6, 7: 11, 8: 23}   # unlabelled trees on n vertices
SIX_NAMES = {'path', 'star', 'double star', 'spider 2-1-1-1', 'spider 3-1-1', 'spider 2-2-1'}
SHOWN = 10          # differing cells listed


def pruefer(index, n):
    """The index written in base n with n - 2 digits, each raised by one."""
    digits = []
    while index:
        digits.insert(0, index % n)
        index //= n
    digits = [0] * (n - 2 - len(digits)) + digits
    return [d + 1 for d in digits]


def decode(seq, n):
    """The smallest vertex neither removed nor still to come in the sequence
    is joined to the next number; the last two vertices are joined last."""
    removed = set()
    edges = []
    for k, number in enumerate(seq):
        rest = seq[k:]
        leaf = min(v for v in range(1, n + 1) if v not in removed and v not in rest)
        edges.append((leaf, number))
        removed.add(leaf)
    last = sorted(v for v in range(1, n + 1) if v not in removed)
    edges.append((last[0], last[1]))
    return edges


def neighbours(edges, n):
    near = {v: [] for v in range(1, n + 1)}
    for a, b in edges:
        near[a].append(b)
        near[b].append(a)
    return near


def rooted_form(near, at, parent):
    return '(' + ''.join(sorted(rooted_form(near, w, at) for w in near[at] if w != parent)) + ')'


def shape(edges, n):
    """The user guide's rule: path; star; spider with its legs, longest first;
    double star, with its two centres' degrees when they differ; caterpillar
    with the degrees along its spine, the larger end first; otherwise the
    smallest bracket form over every root."""
    near = neighbours(edges, n)
    inner = [v for v in near if len(near[v]) >= 2]
    branches = [v for v in near if len(near[v]) >= 3]
    if not branches:
        return 'path'
    if len(inner) == 1:
        return 'star'
    if len(branches) == 1:
        centre = branches[0]
        legs = []
        for first in near[centre]:
            length, previous, at = 1, centre, first
            while len(near[at]) == 2:
                previous, at = at, next(w for w in near[at] if w != previous)
                length += 1
            legs.append(length)
        return 'spider ' + '-'.join(str(k) for k in sorted(legs, reverse=True))
    if len(inner) == 2:
        low, high = sorted(len(near[v]) for v in inner)
        return 'double star' if low == high else 'double star %d-%d' % (low, high)
    spine_near = {v: [w for w in near[v] if w in inner] for v in inner}
    if all(len(w) <= 2 for w in spine_near.values()):
        at = next(v for v in inner if len(spine_near[v]) == 1)
        spine, previous = [], None
        while at is not None:
            spine.append(len(near[at]))
            previous, at = at, next((w for w in spine_near[at] if w != previous), None)
        spine = max(spine, spine[::-1])
        return 'caterpillar ' + '-'.join(map(str, spine))
    return 'tree ' + min(rooted_form(near, root, None) for root in near)


def canonical(edges, n):
    """An isomorphism invariant that tells all trees apart: the bracket form
    rooted at the centre, or at both ends of a central edge."""
    near = neighbours(edges, n)
    degree = {v: len(near[v]) for v in near}
    left = set(near)
    layer = [v for v in left if degree[v] <= 1]
    while len(left) > 2:
        left -= set(layer)
        following = []
        for v in layer:
            for w in near[v]:
                if w in left:
                    degree[w] -= 1
                    if degree[w] == 1:
                        following.append(w)
        layer = following
    if len(left) == 1:
        return rooted_form(near, left.pop(), None)
    a, b = sorted(left)
    return ''.join(sorted([rooted_form(near, a, b), rooted_form(near, b, a)]))


def cell_of(index):
    """Places a figure with the window's cursor walk: along a row, down at
    its end, a new page once the cursor leaves the last row."""
    page, x, y = index // 165 + 1, 25, 25
    for _ in range(index % 165):
        x += 50
        if x > 750:
            x, y = 25, y + 50
    return page, x, y


def reference_rows(task):
    """The CSV lines of trees first..last - 1 on n vertices (no field needs
    quoting), each tree's shape name and its isomorphism invariant."""
    n, first, last = task
    lines, names, forms = [], [], []
    for index in range(first, last):
        seq = pruefer(index, n)
        edges = decode(seq, n)
        degree = [0] * (n + 1)
        for a, b in edges:
            degree[a] += 1
            degree[b] += 1
        degree = degree[1:]
        leaves = degree.count(1)
        page, x, y = cell_of(index)
        name = shape(edges, n)
        lines.append(','.join([str(index), ' '.join(map(str, seq)),
                               ' '.join('%d-%d' % e for e in edges), str(leaves), COLOUR[leaves],
                               ' '.join(map(str, degree)), name, str(page),
                               str((y - 25) // 50 + 1), str((x - 25) // 50 + 1), str(x), str(y)]) + '\n')
        names.append(name)
        forms.append(canonical(edges, n))
    return ''.join(lines), names, forms


def all_rows(n):
    """Every tree's line, shape name and invariant; eight vertices' 262,144
    trees are shared out among processes."""
    total = n ** (n - 2)
    if total < 20000:
        return reference_rows((n, 0, total))
    step = 8192
    tasks = [(n, first, min(total, first + step)) for first in range(0, total, step)]
    texts, names, forms = [], [], []
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        for part_text, part_names, part_forms in pool.map(reference_rows, tasks):
            texts.append(part_text)
            names += part_names
            forms += part_forms
    return ''.join(texts), names, forms


def names_are_classes(names, forms, n):
    """One name for each isomorphism class, and as many as there are."""
    class_of_name, name_of_class = {}, {}
    good = True
    for index, (name, form) in enumerate(zip(names, forms)):
        if class_of_name.setdefault(name, form) != form or name_of_class.setdefault(form, name) != name:
            print('tree %d: shape %r mixes isomorphism classes' % (index, name))
            good = False
    if len(name_of_class) != SHAPES[n]:
        print('%d isomorphism classes on %d vertices, not %d' % (len(name_of_class), n, SHAPES[n]))
        good = False
    if n == 6 and set(class_of_name) != SIX_NAMES:
        print('the six names on six vertices changed: %s' % sorted(class_of_name))
        good = False
    return good


def main(argv):
    if len(argv) not in (3, 4):
        sys.stderr.write(__doc__)
        return 2
    tool, out_dir = argv[1:3]
    n = int(argv[3]) if len(argv) == 4 else 6
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, 'trees.csv')
    if os.path.exists(path):
        os.remove(path)
    env = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'SDL_VIDEODRIVER')}
    run = subprocess.run([tool, '--vertices', str(n), '--catalogue', 'trees.csv'], cwd=out_dir, env=env)
    if run.returncode != 0:
        print('%s exited with %d' % (tool, run.returncode))
        return 1

    text, names, forms = all_rows(n)
    expected = ','.join(COLUMNS) + '\n' + text
    with open(os.path.join(out_dir, 'reference.csv'), 'w', newline='') as f:
        f.write(expected)

    with open(path, 'rb') as f:
        got_bytes = f.read()
    if got_bytes == expected.encode('utf-8'):
        counts = Counter(names)
        print('catalogue identical to the reference: %d rows, %d shapes (%s)'
              % (len(names), len(counts), ', '.join('%s %d' % c for c in sorted(counts.items()))))
        return 0 if names_are_classes(names, forms, n) else 1

    if b'\r' in got_bytes:
        print('trees.csv holds a CR: lines must end in LF alone')
    got = list(csv.reader(io.StringIO(got_bytes.decode('utf-8', 'replace'), newline='')))
    want = list(csv.reader(io.StringIO(expected, newline='')))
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
