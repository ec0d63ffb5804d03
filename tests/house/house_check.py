#!/usr/bin/env python3
"""The house's rules, read from the source tree and the build's compile
commands: each product source is compiled once, the flag the pixels depend
on is written once, no include climbs back up a folder, and no product
folder holds more than a quarter of the product's lines; and the README
stays a newcomer's page.

usage: house_check.py SOURCE_DIR BUILD_DIR
"""
import collections
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from folders import product_folders  # noqa: E402

source, build = sys.argv[1:3]
product = product_folders(source)
failures = []

with open(os.path.join(build, 'compile_commands.json')) as f:
    compiled = collections.Counter(os.path.relpath(entry['file'], source) for entry in json.load(f))
for name, count in sorted(compiled.items()):
    if name.split(os.sep)[0] in product and count != 1:
        failures.append('%s is compiled %d times' % (name, count))

lines = collections.Counter()
flag_places = []
for folder, _, names in os.walk(source):
    rel = os.path.relpath(folder, source)
    top = rel.split(os.sep)[0]
    if rel != '.' and top.startswith(('.', 'build')):
        continue
    for name in names:
        path = os.path.join(folder, name)
        try:
            with open(path, encoding='utf-8') as f:
                text = f.read()
        except (UnicodeDecodeError, OSError):
            continue
        if name == 'CMakeLists.txt' or name.endswith(('.cmake', '.json')) or rel == 'scripts':
            flag_places += [os.path.join(rel, name)] * text.count('-ffp-contract=off')
        if name.endswith(('.cpp', '.h')):
            for number, line in enumerate(text.splitlines(), 1):
                if re.match(r'\s*#\s*include\s*"\.\./', line):
                    failures.append('%s:%d includes back up a folder' % (os.path.join(rel, name), number))
            if top in product:
                lines[top] += text.count('\n')

if len(flag_places) != 1:
    failures.append('-ffp-contract=off is written %d times (%s), not once' % (len(flag_places), ', '.join(flag_places)))
total = sum(lines.values())
largest, largest_lines = lines.most_common(1)[0]
print('largest product folder: %s/, %d of %d lines (%.0f %%)' % (largest, largest_lines, total, 100.0 * largest_lines / total))
if largest_lines * 4 > total:
    failures.append('%s/ holds more than a quarter of the product' % largest)

# A newcomer's page: short, and what the program is, a picture and the two
# commands come before anything else.
with open(os.path.join(source, 'README.md'), encoding='utf-8') as f:
    readme = f.read().splitlines()
if len(readme) > 200:
    failures.append('README.md has %d lines, more than 200' % len(readme))
first_block = next((i for i, line in enumerate(readme) if line.startswith('```')), len(readme))
opening = readme[:first_block + 3]
if not (readme and readme[0].startswith('# ') and any(line.startswith('![') for line in opening)
        and [line.split()[0] for line in opening[first_block + 1:] if line.strip()][:2] == ['./run', './test']):
    failures.append('README.md does not open with what the program is, a picture, then ./run and ./test')

for line in failures:
    print('FAIL  ' + line)
sys.exit(1 if failures else 0)
