#!/usr/bin/env python3
"""The explorer in a real browser: builds the site with scripts/web-build
into OUT_DIR/site, serves it on 127.0.0.1, drives headless Chromium and
holds what it shows to the export tool: pages of every n pixel for pixel,
the pages of one shape or leaf count, the shapes' drawings and counts, the
Counts panel,
a tree's card and its steps word for word, the find field and its
messages, the address and the back button, the downloads byte for byte,
the reload with the server gone, the keyboard, narrow screens, and
axe-core's WCAG 2.x A and AA rules. Prints the timings measured inside
the page and the site's size.

    explorer_test.py SOURCE_DIR EXPORT_TOOL OUT_DIR [--screenshot FILE] [--measurements FILE]
                     [--idle-seconds S]

Exits 77 (skipped) when the web build, the browser or axe-core cannot be
installed; a failure leaves the canvas it saw as OUT_DIR/seen-*.ppm.
"""

import argparse
import base64
import glob
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True   # no __pycache__ left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402  (the gallery's test: its build, server, browser and CPU helpers)
import png_rgb  # noqa: E402

SKIP = 77
WIDTH, HEIGHT = 800, 600
WORDS = {2: 'two', 3: 'three', 4: 'four', 5: 'five', 6: 'six', 7: 'seven', 8: 'eight'}
PAGES = {n: (n ** (n - 2) + 164) // 165 for n in WORDS}
# First, last and a spread between, for every n.
SAMPLED = {n: sorted(p for p in {1, 2, PAGES[n] // 3, PAGES[n] // 2 + 1, PAGES[n] - 1, PAGES[n]} if 1 <= p <= PAGES[n])
           for n in WORDS}

# What the site is held to. Times are printed against their targets, not
# checked: load stretches wall-clock time; scripts/bench-explorer reports them.
GZIPPED_TARGET = 300 * 1024
FIRST_PAGE_TARGET_MS = 300
ACTION_TARGET_MS = 16
WCAG_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa']

# One tally of checks for both pages' tests.
check, failures, measured = browser_test.check, browser_test.failures, browser_test.measured


def title_of(n, page):
    return 'Labelled trees on %s vertices - page %d of %d' % (WORDS[n], page, PAGES[n])


def run_tool(tool, *args):
    done = subprocess.run([tool] + list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return done.returncode, done.stdout, done.stderr.decode()


def expected_page(tool, out_dir, n, page):
    folder = os.path.join(out_dir, 'expected', '%d-%d' % (n, page))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    subprocess.run([tool, '--vertices', str(n), '--page', str(page), '--out', folder], check=True)
    names = glob.glob(os.path.join(folder, 'page-*.png'))
    with open(names[0], 'rb') as f:
        width, height, rgb, _ = png_rgb.read_png(f.read())
    assert (width, height) == (WIDTH, HEIGHT) and len(names) == 1
    return rgb


def install_axe(out_dir):
    """axe-core from the npm registry, into the test's own folder; None when it cannot be had."""
    folder = os.path.join(out_dir, 'npm')
    script = os.path.join(folder, 'node_modules', 'axe-core', 'axe.min.js')
    if not os.path.exists(script) and shutil.which('npm'):
        os.makedirs(folder, exist_ok=True)
        subprocess.run(['npm', 'install', '--prefix', folder, '--no-audit', '--no-fund', '--loglevel=error',
                        'axe-core@4'], stdout=subprocess.DEVNULL)
    if not os.path.exists(script):
        return None
    with open(script) as f:
        return f.read()


# ---- the page in the browser ----

CANVAS_PIXELS = browser_test.canvas_pixels('page-canvas')


class Explorer:
    def __init__(self, driver):
        self.driver = driver

    def js(self, code, *args):
        return self.driver.execute_script(code, *args)

    def text(self, element_id):
        return self.js('var e = document.getElementById(arguments[0]); return e ? e.textContent : null', element_id)

    def hash(self):
        return self.js('return location.hash')

    def wait(self, condition, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.01)
        return False

    def shows(self, n, page):
        return self.wait(lambda: self.text('page-title') == title_of(n, page))

    def go(self, address):
        self.js('location.hash = arguments[0]', address)

    def canvas_rgb(self):
        rgba = base64.b64decode(self.js(CANVAS_PIXELS))
        opaque = rgba[3::4] == b'\xff' * (WIDTH * HEIGHT)
        rgb = bytearray(WIDTH * HEIGHT * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = rgba[0::4], rgba[1::4], rgba[2::4]
        return bytes(rgb) if opaque else None

    def key(self, key, code=None, key_code=0, text=None):
        command = {'type': 'keyDown', 'key': key, 'code': code or key, 'windowsVirtualKeyCode': key_code}
        if text:
            command['text'] = text
        self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', command)
        command = {'type': 'keyUp', 'key': key, 'code': code or key, 'windowsVirtualKeyCode': key_code}
        self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', command)

    def type_into(self, element_id, text):
        field = self.driver.find_element('id', element_id)
        field.clear()
        field.send_keys(text)
        self.key('Enter', key_code=13, text='\r')

    def click_at_page_pixel(self, x, y):
        """A mouse click on pixel (x, y) of the page, wherever the canvas is drawn."""
        # Scrolled into view first: a mouse event lands only inside the window.
        rect = self.js('var marks = document.getElementById("marks");'
                       'marks.scrollIntoView({block: "nearest"});'
                       'var r = marks.getBoundingClientRect();'
                       'return [r.left, r.top, r.width, r.height];')
        px, py = rect[0] + (x + 0.5) * rect[2] / WIDTH, rect[1] + (y + 0.5) * rect[3] / HEIGHT
        for kind in ['mousePressed', 'mouseReleased']:
            self.driver.execute_cdp_cmd('Input.dispatchMouseEvent',
                                        {'type': kind, 'x': px, 'y': py, 'button': 'left', 'clickCount': 1})

    def timings(self):
        return self.js('return window.explorer_timings')

    def steps(self):
        return self.js('return Array.from(document.querySelectorAll("#steps li")).map(function(e) {'
                       ' return e.textContent; })')

    def record(self):
        return self.js('var out = {}; var terms = document.querySelectorAll("#record dt");'
                       'terms.forEach(function(t) { out[t.textContent] = t.nextElementSibling.textContent; });'
                       'return out;')


write_ppm, differing = browser_test.write_ppm, browser_test.differing_pixels


def explanation_of(tool, option, tree):
    status, out, err = run_tool(tool, option, tree, '-')
    assert status == 0, err
    lines = out.decode().splitlines()
    steps = [line for line in lines if line.startswith('step ')]
    record = dict(line.split(': ', 1) if ': ' in line else (line.rstrip(':'), '')
                  for line in lines if not line.startswith(('step ', 'digits: ')))
    return out, steps, record


def wait_for_file(folder, name, timeout=20):
    path = os.path.join(folder, name)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(path) and not glob.glob(os.path.join(folder, '*.crdownload')):
            time.sleep(0.1)
            with open(path, 'rb') as f:
                return f.read()
        time.sleep(0.05)
    return None


# ---- the checks ----

def check_pages(page, tool, out_dir):
    for n in sorted(WORDS):
        for number in SAMPLED[n]:
            page.go('#n=%d&page=%d' % (n, number))
            if not check(page.shows(n, number), 'n=%d page %d is shown, titled as the export titles it' % (n, number)):
                continue
            expected = expected_page(tool, out_dir, n, number)
            rgb = page.canvas_rgb()
            same = rgb == expected
            if not check(same, 'n=%d page %d: the canvas is the export\'s page (%d pixels differ)'
                         % (n, number, 0 if same else differing(rgb, expected))) and rgb:
                write_ppm(os.path.join(out_dir, 'seen-%d-%d.ppm' % (n, number)), rgb)


def check_card(page, tool):
    page.go('#n=6&page=4&tree=525')
    check(page.wait(lambda: page.js('return !document.getElementById("card").hidden') and
                    (page.text('card-title') or '').startswith('Tree 525')), '#n=6&page=4&tree=525 opens a card')
    card = page.text('card')
    check('3 3 4 4' in card and '1-3 2-3 3-4 5-4 4-6' in card, 'the card holds 3 3 4 4 and 1-3 2-3 3-4 5-4 4-6')
    _, steps, record = explanation_of(tool, '--explain', '3,3,4,4')
    check(page.steps() == steps, 'its step sentences are those of --explain 3,3,4,4 - (saw %s)' % page.steps())
    check(page.record() == record, 'its fields are the catalogue\'s, by their names (saw %s)' % page.record())
    check(page.text('step-heading') == 'Step 1: join 1-3' and page.text('step-count') == 'Step 1 of 5',
          'the card starts at step 1 ("%s")' % page.text('step-heading'))

    # The steps: next, previous, the address following; each announced.
    page.driver.find_element('id', 'step-on').click()
    check(page.wait(lambda: page.hash() == '#n=6&page=4&tree=525&step=2'), 'Next step makes the address &step=2')
    check(page.text('card-said') == steps[1], 'step 2 is announced with its sentence ("%s")' % page.text('card-said'))
    check(page.js('return document.querySelector("#steps li.now").textContent') == steps[1],
          'step 2\'s sentence is marked as the current one')
    marks = page.js('return Array.from(document.querySelectorAll("#sequence span[class]")).map(function(e) {'
                    ' return e.className + ":" + e.textContent; })')
    check(marks[1:] == ['faint:3', 'current:3', 'plain:4', 'plain:4'],
          'the sequence tells used, current and coming numbers apart (%s)' % marks)
    page.go('#n=6&page=4&tree=525&step=5')
    check(page.wait(lambda: page.text('step-heading') == 'Step 5: join 4-6'), '&step=5 shows the last step')
    check(page.js('return document.getElementById("step-on").disabled'), 'the last step has no next step')

    # The encoding instead: the same tree's steps as --explain-edges.
    page.go('#n=6&page=4&tree=525')
    page.wait(lambda: page.text('step-heading') == 'Step 1: join 1-3')
    page.driver.find_element('id', 'encoding').click()
    _, encoding_steps, _ = explanation_of(tool, '--explain-edges', '1-3 2-3 3-4 5-4 4-6')
    check(page.wait(lambda: page.steps() == encoding_steps),
          'the switch shows the encoding, the sentences of --explain-edges (saw %s)' % page.steps())
    check('explain=edges' in page.hash(), 'the encoding is in the address (%s)' % page.hash())

    # Play: steps on its own, stops at the end, and then costs nothing.
    page.go('#n=4&page=1&tree=3')
    page.wait(lambda: (page.text('card-title') or '').startswith('Tree 3'))
    page.driver.find_element('id', 'play').click()
    check(page.wait(lambda: page.text('step-count') == 'Step 3 of 3', timeout=30), 'Play steps to the end')
    time.sleep(1.3)
    check(page.js('return document.getElementById("play").getAttribute("aria-pressed")') == 'false',
          'and stops there')


def check_find(page, tool):
    page.go('#n=5&page=1')
    page.shows(5, 1)
    before = page.hash()
    _, _, record = explanation_of(tool, '--explain', '2 3 4 5 6 7')
    index = int(record['index'])
    page.type_into('find', '2 3 4 5 6 7')
    wanted = '#n=8&page=%d&tree=%d' % (index // 165 + 1, index)
    check(page.wait(lambda: page.hash() == wanted), 'find "2 3 4 5 6 7" goes to %s (at %s)' % (wanted, page.hash()))
    check(page.shows(8, index // 165 + 1) and page.record().get('pruefer') == '2 3 4 5 6 7',
          'on n=8, its page, its card open')
    page.driver.back()
    check(page.wait(lambda: page.hash() == before) and page.shows(5, 1), 'back returns to the view before (%s)'
          % page.hash())
    page.driver.forward()
    check(page.wait(lambda: page.hash() == wanted), 'forward goes to the found tree again')

    for typed in ['2 9 4', '1-2 2-1', '3,,4', 'x']:
        option = '--explain-edges' if '-' in typed else '--explain'
        _, _, err = run_tool(tool, option, typed, '-')
        message = err.splitlines()[0].replace('tree-gallery-export: ', '', 1)
        at = page.hash()
        card = page.text('card')
        page.type_into('find', typed)
        page.wait(lambda: page.text('find-message') == message, timeout=10)
        check(page.text('find-message') == message, 'find "%s" says the tool\'s message "%s" (says "%s")'
              % (typed, message, page.text('find-message')))
        time.sleep(0.2)
        check(page.hash() == at and page.text('card') == card, 'and nothing else changes')
    page.type_into('find', '1-3 2-3 3-4 5-4 4-6')
    check(page.wait(lambda: page.hash() == '#n=6&page=4&tree=525&explain=edges') and page.text('find-message') == '',
          'an edge list finds its tree and shows its encoding; the message goes')


def check_address_fallback(page):
    for asked, shown, n, number in [('#n=9&page=3', '#n=8&page=3', 8, 3), ('#n=6&page=99', '#n=6&page=8', 6, 8),
                                    ('#n=x&page=2', '#n=6&page=2', 6, 2),
                                    ('#n=6&page=1&tree=525', '#n=6&page=4&tree=525', 6, 4)]:
        page.go(asked)
        arrived = page.wait(lambda: page.hash() == shown)
        check(arrived and page.shows(n, number) and page.text('notice') != '',
              '%s falls back to %s and says so ("%s")' % (asked, shown, page.text('notice')))
    page.go('#n=6&page=2')
    check(page.wait(lambda: page.text('notice') == ''), 'a valid address clears the word')


def check_keys_and_clicks(page):
    page.go('#n=6&page=1')
    page.shows(6, 1)
    page.js('document.activeElement.blur()')
    for key, code, number in [('ArrowRight', 39, 2), ('PageDown', 34, 3), ('ArrowLeft', 37, 2), ('End', 35, 8),
                              ('PageUp', 33, 7), ('Home', 36, 1)]:
        page.key(key, key_code=code)
        check(page.shows(6, number), '%s turns to page %d' % (key, number))
    # A page turn and a card, timed inside the page from the key to the drawn view.
    turns = []
    for _ in range(10):
        page.key('ArrowRight', key_code=39)
        page.key('ArrowLeft', key_code=37)
        page.shows(6, 1)
        turns.append(page.timings()['last_ms'])
    measured['page_turn_ms'] = turns
    # Tab reaches the figures; the arrows move between them, Enter explains.
    page.js('document.getElementById("figures").focus()')
    page.key('ArrowDown', key_code=40)
    page.key('ArrowRight', key_code=39)
    page.key('Enter', key_code=13, text='\r')
    check(page.wait(lambda: page.hash() == '#n=6&page=1&tree=16'),
          'on the figures, Down, Right and Enter explain the tree of row 2, column 2 (%s)' % page.hash())
    # Off the first figure to the left: the last figure of the page before.
    page.go('#n=6&page=2')
    page.shows(6, 2)
    page.js('document.getElementById("figures").focus()')
    page.key('ArrowLeft', key_code=37)
    page.key('Enter', key_code=13, text='\r')
    check(page.wait(lambda: page.hash() == '#n=6&page=1&tree=164'),
          'Left from the first figure goes to the last figure of the page before (%s)' % page.hash())
    page.go('#n=6&page=1')
    page.shows(6, 1)
    cards = []
    for index in [40, 41, 42, 43, 44]:
        column, row = index % 15, index // 15
        page.click_at_page_pixel(25 + 50 * column + 7, 25 + 50 * row - 9)
        page.wait(lambda: page.hash() == '#n=6&page=1&tree=%d' % index)
        cards.append(page.timings()['last_ms'])
    check(page.hash() == '#n=6&page=1&tree=44', 'a click on a figure selects it (%s)' % page.hash())
    measured['card_ms'] = cards
    print('info  page turn %s ms, card with its first step %s ms (inside the page; target %d ms)'
          % (', '.join('%.1f' % t for t in turns), ', '.join('%.1f' % t for t in cards), ACTION_TARGET_MS))


def check_kinds(page):
    page.go('#n=6&page=1')
    page.shows(6, 1)
    # The lists come just after the page: wait for the star's button.
    page.wait(lambda: page.js('var b = document.querySelector("#shapes li:nth-child(2) button");'
                              'return !!b && b.textContent.indexOf("star (6 trees)") === 0'))
    page.driver.find_element('css selector', '#shapes li:nth-child(2) button').click()
    page.wait(lambda: page.text('kind-said').startswith('Shape star'), timeout=10)
    said = page.text('kind-said')
    check(said.startswith('Shape star: ') and 'of all 1296 trees' in said and ' 6 of all' in said,
          'choosing the star says how many it covers ("%s"; %s)' % (said, page.js(
              'return Array.from(document.querySelectorAll("#shapes button")).map(function(b) {'
              ' return b.textContent + "=" + b.getAttribute("aria-pressed"); }).join(", ")')))
    page.driver.find_element('id', 'clear-kind').click()


def chosen_page(tool, out_dir, n, option, value, number):
    """The export's page `number` of --shape or --leaves: its pixels and its title."""
    folder = os.path.join(out_dir, 'expected', '%d%s-%s-%d' % (n, option, value.replace(' ', '_'), number))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    subprocess.run([tool, '--vertices', str(n), option, value, '--page', str(number), '--out', folder], check=True)
    names = glob.glob(os.path.join(folder, 'page-*.png'))
    assert len(names) == 1
    with open(names[0], 'rb') as f:
        data = f.read()
    width, height, rgb, _ = png_rgb.read_png(data)
    assert (width, height) == (WIDTH, HEIGHT)
    titles = [body.split(b'\0', 1)[1].decode() for kind, body in png_rgb._chunks(data)
              if kind == b'tEXt' and body.startswith(b'Title\0')]
    return rgb, titles[0]


def check_chosen_pages(page, tool, out_dir):
    """Pages of one shape or leaf count alone, by address and by the buttons."""
    cases = [(6, '--shape', 'path', 'shape=path', [1, 2, 3]),
             (8, '--shape', 'spider 2-1-1-1-1-1', 'shape=spider%202-1-1-1-1-1', [1, 3]),
             (6, '--leaves', '5', 'leaves=5', [1])]
    for n, option, value, key, numbers in cases:
        for number in numbers:
            rgb_expected, title = chosen_page(tool, out_dir, n, option, value, number)
            page.go('#n=%d&%s&page=%d' % (n, key, number))
            what = 'n=%d %s %s page %d' % (n, option, value, number)
            if not check(page.wait(lambda: page.text('page-title') == title),
                         '%s is shown, titled as the export titles it ("%s"; shows "%s")'
                         % (what, title, page.text('page-title'))):
                continue
            rgb = page.canvas_rgb()
            same = rgb == rgb_expected
            if not check(same, '%s: the canvas is the export\'s page (%d pixels differ)'
                         % (what, 0 if same else differing(rgb, rgb_expected))) and rgb:
                write_ppm(os.path.join(out_dir, 'seen-%d-%s-%d.ppm' % (n, key.replace('%20', '_'), number)), rgb)
    # The six stars fill one page: no page 2, and its cells are the stars.
    page.go('#n=6&leaves=5&page=1')
    page.wait(lambda: page.text('page-total') == 'of 1')
    check(page.js('return document.getElementById("next").disabled') and page.text('page-total') == 'of 1',
          '--leaves 5 on six vertices is one page')
    # Marking a shape, then asking for its trees alone, writes the address.
    page.go('#n=6&page=2')
    page.shows(6, 2)
    page.wait(lambda: page.js('return !!document.querySelector("#shapes li:nth-child(1) button")'))
    page.driver.find_element('css selector', '#shapes li:nth-child(1) button').click()
    page.driver.find_element('id', 'only-kind').click()
    _, title = chosen_page(tool, out_dir, 6, '--shape', 'path', 1)
    check(page.wait(lambda: page.text('page-title') == title) and page.hash() == '#n=6&shape=path&page=1',
          'marking the path and asking for its trees alone shows its page 1 at #n=6&shape=path&page=1 (%s)'
          % page.hash())
    page.driver.find_element('id', 'next').click()
    check(page.wait(lambda: page.hash() == '#n=6&shape=path&page=2'), 'Next turns to the paths\' page 2')
    turn = page.timings()['last_ms']
    print('info  a turn among the paths alone %.1f ms (inside the page; target %d ms)' % (turn, ACTION_TARGET_MS))
    page.driver.find_element('id', 'all-trees').click()
    check(page.shows(6, 1) and page.hash() == '#n=6&page=1', 'All trees again goes back to the whole gallery')
    page.driver.find_element('id', 'clear-kind').click()
    # A click on the paths' page 2 picks the path of that cell: row 1,
    # column 2 there is the 167th path.
    _, title = chosen_page(tool, out_dir, 6, '--shape', 'path', 2)
    page.go('#n=6&shape=path&page=2')
    page.wait(lambda: page.text('page-title') == title)
    rows = subprocess.run([tool, '--shape', 'path', '--catalogue', '-'], check=True, stdout=subprocess.PIPE,
                          text=True).stdout.splitlines()
    picked = int(rows[1 + 166].split(',')[0])
    page.click_at_page_pixel(25 + 50 + 7, 25 - 9)
    check(page.wait(lambda: page.hash() == '#n=6&page=%d&tree=%d' % (picked // 165 + 1, picked)),
          'a click on a cell of the paths\' page 2 selects the path drawn there, tree %d (%s)' % (picked, page.hash()))
    page.go('#n=6&shape=pentagon&page=1')
    check(page.shows(6, 1) and 'pentagon' in (page.text('notice') or ''),
          'an unknown shape in the address shows the whole gallery and says so')


def check_shape_drawings(page):
    """Each shape's drawing: a tree on n vertices, no two edges crossing."""
    def crossing(p, q, r, t):
        def side(a, b, c):
            v = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
            return (v > 1e-9) - (v < -1e-9)
        return side(p, q, r) * side(p, q, t) < 0 and side(r, t, p) * side(r, t, q) < 0
    for n in [6, 8]:
        page.go('#n=%d&page=1' % n)
        page.shows(n, 1)
        page.wait(lambda: page.js('var c = document.querySelectorAll("#shapes canvas");'
                                  'return c.length > 0 && document.getElementById("n").value === "%d"' % n))
        layouts = page.js('return Array.from(document.querySelectorAll("#shapes canvas")).map(function(c) {'
                          ' return JSON.parse(c.dataset.layout); })')
        labels = page.js('return Array.from(document.querySelectorAll("#shapes button")).map(function(b) {'
                         ' return b.textContent; })')
        bad = []
        for k, layout in enumerate(layouts):
            edges = [tuple(e) for e in layout['edges']]
            points = list(zip(layout['x'], layout['y']))
            reached, todo = {1}, [1]
            while todo:
                v = todo.pop()
                for a, b in edges:
                    for u, w in [(a, b), (b, a)]:
                        if u == v and w not in reached:
                            reached.add(w)
                            todo.append(w)
            crossings = sum(1 for i, (a, b) in enumerate(edges) for (c, d) in edges[i + 1:]
                            if len({a, b, c, d}) == 4 and
                            crossing(points[a - 1], points[b - 1], points[c - 1], points[d - 1]))
            if len(edges) != n - 1 or len(points) != n or reached != set(range(1, n + 1)) or crossings:
                bad.append(k)
        status, out, _ = run_tool(page.tool, '--vertices', str(n), '--counts', '-')
        shape_lines = [line for line in out.decode().split('by shape: ')[1].split('by the degree')[0].splitlines()[1:]
                       if not line.startswith('    |Aut|')]
        expected = [line.strip().replace(' counted; ', ' ') for line in shape_lines]
        # "path: 360 counted; 720/2 = 360" beside the button's "path (360 trees): 360 = 720/2, 6!/|Aut|".
        shown = []
        for label in labels:
            m = re.match(r'^(.*) \((\d+) trees\): (\d+) = (\d+/\d+), %d!/\|Aut\|$' % n, label)
            shown.append('%s: %s %s = %s' % (m.group(1), m.group(2), m.group(4), m.group(3)) if m else label)
        check(len(layouts) == len(expected) and not bad,
              'n=%d: each of the %d shapes has a drawing, a tree of n-1 edges with none crossing (bad: %s)'
              % (n, len(layouts), bad))
        check(status == 0 and shown == expected,
              'n=%d: each shape says its count as n!/|Aut|, as --counts does (%s)'
              % (n, '; '.join(x for x, y in zip(shown, expected) if x != y)[:300]))


def check_counts(page, tool):
    """The Counts panel is the export's --counts report."""
    for n in [6, 8]:
        page.go('#n=%d&page=1' % n)
        page.shows(n, 1)
        started = time.monotonic()
        page.js('document.getElementById("counts").open = true')
        page.wait(lambda: page.js('return document.getElementById("counts-text").dataset.n') == str(n), timeout=20)
        print('info  n=%d: the Counts panel filled in %.0f ms' % (n, 1000 * (time.monotonic() - started)))
        status, out, _ = run_tool(tool, '--vertices', str(n), '--counts', '-')
        shown = page.text('counts-text')
        check(status == 0 and shown == out.decode(), 'n=%d: the Counts panel is --counts - word for word' % n)
    page.js('document.getElementById("counts").open = false')


def check_downloads(page, tool, downloads):
    page.driver.execute_cdp_cmd('Page.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
    for n in [4, 8]:
        page.go('#n=%d&page=1' % n)
        page.shows(n, 1)
        page.driver.find_element('id', 'save-csv').click()
        got = wait_for_file(downloads, 'trees-%d.csv' % n, timeout=30)
        _, catalogue, _ = run_tool(tool, '--vertices', str(n), '--catalogue', '-')
        check(got == catalogue, 'the CSV download of n=%d is --vertices %d --catalogue - byte for byte (%s bytes)'
              % (n, n, len(got) if got is not None else 'no file'))
    page.go('#n=6&page=4&tree=525')
    page.wait(lambda: (page.text('card-title') or '').startswith('Tree 525'))
    page.driver.find_element('id', 'save-text').click()
    got = wait_for_file(downloads, 'tree-6-525-decoding.txt')
    text, _, _ = explanation_of(tool, '--explain', '3,3,4,4')
    check(got == text, 'the explanation download is --explain 3,3,4,4 - byte for byte')
    page.driver.find_element('id', 'save-png').click()
    got = wait_for_file(downloads, 'trees-6-page-4.png')
    ok = False
    if got:
        width, height, rgb, _ = png_rgb.read_png(got)
        ok = (width, height) == (WIDTH, HEIGHT) and rgb == page.expected_6_4
    check(ok, 'the PNG download holds the export\'s pixels of the page')


def check_layout(page):
    page.go('#n=6&page=4&tree=525')
    page.wait(lambda: (page.text('card-title') or '').startswith('Tree 525'))
    page.driver.set_window_size(360, 800)
    time.sleep(0.4)
    sizes = page.js('return [document.documentElement.scrollWidth, document.documentElement.clientWidth]')
    check(sizes[0] <= sizes[1], 'nothing overflows at 360 px wide (%d of %d)' % tuple(sizes))
    width = page.js('return document.getElementById("page-canvas").getBoundingClientRect().width')
    check(0 < width < WIDTH, 'there the page is scaled down (%.0f px)' % width)
    small = page.js('return Array.from(document.querySelectorAll("button, select, input")).filter(function(e) {'
                    ' var r = e.getBoundingClientRect(); return r.height > 0 && r.height < 44 && e.type !== "checkbox";'
                    ' }).map(function(e) { return e.id || e.textContent; })')
    check(not small, 'every control is at least 44 px tall (%s)' % small)
    page.driver.set_window_size(1900, 1300)
    time.sleep(0.4)
    width = page.js('return document.getElementById("page-canvas").getBoundingClientRect().width')
    check(width >= WIDTH and width % WIDTH == 0, 'on a wide window the page is a whole number of pixels a pixel (%.0f px)'
          % width)
    smoothing = page.js('return getComputedStyle(document.getElementById("page-canvas")).imageRendering')
    check(smoothing == 'pixelated', 'the canvas is never smoothed (%s)' % smoothing)
    check(page.js('return document.getElementById("page-canvas").getAttribute("aria-label")').startswith(title_of(6, 4)),
          'the canvas has a text alternative naming the page')
    page.driver.set_window_size(1280, 1000)
    time.sleep(0.3)


def check_axe(page, axe, what):
    page.js(axe)
    result = page.driver.execute_async_script(
        'var done = arguments[arguments.length - 1];'
        'axe.run(document, {runOnly: {type: "tag", values: arguments[0]}}).then(function(r) {'
        '  done(r.violations.map(function(v) { return v.id + " (" + v.nodes.length + "): " + v.help; }));'
        '}, function(e) { done(["axe failed: " + e]); });', WCAG_TAGS)
    check(not result, '%s: axe-core finds no WCAG 2.x A or AA violation%s' % (what, ': ' + '; '.join(result)
                                                                                if result else ''))
    return result


def check_offline(page, server, site, expected):
    controlled = page.wait(lambda: page.js('return !!navigator.serviceWorker.controller'), timeout=10)
    check(controlled, 'the service worker controls the page')
    # Every file of the site but the worker, which the browser keeps itself.
    files = {'/'} | {'/' + name for name in os.listdir(site) if name != 'service-worker.js'}

    def kept():
        return set(page.driver.execute_async_script(
            'var done = arguments[arguments.length - 1];'
            'caches.open("tree-explorer").then(function(c) { return c.keys(); })'
            '.then(function(k) { done(k.map(function(r) { return new URL(r.url).pathname; })); });'))
    cached = page.wait(lambda: files <= kept(), timeout=10)
    check(cached, 'it has kept the site\'s files%s' % ('' if cached else ' (missing %s)' % sorted(files - kept())))
    server.close()
    page.go('#n=6&page=4')
    page.driver.refresh()
    check(page.shows(6, 4), 'with the server stopped, a reload still shows the page')
    check(page.canvas_rgb() == expected, 'and draws it exactly')
    page.go('#n=7&page=2')
    check(page.shows(7, 2), 'and turns to other pages of other n')


def run(args):
    site = browser_test.make_ready(args.source_dir, args.out_dir)
    tool = args.export_tool

    names = sorted(os.listdir(site))
    sizes = {name: os.path.getsize(os.path.join(site, name)) for name in names}
    gzipped = sum(len(gzip.compress(open(os.path.join(site, name), 'rb').read(), 9)) for name in names)
    measured.update(sizes=sizes, gzipped=gzipped)
    print('info  site %d bytes, %d bytes gzipped: %s' % (sum(sizes.values()), gzipped,
                                                          ', '.join('%s %d' % item for item in sizes.items())))
    check(gzipped <= GZIPPED_TARGET, 'the whole site is at most 300 KB gzipped (%.1f KB)' % (gzipped / 1024))
    for size in [192, 512]:
        made = os.path.join(args.out_dir, 'icon-%d.png' % size)
        run_tool(tool, '--icon', str(size), made)
        with open(made, 'rb') as f, open(os.path.join(site, 'icon-%d.png' % size), 'rb') as g:
            check(f.read() == g.read(), 'icon-%d.png is the export tool\'s --icon %d' % (size, size))

    axe = install_axe(args.out_dir)
    server = browser_test.Server(site)
    user_data_dir = tempfile.mkdtemp(prefix='tree-explorer-chromium-')
    downloads = os.path.join(args.out_dir, 'downloads')
    shutil.rmtree(downloads, ignore_errors=True)
    os.makedirs(downloads)
    driver = browser_test.start_browser(user_data_dir)
    driver.set_page_load_timeout(30)
    driver.set_script_timeout(60)
    page = Explorer(driver)
    try:
        driver.get(server.url)
        check(page.shows(6, 1), 'the landing page is the explorer, at n=6 page 1')
        first = page.timings()['first_page_ms']
        measured['first_page_ms'] = first
        print('info  first page drawn %.0f ms after navigation (target %d ms)' % (first, FIRST_PAGE_TARGET_MS))
        page.expected_6_4 = expected_page(tool, args.out_dir, 6, 4)

        check_pages(page, tool, args.out_dir)
        check_card(page, tool)
        check_find(page, tool)
        check_address_fallback(page)
        check_keys_and_clicks(page)
        check_kinds(page)
        page.tool = tool
        check_shape_drawings(page)
        check_chosen_pages(page, tool, args.out_dir)
        check_counts(page, tool)
        check_downloads(page, tool, downloads)
        check_layout(page)

        page.go('#n=6&page=4&tree=525&step=3')
        page.wait(lambda: page.text('step-heading') == 'Step 3: join 3-4')
        if args.screenshot:
            driver.set_window_size(1400, 1000)
            page.js('document.getElementById("find").value = ""; document.activeElement.blur();'
                    'window.scrollTo(0, 0)')
            time.sleep(0.5)
            driver.save_screenshot(args.screenshot)
            driver.set_window_size(1280, 1000)
        if axe:
            check_axe(page, axe, 'the explorer with a card open')
            driver.get(server.url + 'gallery.html')
            time.sleep(1)
            measured['gallery_axe'] = check_axe(page, axe, 'the gallery page')
            driver.get(server.url + '#n=6&page=4')
            page.shows(6, 4)

        cpu, _, renderers = browser_test.idle_cpu(driver, args.idle_seconds)
        measured['idle_renderer'] = cpu
        check(renderers > 0 and cpu < browser_test.IDLE_CPU_LIMIT, 'a page at rest costs under 1 % of a core')

        check_offline(page, server, site, page.expected_6_4)
        # The requests refused once the server is gone are expected.
        severe = [m for m in browser_test.severe_log_entries(driver) if 'net::' not in m]
        check(not severe, 'the browser logged no errors%s' % (': ' + '; '.join(severe[:5]) if severe else ''))

        driver.get('file://' + os.path.abspath(os.path.join(site, 'index.html')))
        check(page.wait(lambda: 'python3 -m http.server' in (page.text('notice') or '')),
              'opened as a file, the explorer says how to serve the folder')
    finally:
        driver.quit()
        server.close()
        shutil.rmtree(user_data_dir, ignore_errors=True)
    return axe is not None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('source_dir')
    parser.add_argument('export_tool')
    parser.add_argument('out_dir')
    parser.add_argument('--screenshot', help='save the card mid-explanation, as the browser shows it, here')
    parser.add_argument('--measurements', help='write what was measured here, as JSON')
    parser.add_argument('--idle-seconds', type=float, default=5)
    args = parser.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    had_axe = run(args)
    if args.measurements:
        with open(args.measurements, 'w') as f:
            json.dump(measured, f)
    if failures:
        print('%d checks failed' % len(failures))
        sys.exit(1)
    if not had_axe:
        print('SKIPPED: axe-core cannot be installed from the npm registry here, so the accessibility rules '
              'were not checked (everything else passed)')
        sys.exit(SKIP)
    print('all checks passed')


if __name__ == '__main__':
    main()
