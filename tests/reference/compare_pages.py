#!/usr/bin/env python3
"""Renders gallery pages twice, with the program's drawing code (dump_pages)
and with the separate Python rendering, and compares them pixel by pixel.

    compare_pages.py DUMP_PAGES RENDER_PAGES_PY OUT_DIR [N [PAGE...]]

Without N the eight pages of six vertices; with N and no PAGE every page of
the trees on N vertices, else just those.

Both sets of images stay in OUT_DIR/program and OUT_DIR/reference for a look.
"""

import os
import subprocess
import sys

SHOWN = 10          # differing pixels listed per page


def read_ppm(path):
    with open(path, 'rb') as f:
        data = f.read()
    fields = data.split(maxsplit=4)
    if len(fields) < 5 or fields[0] != b'P6' or fields[3] != b'255':
        raise ValueError('%s: not a binary 8-bit PPM' % path)
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4]
    if len(pixels) != 3 * width * height:
        raise ValueError('%s: %d bytes of pixels for %dx%d' % (path, len(pixels), width, height))
    return width, height, pixels


def compare(program_dir, reference_dir, pages):
    failed = False
    for page in pages:
        name = 'page-%d.ppm' % page
        pw, ph, program = read_ppm(os.path.join(program_dir, name))
        rw, rh, reference = read_ppm(os.path.join(reference_dir, name))
        if (pw, ph) != (rw, rh):
            print('%s: program is %dx%d, reference %dx%d' % (name, pw, ph, rw, rh))
            failed = True
            continue
        if program == reference:
            print('%s: identical' % name)
            continue
        failed = True
        differing = [i for i in range(pw * ph)
                     if program[3 * i:3 * i + 3] != reference[3 * i:3 * i + 3]]
        print('%s: %d pixels differ' % (name, len(differing)))
        for i in differing[:SHOWN]:
            print('  (%d, %d): program %s, reference %s'
                  % (i % pw, i // pw, tuple(program[3 * i:3 * i + 3]),
                     tuple(reference[3 * i:3 * i + 3])))
    return not failed


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    dump_pages, render_pages, out_dir = argv[1:4]
    n = int(argv[4]) if len(argv) > 4 else 6
    pages = [int(p) for p in argv[5:]] or list(range(1, (n ** (n - 2) + 164) // 165 + 1))
    selection = [str(n)] + [str(p) for p in pages]
    program_dir = os.path.join(out_dir, 'program')
    reference_dir = os.path.join(out_dir, 'reference')
    for folder in (program_dir, reference_dir):
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            if name.endswith('.ppm'):
                os.remove(os.path.join(folder, name))
    program = subprocess.Popen([dump_pages, selection[0], program_dir] + selection[1:])
    reference = subprocess.Popen([sys.executable, render_pages, selection[0], reference_dir] + selection[1:])
    if program.wait() != 0 or reference.wait() != 0:
        print('rendering failed: dump_pages exit %d, render_pages exit %d'
              % (program.returncode, reference.returncode))
        return 1
    print('%d vertices, pages %s' % (n, ' '.join(selection[1:])))
    return 0 if compare(program_dir, reference_dir, pages) else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv))
