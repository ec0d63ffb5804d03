"""The export tool's bash completion: options from their start, page numbers
(those of the --vertices on the line) and scales, folders after --out, file
names after the options taking a file, and the words before the cursor read
as the tool reads them.

    completion_test.py COMPLETION_FILE WORK_DIR TOOL
"""
import os
import shutil
import sys

from completion import complete

completion_file, work, tool = sys.argv[1:]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(f"{work}/slides")
os.makedirs(f"{work}/spare")
for name in ("handout.pdf", "slides.txt", "with space.csv"):
    open(f"{work}/{name}", "w").close()

numbers = [str(n) for n in range(1, 9)]


def pages(n):
    """The page numbers on n vertices: n^(n-2) trees (Cayley), 165 a page."""
    return [str(p) for p in range(1, -(-n ** (n - 2) // 165) + 1)]


folders = ["slides", "spare"]
everything = ["handout.pdf", "slides", "slides.txt", "spare", "with space.csv"]
options = sorted(["--out", "--page", "--scale", "--dpi", "--pdf", "--catalogue", "--shapes", "--icon",
                  "--vertices", "--key", "--explain", "--explain-edges", "--ranges", "--quiet", "--help", "--version",
                  "--shape", "--leaves", "--counts", "--graph6"])
# In the icon's range 16..512, the sizes 2^k and 3 x 2^k.
icon_sizes = sorted(["16", "24", "32", "48", "64", "96", "128", "192", "256", "384", "512"])

# The words after the program's name, the last one being typed; readline
# splits "--page=" into "--page" "=" "", as bash's COMP_WORDBREAKS has '='.
cases = [
    (["--sc"], ["--scale"]),
    (["--p"], ["--page", "--pdf"]),
    (["--ver"], ["--version", "--vertices"]),
    (["--vert", ""], [str(n) for n in range(2, 9)]),
    (["-"], options),
    ([""], options),
    (["--page", ""], numbers),
    (["-p", ""], numbers),
    (["--scale", ""], numbers),
    (["-s", "3"], ["3"]),
    (["--pa", ""], numbers),
    (["--page", "=", ""], numbers),
    (["--page", "="], numbers),
    (["--page="], ["--page=" + n for n in numbers]),
    (["--out", ""], folders),
    (["-o", "sl"], ["slides"]),
    (["--out", "=", "sp"], ["spare"]),
    (["--pdf", ""], everything),
    (["--catalogue", "w"], ["with space.csv"]),
    (["--shapes", "hand"], ["handout.pdf"]),
    (["--pdf=h"], ["--pdf=handout.pdf"]),
    (["--icon", ""], icon_sizes),
    (["--icon", "64", "sl"], ["slides", "slides.txt"]),
    (["--icon=64", "h"], ["handout.pdf"]),
    (["--explain", "3,3,4,4", "h"], ["handout.pdf"]),
    (["--explain-e"], ["--explain-edges"]),
    (["--explain-edges", "1-2", "x.svg", "--k"], ["--key"]),
    # Values are skipped, however given: the next word is an option again.
    (["--out", "slides", "--sc"], ["--scale"]),
    (["--page", "=", "3", "--o"], ["--out"]),
    (["-p3", "--sc"], ["--scale"]),
    (["--icon", "64", "x.png", "--p"], ["--page", "--pdf"]),
    # "--page" here is the folder --out takes, so what follows is no page.
    (["-o", "--page", ""], options),
    # -h takes no value, so p in "-hp" takes the next word.
    (["-hp", ""], numbers),
    # Nothing after "--", as the tool takes no other words; no values for
    # options that take none or do not exist.
    (["--", ""], []),
    (["--", "--sc"], []),
    (["--help", "--sc"], ["--scale"]),
    (["--bogus", "-"], options),
    # An ambiguous start names no option, so no value follows it: no file
    # names (--pdf's), no page numbers (--page's).
    (["--p", ""], options),
    (["--p", "h"], []),
    (["--p=h"], []),
    (["--p", "=", ""], options),
    (["--e", "x.png", "h"], []),
    (["--dpi", ""], []),
    (["--ranges", "--sc"], ["--scale"]),
    # The pages are those of the --vertices on the line, however given; the
    # last one holds; one the tool refuses has no pages to offer.
    (["--vertices", "8", "--page", "158"], ["158"] + [str(p) for p in range(1580, 1590)]),
    (["--vertices", "2", "--page", ""], ["1"]),
    (["--vertices", "7", "-p", ""], pages(7)),
    (["--vert", "8", "-p", "158"], ["158"] + [str(p) for p in range(1580, 1590)]),
    (["--vertices=5", "--page", ""], pages(5)),
    (["--vertices", "=", "4", "--page", "="], pages(4)),
    (["--vertices", "8", "--page=159"], ["--page=159"]),
    (["--vertices", "8", "--page", "1", "--vertices", "3", "--page", ""], pages(3)),
    (["--page", "2", "--vertices", "7", "--sc"], ["--scale"]),
    (["--vertices", "9", "--page", ""], []),
    (["--vertices", "7", "--scale", ""], numbers),
    (["--vertices", "8", "--vertices", ""], [str(n) for n in range(2, 9)]),
]

failures = []
for words, expected in cases:
    got = complete(completion_file, words, work, tool)
    if got != sorted(expected):
        failures.append(f"{words}: offered {got}, expected {sorted(expected)}")
for failure in failures:
    print("completion:", failure)
if failures:
    sys.exit(1)
print(f"completion: {len(cases)} cases as expected")
