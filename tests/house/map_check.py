#!/usr/bin/env python3
"""docs/architecture.md's table of folders held to the build: the same
folders as the top CMakeLists.txt adds (and tests/support/), and in each
row's "Built on" column, in backquotes, exactly the project's libraries that
the folder's CMakeLists.txt links; what the listed libraries are built on
comes with them and is not repeated.

usage: map_check.py SOURCE_DIR [MAP]
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from folders import folder_links, product_folders  # noqa: E402

source = sys.argv[1]
map_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(source, 'docs', 'architecture.md')
folders = product_folders(source) + ['tests/support']
links = {folder: folder_links(source, folder) for folder in folders}
project_libraries = set().union(*(libraries for libraries, _ in links.values()))

with open(map_path, encoding='utf-8') as f:
    text = f.read()
section = text[text.index('## The folders'):]
section = section[:section.index('\n## ', 1)]
rows = {}
for line in section.splitlines():
    cells = [cell.strip() for cell in line.strip().strip('|').split('|')]
    match = re.fullmatch(r'`([a-z_/]+)/`', cells[0]) if len(cells) >= 4 else None
    if match:
        rows[match.group(1)] = set(re.findall(r'`([a-z_]+)`', cells[3]))

failures = []
for folder in sorted(set(folders) - set(rows)):
    failures.append('%s/ has no row in the table' % folder)
for folder in sorted(set(rows) - set(folders)):
    failures.append('%s/ has a row but is not in the build' % folder)
for folder in folders:
    if folder not in rows:
        continue
    own, linked = links[folder]
    built_on = (linked & project_libraries) - own
    listed = rows[folder] & project_libraries
    for name in sorted(built_on - listed):
        failures.append('%s/ links %s, which its row does not list' % (folder, name))
    for name in sorted(listed - built_on):
        failures.append('%s/ lists %s, which it does not link' % (folder, name))

for line in failures:
    print('FAIL  ' + line)
print('%d folders, %d links checked' % (len(folders), sum(len(l & project_libraries) for _, l in links.values())))
sys.exit(1 if failures else 0)
