"""Every option the export tool's usage text names has an entry in its man
page and is offered by its bash completion, which offers nothing else; so a
new option cannot ship undocumented or uncompleted. The completion also
offers what each option's values are: folders for DIR, file names for FILE,
numbers within the range the usage text gives.

    options_documented.py TOOL MAN_PAGE COMPLETION_FILE
"""
import os
import re
import subprocess
import sys
import tempfile

from completion import complete

tool, man_page, completion_file = sys.argv[1:]
usage = subprocess.run([tool, "--help"], capture_output=True, text=True, check=True).stdout
options = sorted(set(re.findall(r"--[a-z][a-z0-9-]*", usage)))
if not options:
    sys.exit(f"options_documented: no options found in {tool} --help")
failures = []

with open(man_page) as f:
    roff = f.read()
# An entry is a .TP paragraph whose tag line names the option, as roff spells
# it: "\-\-out", perhaps after its short form ("\fB\-o\fR, \fB\-\-out\fR"),
# with every hyphen of a longer name escaped too ("\-\-explain\-edges").
entries = set()
for tag in re.findall(r"^\.TP\n(.*)$", roff, re.M):
    entries.update(re.findall(r"\\-\\-[a-z](?:[a-z0-9-]|\\-)*", tag))
missing = [o for o in options if o.replace("-", "\\-") not in entries]
if missing:
    failures.append(f"{man_page} has no entry for {', '.join(missing)}")

with tempfile.TemporaryDirectory() as work:
    os.mkdir(f"{work}/a-folder")
    open(f"{work}/a-file", "w").close()
    offered = complete(completion_file, ["--"], work, tool)
    if offered != options:
        failures.append(f"{completion_file} offers {offered}, --help names {options}")

    # The option lines of the usage text: "  -p, --page N   only page N (1..8)",
    # the values in capitals after the option's name.
    for name, values, text in re.findall(r"^ +(?:-\w, )?(--[a-z][a-z0-9-]*)((?: [A-Z]+)*) +(.*)$", usage, re.M):
        typed = [name]
        for value in values.split():
            got = complete(completion_file, typed + [""], work, tool)
            shown = f"{' '.join(typed)} <{value}>"
            range_given = re.search(r"\((\d+)\.\.(\d+)\)", text)
            if value == "DIR" and got != ["a-folder"]:
                failures.append(f"{shown}: offered {got}, not the folders")
            elif value == "FILE" and got != ["a-file", "a-folder"]:
                failures.append(f"{shown}: offered {got}, not the file names")
            elif value not in ("DIR", "FILE") and range_given:
                low, high = int(range_given.group(1)), int(range_given.group(2))
                whole = [str(n) for n in range(low, high + 1)]
                # A short range is offered whole; from a long one, some numbers in it.
                if (len(whole) <= 16 and sorted(got) != sorted(whole)) or not set(got) <= set(whole):
                    failures.append(f"{shown}: offered {got}, the usage text says {low}..{high}")
            typed.append(got[0] if got else "x")

for failure in failures:
    print("options_documented:", failure)
if failures:
    sys.exit(1)
print(f"options_documented: {' '.join(options)} all have a man page entry and are completed")
