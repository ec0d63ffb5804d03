"""The export tool's bash completion: options from their start, page numbers
(those of the choices on the whole line) and scales, folders after --out,
file names after the options taking a file, shapes' names quoted for the
shell, and the words of the line read as the tool reads them.

    completion_test.py COMPLETION_FILE WORK_DIR TOOL
"""
import os
import re
import shutil
import subprocess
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
# The options are the tool's own, as its usage text names them.
usage = subprocess.run([tool, "--help"], capture_output=True, text=True, check=True).stdout
options = sorted(set(re.findall(r"--[a-z][a-z0-9-]*", usage)))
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
    # The pages are those the tool gives for every choice on the line: 360
    # paths and 210 trees of four leaves on six vertices, the 8 stars on
    # eight; a choice after the cursor counts too.
    (["--shape", "path", "--page", ""], ["1", "2", "3"]),
    (["--leaves", "4", "--page", ""], ["1", "2"]),
    (["--vertices", "8", "--leaves", "7", "--page", ""], ["1"]),
    (["--page", "15"], ["15"] + [str(p) for p in range(150, 160)] + [str(p) for p in range(1500, 1590)],
     ["--vertices", "8"]),
    (["-p", ""], ["1"], ["--shape=star"]),
    (["--leaves", ""], [str(k) for k in range(2, 8)], ["--vertices", "8"]),
    (["--shape", "star", "--page", "2"], []),
    # A quoted name reaches the tool as the shell hands it over.
    (["--shape", "'spider 2-1-1-1'", "--page", ""], ["1"]),
    (["--shape", "spider\\ 3-1-1", "--page", ""], ["1", "2", "3"]),
    # Past 2000 numbers nothing is offered; fewer start with more digits.
    (["--dpi", "300"], ["300"] + [str(d) for d in range(3000, 3010)] + [str(d) for d in range(30000, 30100)]),
    # Shapes' names, quoted for the shell as typed: the six on six vertices,
    # those of the --vertices on the line, before or after the cursor.
    (["--shape", ""], ["double\\ star", "path", "spider\\ 2-1-1-1", "spider\\ 2-2-1", "spider\\ 3-1-1", "star"]),
    (["--shape", "sp"], ["spider\\ 2-1-1"], ["--vertices", "5"]),
    (["--vertices", "4", "--shape", ""], ["path", "star"]),
    (["--shape", "'spider 3"], ["'spider 3-1-1'"]),
    (["--shape", "\"spider 2-"], ['"spider 2-1-1-1"', '"spider 2-2-1"']),
    (["--shape", "spider\\ 2-2"], ["spider\\ 2-2-1"]),
    (["--shape=d"], ["--shape=double\\ star"]),
    (["--vertices", "9", "--shape", ""], []),
]

failures = []
for words, expected, *after in cases:
    got = complete(completion_file, words, work, tool, *after)
    if got != sorted(expected):
        failures.append(f"{words} {after}: offered {got}, expected {sorted(expected)}")

# On eight vertices every one of the 23 shapes is offered, each as a word
# that bash reads back as a name the tool takes.
offered = complete(completion_file, ["--vertices", "8", "--shape", ""], work, tool)
if len(offered) != 23:
    failures.append(f"--vertices 8 --shape: offered {len(offered)} names, not 23")
for word in offered:
    name = subprocess.run(["bash", "-c", "printf %s " + word], capture_output=True, text=True).stdout
    if subprocess.run([tool, "--vertices", "8", "--shape", name, "--ranges"], capture_output=True).returncode != 0:
        failures.append(f"--vertices 8 --shape: offered {word}, which the tool refuses as {name!r}")
for failure in failures:
    print("completion:", failure)
if failures:
    sys.exit(1)
print(f"completion: {len(cases)} cases as expected")
