"""The product's folders and their CMake links, read from the CMakeLists.txt
files, for the house's checks."""
import os
import re


def _commands(text, name):
    """The arguments of each call of a CMake command, comments dropped."""
    text = re.sub(r'#[^\n]*', '', text)
    return [m.group(1).split() for m in re.finditer(r'\b%s\s*\(([^)]*)\)' % name, text)]


def product_folders(source):
    """The folders the top CMakeLists.txt adds, tests and benchmarks aside."""
    with open(os.path.join(source, 'CMakeLists.txt'), encoding='utf-8') as f:
        text = f.read()
    return [args[0] for args in _commands(text, 'add_subdirectory') if args[0] not in ('tests', 'benchmarks')]


def folder_links(source, folder):
    """The folder's libraries, and every name its targets link."""
    with open(os.path.join(source, folder, 'CMakeLists.txt'), encoding='utf-8') as f:
        text = f.read()
    libraries = {args[0] for args in _commands(text, 'add_library')}
    linked = set()
    for args in _commands(text, 'target_link_libraries'):
        linked.update(a for a in args[1:] if a not in ('PUBLIC', 'PRIVATE', 'INTERFACE'))
    return libraries, linked
