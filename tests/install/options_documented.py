"""Every option the export tool's usage text names has an entry in its man
page, so that a new option cannot ship undocumented.

    options_documented.py TOOL MAN_PAGE
"""
import re
import subprocess
import sys

tool, man_page = sys.argv[1:]
usage = subprocess.run([tool, "--help"], capture_output=True, text=True, check=True).stdout
options = sorted(set(re.findall(r"--[a-z][a-z-]*", usage)))
with open(man_page) as f:
    roff = f.read()
# An entry is a .TP paragraph whose tag line names the option, as roff spells
# it: "\-\-out", perhaps after its short form ("\fB\-o\fR, \fB\-\-out\fR"),
# with every hyphen of a longer name escaped too ("\-\-explain\-edges").
entries = set()
for tag in re.findall(r"^\.TP\n(.*)$", roff, re.M):
    entries.update(re.findall(r"\\-\\-[a-z](?:[a-z-]|\\-)*", tag))
missing = [o for o in options if o.replace("-", "\\-") not in entries]
if not options:
    sys.exit(f"options_documented: no options found in {tool} --help")
if missing:
    sys.exit(f"options_documented: {man_page} has no entry for {', '.join(missing)}")
print(f"options_documented: {' '.join(options)} all have an entry")
