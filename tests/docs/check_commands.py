#!/usr/bin/env python3
"""Runs the examples the README, the user guide and the man pages print, as
printed, against the built tool, and compares what they do with what the
documents show.

usage: check_commands.py [--window-driver DRIVER WINDOW] TOOL WORK_DIR DOCUMENT...

Each example (a code block, a man page's .EX block, an inline
`build/tree-gallery-export ...` of the text) runs in a fresh empty folder,
set up as the top of a source tree: build/tree-gallery-export is TOOL,
docs/ exists, and the installed name tree-gallery-export is on PATH. In it:

- every `$ command` runs through bash, and what it prints (stdout and
  stderr) must be the lines that follow it up to the next `$`;
- every other line that calls the tool (piping nowhere) or makes a folder
  for it must exit 0 and write exactly the files it names: each FILE of
  its options, and PNG pages (always, when it names no file), as many as
  the tool's own --ranges gives for that line's choice (`mv` moving them
  on); each one new, non-empty and of its kind, and nothing else;
- every Python example must exit 0, and print what the `text` block right
  after it shows, or the comment of each print line;
- a line that serves the site must say "(needs a browser)": the browser
  test runs each such line and opens the gallery it serves;
- a line that opens the window must say "(needs a display)"; with
  --window-driver, DRIVER (tests/window's) runs it against WINDOW, the
  built window program, under its own X server, as a user would, through
  every page to exit status 0.

What the tool takes is asked of the tool: its options and the names of
their values from --help, the pages a choice fills from --ranges.
Lines of other programs (the build, a browser) are left to the tests of
those.
"""
import os
import re
import shlex
import shutil
import subprocess
import sys

TOOL_NAME = 'tree-gallery-export'
BUILT = 'build/' + TOOL_NAME
WINDOW_NAMES = ('tree-gallery', 'build/tree-gallery')
DISPLAY_MARK = '(needs a display)'
BROWSER_MARK = '(needs a browser)'
window = None   # (driver, program) when the window examples run here

failures = []


def fail(where, message):
    failures.append('%s: %s' % (where, message))
    print('FAIL  %s: %s' % (where, message), flush=True)


class Tool:
    """What the tool says of itself."""

    def __init__(self, path):
        self.path = os.path.abspath(path)
        usage = subprocess.run([self.path, '--help'], check=True, stdout=subprocess.PIPE, text=True).stdout
        # "  -p, --page N   only page N": the long name, the letter, the values.
        self.values, self.long_of = {}, {}
        for short, name, values in re.findall(r'^ {2,6}(?:-(\w), )?(--[a-z][a-z0-9-]*)((?: [A-Z]+)*)(?: |$)',
                                              usage, re.M):
            self.values[name] = values.split()
            if short:
                self.long_of['-' + short] = name
        if not self.values:
            sys.exit('check_commands: no options in %s --help' % path)

    def options(self, args):
        """The options of a command line as (long name, values)."""
        found, i = [], 0
        while i < len(args):
            name, equals, inline = args[i].partition('=')
            name = self.long_of.get(name, name)
            if name not in self.values and name.startswith('--'):
                matches = [o for o in self.values if o.startswith(name)]
                name = matches[0] if len(matches) == 1 else name
            count = len(self.values.get(name, []))
            if equals:
                values = [inline] + args[i + 1:i + count]
                i += max(count, 1)
            else:
                values = args[i + 1:i + 1 + count]
                i += 1 + count
            found.append((name, values))
        return found

    def writes(self, args, folder):
        """What a run with `args` in `folder` must write: the files its
        options name, as the line names them, and its pages, if it writes
        any, as ('pages', folder, count); None when it writes nothing by
        design (--help, --version, --ranges)."""
        options = self.options(args)
        names = {name for name, _ in options}
        if names & {'--help', '--version', '--ranges'}:
            return None
        outputs = [values[-1] for name, values in options if values and self.values.get(name, [])[-1:] == ['FILE']]
        files = [path for path in outputs if path != '-']
        given = dict(options)
        if '--page' in given:
            count = 1
        else:
            # The pages of that line's choice, as the tool counts them.
            choice = [word for name, values in options
                      if self.values.get(name) and self.values[name][-1:] not in (['FILE'], ['DIR'])
                      for word in [name, *values]]
            ranges = subprocess.run([self.path, *choice, '--ranges'], cwd=folder, check=True,
                                    stdout=subprocess.PIPE, text=True).stdout
            count = int(re.search(r'^--page 1\.\.(\d+)$', ranges, re.M).group(1))
        # A line that names no output writes nothing but pages.
        files.append(('pages', given.get('--out', ['.'])[0], count, not outputs))
        return files


def roff_text(line):
    """A line of a man page's example as it reads."""
    for escape, text in ((r'\-', '-'), (r'\(aq', "'"), (r'\(dq', '"'), (r'\e', '\\'), (r'\&', '')):
        line = line.replace(escape, text)
    return line


def examples_of(document):
    """The document's examples, each (kind, lines, first line number) with
    kind 'shell', 'python' (its expected output, or None, as fourth) or
    'inline'."""
    with open(document, encoding='utf-8') as f:
        lines = f.read().split('\n')
    found = []
    if re.search(r'\.\d$', document):
        for i, line in enumerate(lines):
            if line == '.EX':
                end = lines.index('.EE', i)
                found.append(('shell', [roff_text(l) for l in lines[i + 1:end]], i + 2))
        return found
    blocks, outside, i = [], [], 0
    while i < len(lines):
        fence = re.match(r'^```(\w*)\s*$', lines[i])
        if fence:
            end = next((j for j in range(i + 1, len(lines)) if lines[j].startswith('```')), len(lines))
            blocks.append([fence.group(1), lines[i + 1:end], i + 2, i, end])
            outside.append((i + 1, ''))
            i = end + 1
            continue
        outside.append((i + 1, lines[i]))
        i += 1
    for k, (language, body, first, start, end) in enumerate(blocks):
        if language == 'python':
            output = None
            after = blocks[k + 1] if k + 1 < len(blocks) else None
            if after and after[0] == 'text' and not ''.join(lines[end + 1:after[3]]).strip():
                output = after[1]
            found.append(('python', body, first, output))
        elif language in ('', 'sh', 'console'):
            found.append(('shell', body, first))
    # Inline spans may break across a line end: each paragraph is one line.
    paragraph, first = [], None
    for number, line in outside + [(len(lines) + 1, '')]:
        if line.strip():
            first = first or number
            paragraph.append(line.strip())
            continue
        for span in re.findall(r'`([^`]+)`', ' '.join(paragraph)):
            if span.startswith(BUILT + ' ') or span == BUILT:
                found.append(('inline', [span], first))
        paragraph, first = [], None
    return sorted(found, key=lambda e: e[2])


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


def segments(command):
    """The simple commands of a line, with the operator after each."""
    lexer = shlex.shlex(command, posix=True, punctuation_chars=True)
    lexer.whitespace_split = True
    lexer.commenters = '#'
    parts, current = [], []
    for word in lexer:
        if word in ('&&', '||', ';', '|', '&'):
            parts.append((current, word))
            current = []
        else:
            current.append(word)
    parts.append((current, None))
    return [(p, op) for p, op in parts if p]


def snapshot(folder):
    """Every file under `folder` (links aside) and what identifies its
    present content: a file written again is a new file."""
    seen = {}
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            if not os.path.islink(path):
                info = os.stat(path)
                seen[os.path.relpath(path, folder)] = (info.st_ino, info.st_mtime_ns, info.st_size)
    return seen


def of_its_kind(path):
    with open(path, 'rb') as f:
        start = f.read(1024)
    kinds = {'.png': lambda b: b.startswith(b'\x89PNG\r\n\x1a\n'),
             '.pdf': lambda b: b.startswith(b'%PDF-'),
             '.svg': lambda b: b'<svg' in b,
             '.csv': lambda b: b.startswith(b'index,pruefer,')}
    check = kinds.get(os.path.splitext(path)[1])
    return len(start) > 0 and (check is None or check(start))


def run(command, folder, env):
    return subprocess.run(['bash', '-c', command], cwd=folder, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)


def runs_here(command):
    """Whether the line is the tool's, or makes or moves its files."""
    parts = segments(command)
    if not parts or any(op == '|' for _, op in parts):
        return False
    return any(args[0] in (BUILT, TOOL_NAME) for args, _ in parts) and \
        all(args[0] in (BUILT, TOOL_NAME, 'mkdir', 'mv') for args, _ in parts)


def run_making_files(tool, where, command, folder, env):
    """A line that writes files: exit 0, and exactly the files it names new."""
    wanted, moved = [], {}
    for args, _ in segments(command):
        if args[0] in (BUILT, TOOL_NAME):
            named = tool.writes(args[1:], folder)
            wanted += named or []
        elif args[0] == 'mv' and len(args) == 3:
            moved[os.path.normpath(args[1])] = os.path.normpath(args[2])
    before = snapshot(folder)
    result = run(command, folder, env)
    if result.returncode != 0:
        fail(where, '`%s` exited with status %d: %s' % (command, result.returncode, result.stdout.strip()))
        return
    after = snapshot(folder)
    new = {path for path, identity in after.items() if before.get(path) != identity}
    expected = set()
    for item in wanted:
        if isinstance(item, tuple):
            _, pages_folder, count, required = item
            def is_page(path):
                return os.path.normpath(os.path.join(pages_folder, os.path.basename(path))) == path and \
                    re.fullmatch(r'page-\d+\.png', os.path.basename(path))
            pages = {p for p in new if is_page(p)} | {moved[p] for p in moved if is_page(p) and moved[p] in new}
            if (pages or required) and len(pages) != count:
                fail(where, '`%s` wrote %d pages, not the %d the tool gives' % (command, len(pages), count))
            expected |= pages
        else:
            path = os.path.normpath(item)
            expected.add(moved.get(path, path))
    for path in sorted(expected - new):
        fail(where, '`%s` did not write %s' % (command, path))
    for path in sorted(new - expected):
        fail(where, '`%s` wrote %s, which it does not name' % (command, path))
    for path in sorted(expected & new):
        if not of_its_kind(os.path.join(folder, path)):
            fail(where, '`%s` wrote %s, which is empty or not of its kind' % (command, path))
    print('ok    %s: %s (%d files)' % (where, command, len(expected & new)), flush=True)


def run_window(where, line, folder):
    """A line that opens the window: marked, and shown through by the driver."""
    if DISPLAY_MARK not in line:
        fail(where, '`%s` opens a window but does not say %s' % (line, DISPLAY_MARK))
        return
    if window is None:
        print('skip  %s: %s (no window driver given)' % (where, line), flush=True)
        return
    driver, program = window
    result = subprocess.run([driver, os.path.join(folder, 'window-output'), program], cwd=folder,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
    if result.returncode != 0:
        fail(where, '`%s` under the window driver: status %d: %s' % (line, result.returncode, result.stdout))
    else:
        print('ok    %s: %s, every page shown and turned' % (where, line), flush=True)


def fresh_folder(work, tool):
    """An empty source tree's top: build/ with the tool, docs/, and bin/ for PATH."""
    shutil.rmtree(work, ignore_errors=True)
    for sub in ('build', 'docs', 'bin'):
        os.makedirs(os.path.join(work, sub))
    for link in (os.path.join(work, BUILT), os.path.join(work, 'bin', TOOL_NAME)):
        os.symlink(tool.path, link)
    return dict(os.environ, PATH=os.path.join(work, 'bin') + os.pathsep + os.environ['PATH'], LC_ALL='C.UTF-8')


def check_example(tool, name, example, folder):
    kind, lines, first = example[:3]
    env = fresh_folder(folder, tool)
    if kind == 'python':
        expected = example[3]
        if expected is None:
            # Or the comment of each print line.
            comments = [re.search(r'#\s?(.*)$', l) for l in lines if re.match(r'\s*print\(', l)]
            expected = [c.group(1) for c in comments if c] if comments and all(comments) else None
        result = subprocess.run([sys.executable, '-c', '\n'.join(lines)], cwd=folder, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        where = '%s:%d' % (name, first)
        if result.returncode != 0:
            fail(where, 'the Python example exited with status %d: %s' % (result.returncode, result.stdout))
        elif expected is not None and result.stdout.rstrip('\n').split('\n') != expected:
            fail(where, 'the Python example printed\n%s\nnot\n%s' % (result.stdout, '\n'.join(expected)))
        else:
            print('ok    %s: the Python example%s' % (where, '' if expected is None else ', as shown'), flush=True)
        return
    joined = joined_lines(lines, first)
    k = 0
    while k < len(joined):
        line, number = joined[k]
        k += 1
        where = '%s:%d' % (name, number)
        if line.startswith('$ '):
            command, printed = line[2:], []
            while k < len(joined) and not joined[k][0].startswith('$ '):
                printed.append(joined[k][0])
                k += 1
            result = run(command, folder, env)
            if result.stdout.rstrip('\n') != '\n'.join(printed).rstrip('\n'):
                fail(where, '`%s` printed\n%s\nnot\n%s' % (command, result.stdout, '\n'.join(printed)))
            else:
                print('ok    %s: $ %s' % (where, command), flush=True)
        elif runs_here(line) or kind == 'inline':
            run_making_files(tool, where, line, folder, env)
        elif segments(line) and segments(line)[0][0][0] in WINDOW_NAMES:
            run_window(where, line, folder)
        elif 'http.server' in line:
            # Served and opened in Chromium by the browser test.
            if BROWSER_MARK not in line:
                fail(where, '`%s` serves the site for a browser but does not say %s' % (line, BROWSER_MARK))
        elif segments(line) and segments(line)[0][0][0] in ('mkdir',):
            run(line, folder, env)


def main():
    global window
    args = sys.argv[1:]
    if args[:1] == ['--window-driver'] and len(args) >= 3:
        window = (os.path.abspath(args[1]), os.path.abspath(args[2]))
        args = args[3:]
    if len(args) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    tool = Tool(args[0])
    work, documents = args[1], args[2:]
    os.makedirs(work, exist_ok=True)
    for document in documents:
        name = os.path.basename(document)
        examples = examples_of(document)
        for k, example in enumerate(examples):
            check_example(tool, name, example, os.path.join(work, '%s-%d' % (name.replace('.', '-'), k)))
        print('info  %s: %d examples' % (name, len(examples)), flush=True)
    if failures:
        print('%d failures' % len(failures))
        return 1
    shutil.rmtree(work)
    return 0


if __name__ == '__main__':
    sys.exit(main())
