"""Installs the build with `cmake --install` under a prefix and DESTDIR and
checks the tree it lays out: exactly the expected files, each icon a PNG of
its size, the man pages of the sources, the pictures the installed docs
show, an export tool that runs, a bash
completion that completes, and an AppStream id that the metainfo's file
name and the desktop entry's agree with.

    check_install.py CMAKE BUILD_DIR ID OUTPUT_DIR SOURCE_DIR
"""
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys

from completion import complete

cmake, build, app_id, output, source = sys.argv[1:]
prefix = "/opt/tree-gallery"
shutil.rmtree(output, ignore_errors=True)
env = dict(os.environ, DESTDIR=output)
# cmake --install rewrites the build's install_manifest.txt, which the user guide
# uses to remove a real install: keep whatever it listed before.
manifest = os.path.join(build, "install_manifest.txt")
kept = open(manifest, "rb").read() if os.path.exists(manifest) else None
try:
    subprocess.run([cmake, "--install", build, "--prefix", prefix], env=env, check=True,
                   stdout=subprocess.DEVNULL)
finally:
    if kept is None:
        if os.path.exists(manifest):
            os.remove(manifest)
    else:
        with open(manifest, "wb") as f:
            f.write(kept)
root = output + prefix

icon_sizes = [16, 32, 48, 64, 128, 256]
expected = {
    "bin/tree-gallery",
    "bin/tree-gallery-export",
    "share/man/man6/tree-gallery.6.gz",
    "share/man/man1/tree-gallery-export.1.gz",
    f"share/applications/{app_id}.desktop",
    f"share/metainfo/{app_id}.metainfo.xml",
    "share/bash-completion/completions/tree-gallery-export",
    "share/doc/tree-gallery/README.md",
    "share/doc/tree-gallery/docs/guide.md",
    "share/doc/tree-gallery/LICENSE",
    "share/doc/tree-gallery/copyright",
    "share/doc/tree-gallery/changelog.gz",
} | {f"share/icons/hicolor/{n}x{n}/apps/{app_id}.png" for n in icon_sizes}
# Every picture the installed README and guide show, where their links lead.
for document in ("README.md", "docs/guide.md"):
    with open(os.path.join(source, document), encoding="utf-8") as f:
        for link in re.findall(r"!\[[^\]]*\]\(([^)\s]+)\)", f.read()):
            if "://" not in link:
                picture = os.path.normpath(os.path.join(os.path.dirname(document), link))
                expected.add(f"share/doc/tree-gallery/{picture}")

failures = []
found = set()
for folder, _, names in os.walk(output):
    for name in names:
        path = os.path.relpath(os.path.join(folder, name), root)
        found.add(path)
if found != expected:
    failures.append(f"missing: {sorted(expected - found)}; not expected: {sorted(found - expected)}")

for n in icon_sizes:
    path = f"{root}/share/icons/hicolor/{n}x{n}/apps/{app_id}.png"
    if not os.path.exists(path):
        continue
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        failures.append(f"{path} is not a PNG file")
    elif struct.unpack(">II", head[16:24]) != (n, n):
        failures.append(f"{path} is {struct.unpack('>II', head[16:24])}, not {n}x{n}")

for page, section in (("tree-gallery", 6), ("tree-gallery-export", 1)):
    path = f"{root}/share/man/man{section}/{page}.{section}.gz"
    if os.path.exists(path):
        with gzip.open(path) as f, open(f"{source}/man/{page}.{section}", "rb") as g:
            if f.read() != g.read():
                failures.append(f"{path} is not {source}/man/{page}.{section} compressed")

run = subprocess.run([f"{root}/bin/tree-gallery-export", "--version"], capture_output=True, text=True)
if run.returncode != 0 or not run.stdout.startswith("tree-gallery-export "):
    failures.append(f"the installed tree-gallery-export --version: status {run.returncode}, said {run.stdout!r}")

# validate-tree looks for the desktop entry the metainfo's <launchable>
# names and matches the metainfo's file name to its <id>; it reads the tree
# from its prefix (share/metainfo, share/applications). --no-net: no fetching
# of the URLs, so it runs offline.
tree = subprocess.run(["appstreamcli", "validate-tree", "--strict", "--no-net", root],
                      capture_output=True, text=True)
if tree.returncode != 0:
    failures.append(f"appstreamcli validate-tree {root}: status {tree.returncode}:\n{tree.stdout}{tree.stderr}")

completion = f"{root}/share/bash-completion/completions/tree-gallery-export"
if os.path.exists(completion):
    installed_tool = f"{root}/bin/tree-gallery-export"
    offered = complete(completion, ["--sc"], root, installed_tool)
    if offered != ["--scale"]:
        failures.append(f"the installed completion offers {offered} for --sc, not --scale")
    # The pages come from the installed tool.
    offered = complete(completion, ["--vertices", "8", "--page", "1589"], root, installed_tool)
    if offered != ["1589"]:
        failures.append(f"the installed completion offers {offered} for page 1589 on 8 vertices, not 1589")

for failure in failures:
    print("install_layout:", failure)
if failures:
    sys.exit(1)
print(f"install_layout: {len(expected)} files under DESTDIR={output} prefix={prefix}, as expected")
