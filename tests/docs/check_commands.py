#!/usr/bin/env python3
"""Runs the export commands the README and the user guide print, as printed,
against the built tool.

usage: check_commands.py TOOL WORK_DIR DOCUMENT...

Each document gets a folder of its own under WORK_DIR set up as the top of
a source tree: build/tree-gallery-export is TOOL, docs/ exists, and the
installed name tree-gallery-export is on PATH. In that folder, in the
document's order:

- every line of a code block that calls build/tree-gallery-export (piping
  nowhere) or makes a folder for one, and every inline `build/tree-gallery-
  export ...` of the text, runs through bash and must exit 0; the files its
  options name (pages, PDF, catalogue, shapes, key, icon, explanation) must
  then be there, non-empty and of their kind, `mv` moving them on;
- every Python example runs and must exit 0;
- every `$ command` of a code block runs the same way, and what it prints
  (stdout and stderr) must be the lines that follow it up to the next `$`.
"""
import math
import os
import re
import shlex
import shutil
import subprocess
import sys

TOOL_NAME = 'tree-gallery-export'
BUILT = 'build/' + TOOL_NAME
TOOL = None   # the built tool, for what a command's pages depend on
PER_PAGE = 165

failures = []


def fail(where, message):
    failures.append('%s: %s' % (where, message))
    print('FAIL  %s: %s' % (where, message), flush=True)


def blocks_and_spans(text):
    """The code blocks (language, [lines], first line number) and the
    inline spans (text, line number) outside them."""
    blocks, spans = [], []
    lines = text.split('\n')
    i = 0
    while i < len(lines):
        fence = re.match(r'^```(\w*)\s*$', lines[i])
        if fence:
            start = i + 1
            j = start
            while j < len(lines) and not lines[j].startswith('```'):
                j += 1
            blocks.append((fence.group(1), lines[start:j], start + 1))
            i = j + 1
            continue
        i += 1
    # Inline spans may break across a line end, so they are found in each
    # paragraph joined into one line.
    outside, in_block = [], False
    for number, line in enumerate(lines, 1):
        if line.startswith('```'):
            in_block = not in_block
            outside.append((number, ''))
        else:
            outside.append((number, '' if in_block else line))
    paragraph, first = [], None
    for number, line in outside + [(len(lines) + 1, '')]:
        if line.strip():
            if first is None:
                first = number
            paragraph.append(line.strip())
            continue
        for span in re.findall(r'`([^`]+)`', ' '.join(paragraph)):
            if span.startswith(BUILT + ' ') or span == BUILT:
                spans.append((span, first))
        paragraph, first = [], None
    return blocks, spans


def joined_lines(lines, first_number):
    """Lines with their backslash continuations joined, and their numbers."""
    out, pending, start = [], '', None
    for k, line in enumerate(lines):
        if start is None:
            start = first_number + k
        if line.endswith('\\'):
            pending += line[:-1] + ' '
            continue
        out.append((pending + line, start))
        pending, start = '', None
    return out


def words(command):
    lexer = shlex.shlex(command, posix=True, punctuation_chars=True)
    lexer.whitespace_split = True
    lexer.commenters = '#'
    return list(lexer)


def segments(command):
    """The simple commands of a line, with the operator after each."""
    parts, current = [], []
    for word in words(command):
        if word in ('&&', '||', ';', '|', '&'):
            parts.append((current, word))
            current = []
        else:
            current.append(word)
    parts.append((current, None))
    return [(p, op) for p, op in parts if p]


def option_values(args):
    """The tool's options as (name, values), long names in full."""
    takes = {'--out': 1, '-o': 1, '--page': 1, '-p': 1, '--scale': 1, '-s': 1, '--dpi': 1,
             '--vertices': 1, '--pdf': 1, '--catalogue': 1, '--shapes': 1, '--key': 1,
             '--icon': 2, '--explain': 2, '--explain-edges': 2, '--counts': 1, '--shape': 1, '--leaves': 1,
             '--graph6': 1}
    short = {'-o': '--out', '-p': '--page', '-s': '--scale'}
    found, i = [], 0
    while i < len(args):
        arg = args[i]
        name, _, inline = arg.partition('=')
        count = takes.get(name, 0)
        if inline:
            values = [inline] + args[i + 1:i + count]
            i += count
        else:
            values = args[i + 1:i + 1 + count]
            i += 1 + count
        found.append((short.get(name, name), values))
    return found


# The options whose last value is a file the tool writes ("-" for none).
FILE_OPTIONS = ('--pdf', '--catalogue', '--shapes', '--key', '--icon', '--explain', '--explain-edges', '--counts',
                '--graph6')


def outputs_of(args):
    """The files a run of the tool with these arguments names, or None when
    it writes none (--help, --version)."""
    options = option_values(args)
    names = [o for o, _ in options]
    if '--help' in names or '-h' in names or '--version' in names or '-V' in names:
        return None
    files = []
    for name, values in options:
        if name in FILE_OPTIONS:
            if values and values[-1] != '-':
                files.append(values[-1])
    value = {name: values[0] for name, values in options if values}
    only_files = any(n in names for n in FILE_OPTIONS)
    if not only_files or any(n in names for n in ('--out', '--scale', '--dpi')):
        n = int(value.get('--vertices', 6))
        trees = n ** (n - 2)
        choice = [w for o in ('--shape', '--leaves') if o in value for w in (o, value[o])]
        if choice:
            # One shape's or leaf count's pages: as many as its catalogue rows fill.
            rows = subprocess.run([TOOL, '--vertices', str(n), *choice, '--catalogue', '-'], check=True,
                                  stdout=subprocess.PIPE, text=True).stdout
            trees = rows.count('\n') - 1
        pages = math.ceil(trees / PER_PAGE)
        width = len(str(pages))
        wanted = [int(value['--page'])] if '--page' in value else range(1, pages + 1)
        folder = value.get('--out', '.')
        files += [os.path.join(folder, 'page-%0*d.png' % (width, p)) for p in wanted]
    return files


def expect_kind(where, path):
    if not os.path.isfile(path) or os.path.getsize(path) == 0:
        fail(where, '%s was not written' % path)
        return
    with open(path, 'rb') as f:
        start = f.read(1024)
    kinds = {'.png': lambda b: b.startswith(b'\x89PNG\r\n\x1a\n'),
             '.pdf': lambda b: b.startswith(b'%PDF-'),
             '.svg': lambda b: b'<svg' in b,
             '.csv': lambda b: b.startswith(b'index,pruefer,')}
    check = kinds.get(os.path.splitext(path)[1])
    if check and not check(start):
        fail(where, '%s is not a %s file' % (path, os.path.splitext(path)[1]))


def run(command, folder, env):
    return subprocess.run(['bash', '-c', command], cwd=folder, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)


def run_making_files(where, command, folder, env):
    """A command that writes files: exit 0, then each named file in place."""
    expected = []
    for args, _ in segments(command):
        if args[0] in (BUILT, TOOL_NAME):
            named = outputs_of(args[1:])
            if named is not None:
                expected += named
        elif args[0] == 'mv' and len(args) == 3:
            expected = [args[2] if os.path.normpath(e) == os.path.normpath(args[1]) else e
                        for e in expected]
    result = run(command, folder, env)
    if result.returncode != 0:
        fail(where, '`%s` exited with status %d: %s' % (command, result.returncode, result.stdout.strip()))
        return 0
    for path in expected:
        expect_kind(where + ': ' + command, os.path.join(folder, path))
    print('ok    %s: %s (%d files)' % (where, command, len(expected)), flush=True)
    return 1


def makes_files(command):
    parts = segments(command)
    if not parts or any(op == '|' for _, op in parts):
        return False
    # The folders the examples write into are made by lines of their own.
    return all(args[0] in (BUILT, 'mkdir', 'mv') for args, _ in parts)


def check_document(document, work, tool):
    name = os.path.basename(document)
    folder = os.path.join(work, name.replace('.', '-'))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, 'build'))
    os.makedirs(os.path.join(folder, 'docs'))
    os.makedirs(os.path.join(folder, 'bin'))
    for link in (os.path.join(folder, BUILT), os.path.join(folder, 'bin', TOOL_NAME)):
        os.symlink(os.path.abspath(tool), link)
    env = dict(os.environ, PATH=os.path.join(folder, 'bin') + os.pathsep + os.environ['PATH'],
               LC_ALL='C.UTF-8')
    with open(document, encoding='utf-8') as f:
        text = f.read()
    blocks, spans = blocks_and_spans(text)
    ran = shown = 0
    for language, lines, first in blocks:
        if language == 'python':
            result = subprocess.run([sys.executable, '-c', '\n'.join(lines)], cwd=folder, env=env,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
            where = '%s:%d' % (name, first)
            if result.returncode != 0:
                fail(where, 'the Python example exited with status %d: %s' % (result.returncode, result.stdout))
            else:
                print('ok    %s: the Python example' % where, flush=True)
                shown += 1
            continue
        if language not in ('', 'sh', 'console'):
            continue
        joined = joined_lines(lines, first)
        if any(line.startswith('$ ') for line, _ in joined):
            k = 0
            while k < len(joined):
                line, number = joined[k]
                k += 1
                if not line.startswith('$ '):
                    continue
                command = line[2:]
                printed = []
                while k < len(joined) and not joined[k][0].startswith('$ '):
                    printed.append(joined[k][0])
                    k += 1
                result = run(command, folder, env)
                where = '%s:%d' % (name, number)
                if result.stdout.rstrip('\n') != '\n'.join(printed).rstrip('\n'):
                    fail(where, '`%s` printed\n%s\nnot\n%s' % (command, result.stdout, '\n'.join(printed)))
                else:
                    print('ok    %s: $ %s' % (where, command), flush=True)
                    shown += 1
            continue
        for line, number in joined:
            if makes_files(line):
                ran += run_making_files('%s:%d' % (name, number), line, folder, env)
    for span, number in spans:
        ran += run_making_files('%s:%d' % (name, number), span, folder, env)
    print('info  %s: %d commands making files, %d with their output or Python' % (name, ran, shown), flush=True)
    if ran == 0:
        fail(name, 'no command making files found')
    return folder


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    global TOOL
    tool, work, documents = sys.argv[1], sys.argv[2], sys.argv[3:]
    TOOL = os.path.abspath(tool)
    os.makedirs(work, exist_ok=True)
    for document in documents:
        folder = check_document(document, work, tool)
        if not failures:
            shutil.rmtree(folder)
    if failures:
        print('%d failures' % len(failures))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
