#!/usr/bin/env python3
"""A second, separate rendering of the gallery pages, written in plain
Python so that the program's own pages can be checked against it.

    render_pages.py OUT_DIR              the eight pages of six vertices
    render_pages.py N OUT_DIR [PAGE...]  the pages of trees on N vertices
                                         (default: all of them)

Each page goes to OUT_DIR/page-P.ppm.

Single precision is imitated by a round trip through a 4-byte float; every
other value is a Python float (double precision), so each rounding point of
the thick line and of the vertex positions is explicit below.
"""

import math
import os
import struct
import sys

WIDTH, HEIGHT = 800, 600
CELL = 50
COLUMNS, ROWS = 15, 11
PAGE_CELLS = COLUMNS * ROWS

_f32 = struct.Struct('f')


def f32(value):
    """Rounds a double to the nearest single-precision value."""
    return _f32.unpack(_f32.pack(value))[0]


# Frame buffer: one byte per pixel holding a colour code; turned into RGB
# only when a page is written out.
WHITE, BLACK = 8, 9          # codes 0..7 are the palette entries


def palette_rgb():
    entries = []
    for red in (0, 1):
        for green in (0, 1):
            for blue in (0, 1):
                entries.append((210 - 100 * red, 210 - 100 * green, 210 - 100 * blue))
    return entries


COLOURS = palette_rgb() + [(255, 255, 255), (0, 0, 0)]

fb = bytearray([WHITE]) * (WIDTH * HEIGHT)


def put_pixel(x, y, colour):
    # The line routines do not clip; an off-screen write here is a fault of
    # this renderer, so let it fail loudly instead of wrapping to another row.
    if not (0 <= x < WIDTH and 0 <= y < HEIGHT):
        raise ValueError('pixel off the screen: (%d, %d)' % (x, y))
    fb[x + y * WIDTH] = colour


def draw_line(x0, y0, x1, y1, colour):
    dx = x1 - x0
    dy = y1 - y0
    adx = abs(dx)
    ady = abs(dy)
    put_pixel(x0, y0, colour)
    # Short strokes (every side stroke of a thin edge): the only pixel after
    # the first is the end point, whichever case below would apply.
    if adx <= 1 and ady <= 1:
        if adx or ady:
            put_pixel(x1, y1, colour)
        return
    sx = 1 if dx > 0 else -1
    sy = 1 if dy > 0 else -1
    x, y, err = x0, y0, 0
    if dx == 0:
        for _ in range(ady):
            y += sy
            put_pixel(x0, y, colour)
    elif dy == 0:
        for _ in range(adx):
            x += sx
            put_pixel(x, y0, colour)
    elif adx == ady:
        for _ in range(adx):
            x += sx
            y += sy
            put_pixel(x, y, colour)
    elif adx > ady:
        for _ in range(adx):
            err += ady
            x += sx
            if err >= adx:
                err -= adx
                y += sy
            put_pixel(x, y, colour)
    else:
        for _ in range(ady):
            err += adx
            y += sy
            if err >= ady:
                err -= ady
                x += sx
            put_pixel(x, y, colour)


def clipped_pixel(x, y, colour):
    if 0 <= x <= 799 and 0 <= y <= 599:
        put_pixel(x, y, colour)


def fill_circle(cx, cy, r, colour):
    clipped_pixel(cx, cy + r, colour)
    clipped_pixel(cx, cy - r, colour)
    x, y, err = cx, cy + r, 0
    while y > cy:
        ex = err + 2 * (x - cx) + 1
        ey = err - 2 * (y - cy) + 1
        if abs(ex) < abs(ey):
            x += 1
            err = ex
        else:
            y -= 1
            err = ey
        for row in (y, 2 * cy - y):
            for column in range(2 * cx - x, x + 1):
                clipped_pixel(column, row, colour)
    clipped_pixel(cx + r, cy, colour)
    clipped_pixel(cx - r, cy, colour)


HALF_PI = f32(math.pi / 2)
COS_P, SIN_P = math.cos(HALF_PI), math.sin(HALF_PI)
COS_M, SIN_M = math.cos(-HALF_PI), math.sin(-HALF_PI)


def draw_thick_line(x0, y0, x1, y1, w, colour):
    draw_line(x0, y0, x1, y1, colour)
    dx = x1 - x0
    dy = y1 - y0
    length = f32(math.sqrt(dx * dx + dy * dy))
    if length == 0:
        return
    ux = dx * w / length                  # stays double
    uy = f32(dy * w / length)
    p1x = f32(ux * COS_P - uy * SIN_P)
    p1y = f32(ux * SIN_P + uy * COS_P)
    p2x = f32(ux * COS_M - uy * SIN_M)
    p2y = f32(ux * SIN_M + uy * COS_M)
    step = 0.1 / length
    trunc = int
    t = 0.0
    while True:
        px = f32(x0 * (1 - t) + x1 * t)
        py = f32(y0 * (1 - t) + y1 * t)
        sx, sy = trunc(px), trunc(py)
        # The stroke ends come from the unrounded difference, not from (sx, sy).
        draw_line(sx, sy, trunc(px - p1x), trunc(py - p1y), colour)
        draw_line(sx, sy, trunc(px - p2x), trunc(py - p2y), colour)
        t = f32(t + step)
        if t > 1:
            break


def decode_tree(n, tree_index):
    """The index's n - 2 base-n digits, each raised by one, most significant
    first, decoded by the smallest-leaf rule into n - 1 edges."""
    seq = [0] * (n - 1)
    rest = tree_index
    for k in range(n - 2, 0, -1):
        seq[k] = rest % n + 1
        rest //= n
    degree = [0] + [1] * n
    for k in range(1, n - 1):
        degree[seq[k]] += 1
    leaf_count = sum(1 for v in range(1, n + 1) if degree[v] == 1)
    edges = []
    for k in range(1, n):
        leaves = [v for v in range(1, n + 1) if degree[v] == 1]
        if k <= n - 2:
            edges.append((leaves[0], seq[k]))
            degree[leaves[0]] -= 1
            degree[seq[k]] -= 1
        else:
            edges.append((leaves[0], leaves[1]))
    return leaf_count, edges


def draw_tree_figure(n, tree_index, cx, cy):
    vx = [0] * (n + 1)
    vy = [0] * (n + 1)
    for i in range(1, n + 1):
        a = (i - 1) * 6.28318 / n
        vx[i] = int(cx + 15 * math.cos(a))
        vy[i] = int(cy - 15 * math.sin(a))
        fill_circle(vx[i], vy[i], 2, BLACK)
    leaf_count, edges = decode_tree(n, tree_index)
    for a, b in edges:
        draw_thick_line(vx[a], vy[a], vx[b], vy[b], 1, leaf_count)


def clear():
    fb[:] = bytearray([WHITE]) * (WIDTH * HEIGHT)


def write_ppm(path):
    rgb = bytearray(WIDTH * HEIGHT * 3)
    for channel in range(3):
        table = bytes(COLOURS[code][channel] if code < len(COLOURS) else 0
                      for code in range(256))
        rgb[channel::3] = fb.translate(table)
    with open(path, 'wb') as out:
        out.write(b'P6\n%d %d\n255\n' % (WIDTH, HEIGHT))
        out.write(rgb)


def page_total(n):
    return (n ** (n - 2) + PAGE_CELLS - 1) // PAGE_CELLS


def render(n, out_dir, pages):
    """Walks the tree indices of each page cell by cell, along a row and down
    at its end, and writes the page once its last figure is drawn."""
    trees = n ** (n - 2)
    for page in pages:
        clear()
        cursor_x, cursor_y = 25, 25
        for tree_index in range((page - 1) * PAGE_CELLS, min(trees, page * PAGE_CELLS)):
            draw_tree_figure(n, tree_index, cursor_x, cursor_y)
            cursor_x += CELL
            if cursor_x > 750:
                cursor_y += CELL
                cursor_x = 25
        write_ppm(os.path.join(out_dir, 'page-%d.ppm' % page))


def main(argv):
    if len(argv) == 2:
        n, out_dir, pages = 6, argv[1], []
    elif len(argv) >= 3 and argv[1].isdigit() and 2 <= int(argv[1]) <= 8:
        n, out_dir, pages = int(argv[1]), argv[2], [int(p) for p in argv[3:]]
    else:
        sys.stderr.write(__doc__)
        return 2
    pages = pages or list(range(1, page_total(n) + 1))
    if any(not 1 <= p <= page_total(n) for p in pages):
        sys.stderr.write('render_pages.py: pages of %d vertices are 1..%d\n' % (n, page_total(n)))
        return 2
    os.makedirs(out_dir, exist_ok=True)
    render(n, out_dir, pages)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
