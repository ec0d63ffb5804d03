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
import collections
import contextlib
import glob
import gzip
import json
import math
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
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
    marks = page.js('return Array.from(document.querySelectorAll("#sequence span[class]:not(.visually-hidden)")).map(function(e) {'
                    ' return e.className + ":" + e.textContent; })')
    check(marks[1:] == ['faint:3', 'current:3', 'plain:4', 'plain:4'],
          'the sequence tells used, current and coming numbers apart (%s)' % marks)
    said = page.js('return document.getElementById("sequence").textContent')
    check(said.endswith(': 3 3 (this step) 4 4'), 'a screen reader hears which number is the current one ("%s")' % said)
    check_panel(page)
    said = page.js('return document.getElementById("sequence").textContent')
    check(said.endswith(': 3 3 4 (this step) 4'), 'and at step 3 only the new one ("%s")' % said)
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


def panel_colours(page):
    """The step's panel as it is on the screen: how many pixels of each colour."""
    time.sleep(0.2)   # its frame on the screen
    width, height, rgb, _ = png_rgb.read_png(page.driver.find_element('id', 'panel').screenshot_as_png)
    return collections.Counter(bytes(rgb[k:k + 3]) for k in range(0, len(rgb), 3))


def check_panel(page):
    """The step's panel shows the step: its current edge in the highlight's
    orange, the dots in black; and the next step shows another picture."""
    at_two = panel_colours(page)
    orange, black = bytes([235, 130, 0]), bytes([0, 0, 0])
    check(at_two[orange] > 30 and at_two[black] > 30,
          'step 2\'s panel shows its current edge in orange and its dots in black (%d and %d pixels)'
          % (at_two[orange], at_two[black]))
    page.driver.find_element('id', 'step-on').click()
    page.wait(lambda: page.hash() == '#n=6&page=4&tree=525&step=3')
    check(panel_colours(page) != at_two, 'step 3\'s panel is not step 2\'s')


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
    page.js('document.getElementById("figures").focus()')
    for key, code, number in [('PageDown', 34, 2), ('PageDown', 34, 3), ('PageUp', 33, 2), ('End', 35, 8),
                              ('PageUp', 33, 7), ('Home', 36, 1)]:
        page.key(key, key_code=code)
        check(page.shows(6, number), '%s on the trees turns to page %d' % (key, number))
    # A page turn and a card, timed inside the page from the key to the drawn view.
    turns = []
    for _ in range(10):
        page.key('PageDown', key_code=34)
        page.key('PageUp', key_code=33)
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
    check_marks(page)


def marked_pixels(page):
    """Where the marks canvas over the page is not transparent, as (x, y)."""
    return set(map(tuple, page.js(
        'var c = document.getElementById("marks"), d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;'
        'var at = []; for (var i = 3; i < d.length; i += 4) if (d[i]) at.push([(i >> 2) % c.width, Math.floor((i >> 2) / c.width)]);'
        'return at;')))


def check_marks(page):
    # The chosen tree's outline alone; the keyboard's once the card is closed
    # and the focus is back on the trees; then nothing.
    left, top = 50 * (44 % 15), 50 * (44 // 15)
    outline = lambda width: {(x, y) for x in range(left, left + 50) for y in range(top, top + 50)
                             if min(x - left, y - top, left + 49 - x, top + 49 - y) < width}
    page.go('#n=6&page=1&tree=44')
    page.wait(lambda: page.text('card-title').startswith('Tree 44'))
    check(marked_pixels(page) == outline(3), 'the chosen tree is outlined, 3 pixels wide, and nothing else is marked')
    page.js('document.getElementById("close-card").click()')
    page.wait(lambda: page.hash() == '#n=6&page=1')
    check(marked_pixels(page) == outline(2), 'with the card closed its cell has the keyboard\'s outline, 2 pixels wide')
    page.js('document.activeElement.blur()')
    check(page.wait(lambda: not marked_pixels(page)), 'with the focus off the trees nothing is marked')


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
    check(page.wait(lambda: page.text('page-title') == title and page.hash() == '#n=6&shape=path&page=1'),
          'marking the path and asking for its trees alone shows its page 1 at #n=6&shape=path&page=1 (%s)'
          % page.hash())
    page.driver.find_element('id', 'next').click()
    check(page.wait(lambda: page.hash() == '#n=6&shape=path&page=2'), 'Next turns to the paths\' page 2')
    turn = page.timings()['last_ms']
    print('info  a turn among the paths alone %.1f ms (inside the page; target %d ms)' % (turn, ACTION_TARGET_MS))
    page.driver.find_element('id', 'all-trees').click()
    check(page.shows(6, 1) and page.wait(lambda: page.hash() == '#n=6&page=1'),
          'All trees again goes back to the whole gallery')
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
    tool_size = os.path.getsize(glob.glob(os.path.join(page.out_dir, 'expected', '6-4', 'page-*.png'))[0])
    if got:
        width, height, rgb, _ = png_rgb.read_png(got)
        # IHDR: bit depth at byte 24, colour type at byte 25 (3: palette).
        ok = ((width, height) == (WIDTH, HEIGHT) and rgb == page.expected_6_4 and got[24] == 4 and got[25] == 3
              and len(got) < 1.5 * tool_size)
    check(ok, 'the PNG download is the export\'s page as a 4-bit palette PNG, pixel for pixel (%s bytes, the '
          'tool\'s %d; depth %s, colour type %s)' % (len(got) if got else 'no file', tool_size,
                                                     got[24] if got else '-', got[25] if got else '-'))


def check_layout(page):
    page.go('#n=6&page=4&tree=525')
    page.wait(lambda: (page.text('card-title') or '').startswith('Tree 525'))
    page.driver.set_window_size(360, 800)
    time.sleep(0.4)
    sizes = page.js('return [document.documentElement.scrollWidth, document.documentElement.clientWidth]')
    check(sizes[0] <= sizes[1], 'nothing overflows at 360 px wide (%d of %d)' % tuple(sizes))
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


def active_id(page):
    return page.js('var e = document.activeElement; return e === document.body ? "BODY" : (e.id || e.tagName)')


def check_focus_keys(page):
    """The page keys belong to what has the focus: trusted keys through CDP."""
    page.driver.set_window_size(1280, 800)
    time.sleep(0.3)
    page.go('#n=6&page=1')
    page.shows(6, 1)
    page.type_into('find', '3 3 4 4')
    opened = page.wait(lambda: page.hash() == '#n=6&page=4&tree=525')
    page.js('window.scrollTo(0, 0)')
    page.key('PageDown', key_code=34)
    scrolled = page.wait(lambda: page.js('return window.scrollY') > 0, timeout=10)
    check(opened and scrolled and page.hash() == '#n=6&page=4&tree=525' and
          not page.js('return document.getElementById("card").hidden'),
          'PageDown on the card scrolls and keeps the card open (%s, focus on %s)' % (page.hash(), active_id(page)))
    page.key('ArrowRight', key_code=39)
    check(page.wait(lambda: page.hash() == '#n=6&page=4&tree=525&step=2'), 'the right arrow on the card steps on')
    page.key('ArrowLeft', key_code=37)
    check(page.wait(lambda: page.hash() == '#n=6&page=4&tree=525'), 'the left arrow steps back')
    page.key('Escape', key_code=27)
    check(page.wait(lambda: page.hash() == '#n=6&page=4') and active_id(page) == 'figures' and
          page.js('return document.getElementById("card").hidden'),
          'Escape closes the card and gives the focus back to the trees (focus on %s)' % active_id(page))
    check(page.js('return document.getElementById("figure-said").textContent').startswith('Tree 525'),
          'and the keyboard\'s cell is the tree\'s own')
    page.key('PageDown', key_code=34)
    check(page.shows(6, 5), 'PageDown on the trees turns the page')
    check(page.wait(lambda: page.text('announce').startswith(title_of(6, 5))),
          'the turn is announced politely ("%s")' % page.text('announce'))
    page.js('document.activeElement.blur(); window.scrollTo(0, 0)')
    page.key('End', key_code=35)
    ended = page.wait(lambda: page.js('return window.scrollY') > 0, timeout=10)
    check(ended and page.hash() == '#n=6&page=5', 'End with the focus on no control scrolls and turns no page')
    # Two turns in one task, before any frame: still two history entries.
    page.js('var grid = document.getElementById("figures"); grid.focus();'
            'for (var k = 0; k < 2; ++k) grid.dispatchEvent(new KeyboardEvent("keydown", {key: "PageDown", bubbles: true}));')
    turned = page.wait(lambda: page.hash() == '#n=6&page=7')
    page.js('history.back()')
    check(turned and page.wait(lambda: page.hash() == '#n=6&page=6') and page.shows(6, 6),
          'two turns faster than the frames are two history entries, Back going to the first (%s)' % page.hash())

    # The focus never falls to the body when a control disables itself.
    page.go('#n=6&page=4&tree=525&step=4')
    page.wait(lambda: page.text('step-count') == 'Step 4 of 5')
    page.js('document.getElementById("step-on").scrollIntoView({block: "center"})')
    time.sleep(0.2)
    page.driver.find_element('id', 'step-on').click()
    page.wait(lambda: page.text('step-count') == 'Step 5 of 5')
    time.sleep(0.1)
    check(active_id(page) not in ('BODY', 'step-on'), 'after Next step at the last step the focus is on a control (%s)'
          % active_id(page))
    page.go('#n=6&page=7')
    page.shows(6, 7)
    page.js('document.getElementById("last").scrollIntoView({block: "center"})')
    time.sleep(0.2)
    page.driver.find_element('id', 'last').click()
    page.shows(6, 8)
    time.sleep(0.1)
    check(active_id(page) not in ('BODY', 'last'), 'after Last the focus is on a control (%s)' % active_id(page))

    # Typing in Find moves the caret and never turns the page.
    page.go('#n=6&page=3')
    page.shows(6, 3)
    field = page.driver.find_element('id', 'find')
    field.clear()
    field.send_keys('3 3 4')
    carets = []
    for key, code in [('Home', 36), ('ArrowRight', 39), ('End', 35), ('ArrowLeft', 37), ('PageUp', 33),
                      ('PageDown', 34)]:
        page.key(key, key_code=code)
        carets.append(page.js('return document.getElementById("find").selectionStart'))
    check(carets[:4] == [0, 1, 5, 4] and page.hash() == '#n=6&page=3',
          'in Find the keys move the caret (%s) and turn no page (%s)' % (carets, page.hash()))


def check_find_inputs(page):
    """Find refuses what cannot be a tree with a short message, keeps n, and
    accepts what the project writes."""
    page.go('#n=5&page=1')
    page.shows(5, 1)
    page.js('window.scrollTo(0, 0)')
    for typed, says in [('\x07', 'control character (U+0007)'), ('3 3\x1b', 'control character (U+001B)'),
                        ('3 3\x004 4', 'control character (U+0000)'), ('', 'type a Pr\u00fcfer sequence'),
                        ('   ', 'type a Pr\u00fcfer sequence'), ('7' * 10000, '(10000 bytes)')]:
        page.js('var field = document.getElementById("find"); field.value = arguments[0]; field.focus();'
                'document.getElementById("find-message").textContent = "";', typed)
        page.key('Enter', key_code=13, text='\r')
        page.wait(lambda: page.text('find-message') != '', timeout=10)
        message = page.text('find-message')
        check(says in message and len(message) < 200 and page.hash() == '#n=5&page=1',
              'Find on %r says "%s" and stays on n=5 (says "%s", %s)' % (typed[:12], says, message[:80], page.hash()))
    for typed, wanted in [('(5, 2, 2, 1, 4)', '#n=7&page=%d&tree=%d' % (9999 // 165 + 1, 9999)),
                          ('1\u20133 2\u20133 3\u20134 5\u20134 4\u20136', '#n=6&page=4&tree=525&explain=edges')]:
        page.type_into('find', typed)
        check(page.wait(lambda: page.hash() == wanted), 'Find opens %s at %s (%s)' % (typed, wanted, page.hash()))
    check('rather than seven' in page.text('announce'), 'a move to another n is said ("%s")' % page.text('announce'))


def metrics(page, width, height, ratio, mobile=False):
    page.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': mobile})
    time.sleep(0.4)


def plain_metrics(page):
    page.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
    page.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': False})
    time.sleep(0.3)


def shown_canvas(page, ratio):
    """The screen around the canvas, in device pixels, its clip on whole
    device pixels (a fractional clip would blend the picture itself): width,
    height, RGB, and where the canvas's rect starts and ends in it."""
    rect = page.js('var r = document.getElementById("page-canvas").getBoundingClientRect();'
                   'return [r.left + window.scrollX, r.top + window.scrollY, r.right + window.scrollX,'
                   ' r.bottom + window.scrollY]')
    x0, y0 = math.floor(rect[0] * ratio) - 4, math.floor(rect[1] * ratio) - 4
    x1, y1 = math.ceil(rect[2] * ratio) + 4, math.ceil(rect[3] * ratio) + 4
    shot = page.driver.execute_cdp_cmd('Page.captureScreenshot', {
        'format': 'png', 'captureBeyondViewport': True,
        'clip': {'x': x0 / ratio, 'y': y0 / ratio, 'width': (x1 - x0) / ratio, 'height': (y1 - y0) / ratio,
                 'scale': 1}})
    width, height, rgb, _ = png_rgb.read_png(base64.b64decode(shot['data']))
    inner = (rect[0] * ratio - x0, rect[1] * ratio - y0, rect[2] * ratio - x0, rect[3] * ratio - y0)
    return width, height, rgb, inner


def blown_up(expected, k):
    """The page as k x k blocks of each pixel."""
    row = WIDTH * k * 3
    blown = bytearray(row * HEIGHT * k)
    for y in range(HEIGHT):
        line = bytearray(row)
        source = expected[y * WIDTH * 3:(y + 1) * WIDTH * 3]
        for c in range(3):
            for dx in range(k):
                line[dx * 3 + c::k * 3] = source[c::3]
        for dy in range(k):
            blown[(y * k + dy) * row:(y * k + dy + 1) * row] = line
    return bytes(blown)


def region(rgb, width, x, y, w, h):
    return b''.join(rgb[((y + r) * width + x) * 3:((y + r) * width + x + w) * 3] for r in range(h))


def check_exact_on_screen(page, expected):
    """Whole blocks of device pixels where a whole k fits; at other zooms no
    colour the page does not have. A 1920x1080 screen at zoom Z is a 1920/Z
    CSS pixel wide window at DPR Z."""
    colours = {expected[i:i + 3] for i in range(0, len(expected), 3)}
    for ratio, exact in [(1, True), (2, True), (3, True), (1.5, True), (0.9, False), (1.1, False), (1.25, False),
                         (1.75, False)]:
        size = {2: (1280, 900), 3: (1920, 1080)}.get(ratio, (int(1920 / ratio), int(1080 / ratio)))
        metrics(page, size[0], size[1], ratio)
        page.go('#n=6&page=4')
        page.shows(6, 4)
        page.js('document.activeElement.blur()')   # no keyboard cell drawn over the page
        time.sleep(0.3)
        width, height, rgb, inner = shown_canvas(page, ratio)
        if exact:
            k = round((inner[2] - inner[0]) / WIDTH)
            blown = blown_up(expected, max(k, 1))
            # At DPR 1, 2 and 3 a k with a whole CSS size fits and must be the
            # one taken; at 150 % none does (k = 3 is too wide), and the page's
            # far edge overhangs its last device pixel by a sliver, outside it.
            whole = abs(WIDTH * k / ratio - round(WIDTH * k / ratio)) < 1e-6
            if ratio != 1.5:
                check(whole, 'at DPR %g the page takes a k whose CSS size is whole (k = %d)' % (ratio, k))
            best = None
            for dy in range(max(0, int(inner[1]) - 2), int(inner[1]) + 3):
                for dx in range(max(0, int(inner[0]) - 2), int(inner[0]) + 3):
                    if dx + WIDTH * k <= width and dy + HEIGHT * k <= height:
                        seen = region(rgb, width, dx, dy, WIDTH * k, HEIGHT * k)
                        differ = differing(seen, blown)
                        best = differ if best is None else min(best, differ)
            check(k >= 1 and best == 0, 'at DPR %g the page is shown exact, every pixel, as %dx%d blocks of device '
                  'pixels (%s pixels differ)' % (ratio, k, k, best))
        else:
            # Inside the rect, one device pixel in from its edges.
            x, y = int(math.ceil(inner[0])) + 1, int(math.ceil(inner[1])) + 1
            w, h = int(inner[2]) - 1 - x, int(inner[3]) - 1 - y
            seen = region(rgb, width, x, y, w, h)
            foreign = {seen[i:i + 3] for i in range(0, len(seen), 3)} - colours
            check(not foreign, 'at zoom %d %% the page shows only its own colours (%d others)'
                  % (round(ratio * 100), len(foreign)))
    # DPR 3 with room for k = 5: 3, the largest k whose CSS size is whole, wins.
    metrics(page, 2400, 1200, 3)
    page.go('#n=6&page=3')
    page.shows(6, 3)
    css = page.js('return document.getElementById("page-canvas").getBoundingClientRect().width')
    check(abs(css - 800) < 0.1, 'at DPR 3 with room for five device pixels a pixel, the page takes three, a whole '
          '800 CSS px (%.2f)' % css)
    plain_metrics(page)


def check_phone_and_projector(page, axe):
    metrics(page, 390, 844, 3, mobile=True)
    page.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1})
    page.go('#n=6&page=1')
    page.shows(6, 1)
    time.sleep(0.3)
    cell = page.js('return document.getElementById("marks").getBoundingClientRect().width') / 16
    check(cell >= 24, 'on a phone (390x844, DPR 3) a tree\'s cell is at least 24 CSS px (%.1f)' % cell)
    # A tap on the tree in row 3, column 2, scrolled into the frame first.
    at = page.js('var m = document.getElementById("marks"), r = m.getBoundingClientRect(), w = r.width / 16;'
                 'var x = r.left + w * 1.5, y = r.top + w * 2.5;'
                 'window.scrollBy(0, y - 300); r = m.getBoundingClientRect();'
                 'return [r.left + w * 1.5, r.top + w * 2.5]')
    page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [
        {'x': at[0], 'y': at[1]}]})
    page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
    opened = page.wait(lambda: page.hash() == '#n=6&page=1&tree=31')
    card = page.js('var r = document.getElementById("card").getBoundingClientRect();'
                   'return [r.top, r.bottom, window.innerHeight]')
    check(opened and card[0] >= 0 and card[0] < card[2] - 100,
          'a tap opens its tree (%s) with the card in view (top %.0f of %d)' % (page.hash(), card[0], card[2]))
    if axe:
        check_axe(page, axe, 'the phone with a card open')
        page.go('#n=6&page=1')
        page.js('document.getElementById("counts").open = true')
        page.wait(lambda: page.js('return document.getElementById("counts-text").dataset.n') == '6')
        check_axe(page, axe, 'the phone with the counts open')
        page.js('document.getElementById("counts").open = false')
        page.go('#n=6&shape=path&page=2')
        page.wait(lambda: 'paths' in page.text('page-title'))
        check_axe(page, axe, 'the phone on a shape\'s page')
    plain_metrics(page)

    # A laptop at 150 %: the card comes into view when a tree is chosen.
    metrics(page, 853, 480, 1.5)
    page.go('#n=6&page=4')
    page.shows(6, 4)
    page.js('window.scrollTo(0, 0)')
    page.click_at_page_pixel(25 + 50 * 3, 25 + 50 * 2)
    opened = page.wait(lambda: page.hash() == '#n=6&page=4&tree=528')
    card = page.js('var r = document.getElementById("card").getBoundingClientRect(); return [r.top, window.innerHeight]')
    check(opened and -2 < card[0] < card[1] - 40, 'at 1280x720 and 150 %% a chosen tree\'s card is in view (top %.0f of %d)'
          % tuple(card))
    plain_metrics(page)

    metrics(page, 1920, 1080, 1)
    page.go('#n=6&page=4&view=projector')
    page.shows(6, 4)
    time.sleep(0.3)
    width = page.js('return document.getElementById("page-canvas").getBoundingClientRect().width')
    crop = page.js('var r = document.getElementById("crop").getBoundingClientRect(); return [r.width, r.height,'
                   ' r.bottom, window.innerHeight]')
    check(width >= 2 * WIDTH and crop[2] <= crop[3], 'the projector view shows the page at 2x or more (%.0f px), '
          'cropped to its figures (%.0fx%.0f), in the screen' % (width, crop[0], crop[1]))
    if axe:
        check_axe(page, axe, 'the projector view')
    page.go('#n=6&page=4&tree=525&step=3&view=projector')
    page.wait(lambda: page.text('step-heading') == 'Step 3: join 3-4')
    time.sleep(0.3)
    panel = page.js('return document.getElementById("panel").getBoundingClientRect().width')
    check(panel >= 720, 'there a step\'s panel is at least 720 CSS px wide (%.0f)' % panel)
    if axe:
        check_axe(page, axe, 'the projector view of a step')
    page.key('PageDown', key_code=34)
    check(page.wait(lambda: page.hash() == '#n=6&page=4&tree=525&step=4&view=projector'),
          'in the projector view PageDown (a clicker) steps on (%s)' % page.hash())
    page.key('Escape', key_code=27)
    page.wait(lambda: page.hash() == '#n=6&page=4&view=projector')
    page.key('p', code='KeyP', key_code=80, text='p')
    check(page.wait(lambda: page.hash() == '#n=6&page=4'), 'the P key leaves the projector view (%s)' % page.hash())
    plain_metrics(page)


def check_code(source_dir):
    """The page shows what the core decides: no page size or count typed
    again in its scripts or HTML, no reading of the explanation's text, no
    record field by its place."""
    folder = os.path.join(source_dir, 'explorer', 'page')
    found = []
    for name in sorted(os.listdir(folder)):
        if name.endswith(('.js', '.html')):
            with open(os.path.join(folder, name)) as f:
                for number, line in enumerate(f, 1):
                    if re.search(r'\b(165|1296|800|600)\b|values\[\d\]|/\^step', line):
                        found.append('%s:%d' % (name, number))
    check(not found, 'the page\'s scripts and HTML hold no page size, count or text rule of their own (%s)' % found)


def check_print(page):
    """Printing a card gives one A4 page."""
    page.go('#n=6&page=4&tree=525&step=3')
    page.wait(lambda: page.text('step-heading') == 'Step 3: join 3-4')
    pdf = base64.b64decode(page.driver.execute_cdp_cmd('Page.printToPDF', {
        'preferCSSPageSize': True, 'printBackground': True})['data'])
    pages = len(re.findall(rb'/Type\s*/Page[^s]', pdf))
    check(pages == 1, 'printing a card gives one page (%d)' % pages)


def check_policy(site):
    """Both pages declare that only the site's own files may run, and hold no
    inline script or handler."""
    for name in ['index.html', 'gallery.html']:
        with open(os.path.join(site, name)) as f:
            html = f.read()
        policy = re.search(r'<meta http-equiv="Content-Security-Policy"\s+content="([^"]*)"', html)
        rules = policy.group(1) if policy else ''
        inline = re.findall(r'<script(?![^>]*\bsrc=)[^>]*>', html) + re.findall(r'\son[a-z]+\s*=', html)
        check("script-src 'self' 'wasm-unsafe-eval'" in rules and "object-src 'none'" in rules and
              "base-uri 'none'" in rules and 'unsafe-inline' not in rules and not inline,
              '%s declares the policy and holds no inline script or handler (%s)' % (name, inline or rules))


def check_behaviours(page, downloads):
    """What a user does that no other check pins down."""
    page.go('#n=6&page=1')
    page.shows(6, 1)
    page.click_at_page_pixel(50, 25)
    check(page.wait(lambda: page.hash() == '#n=6&page=1&tree=1'),
          'a click on the first pixel column and row of a cell opens its tree (%s)' % page.hash())

    page.go('#n=6&leaves=3&page=1')
    page.wait(lambda: 'three leaves' in page.text('page-title'))
    page.go('#n=6&leaves=4&page=1')
    check(page.wait(lambda: page.text('page-title') == 'Labelled trees with four leaves on six vertices - page 1 of 2')
          and 'Only the trees with four leaves: 165 on this page, 210 of all' in page.text('kind-said'),
          'changing leaves=3 to leaves=4 shows the 4-leaf pages and their count ("%s"; "%s")'
          % (page.text('page-title'), page.text('kind-said')))

    # Marking one shape, then another, leaves the second marked.
    page.go('#n=6&page=1')
    page.shows(6, 1)
    page.wait(lambda: page.js('return document.querySelectorAll("#shapes button").length') >= 3)
    buttons = page.driver.find_elements('css selector', '#shapes button')
    buttons[0].click()
    buttons[1].click()
    page.wait(lambda: page.hash() == '#n=6&page=1&mark-shape=star')
    pressed = page.js('return Array.from(document.querySelectorAll("#shapes button")).map(function(b) {'
                      ' return b.getAttribute("aria-pressed"); })')
    check(pressed[:3] == ['false', 'true', 'false'] and page.text('kind-said').startswith('Shape star')
          and page.hash() == '#n=6&page=1&mark-shape=star',
          'marking one shape and then another leaves the second marked, in the address (%s, "%s", %s)'
          % (pressed[:3], page.text('kind-said'), page.hash()))
    page.driver.find_element('id', 'next').click()
    check(page.wait(lambda: page.hash() == '#n=6&page=2&mark-shape=star')
          and page.text('kind-said').startswith('Shape star'), 'the mark stays as the page turns (%s)' % page.hash())
    page.driver.back()
    page.driver.back()
    check(page.wait(lambda: page.hash() == '#n=6&page=1&mark-shape=path')
          and page.wait(lambda: page.js('return document.querySelector("#shapes button").getAttribute("aria-pressed")')
                        == 'true'),
          'Back walks through the marks, the first shape marked again (%s)' % page.hash())
    page.driver.find_element('id', 'clear-kind').click()
    check(page.wait(lambda: page.hash() == '#n=6&page=1'), 'Mark nothing clears the mark from the address')

    # Play from the last step starts again from step 1; its timer leaves the last step whole.
    page.go('#n=4&page=1')
    page.shows(4, 1)
    page.go('#n=4&page=1&tree=3&step=3')
    page.wait(lambda: page.text('step-count') == 'Step 3 of 3')
    page.js('document.getElementById("speed").value = "500"')
    page.driver.find_element('id', 'play').click()
    check(page.wait(lambda: page.text('step-count') == 'Step 1 of 3', timeout=10), 'Play at the last step starts at step 1')
    check(page.wait(lambda: page.text('step-count') == 'Step 3 of 3', timeout=20), 'and plays to the end')
    time.sleep(1.2)
    check(page.text('step-count') == 'Step 3 of 3' and page.hash() == '#n=4&page=1&tree=3&step=3' and
          page.js('return document.getElementById("play").getAttribute("aria-pressed")') == 'false',
          'where it stops, the card whole (%s)' % page.hash())
    page.driver.back()
    check(page.wait(lambda: page.hash() == '#n=4&page=1'), 'Back after playing goes back one view (%s)' % page.hash())

    # A downloaded page's name holds no %20.
    page.go('#n=6&shape=spider%203-1-1&page=1')
    page.wait(lambda: 'spiders 3-1-1' in page.text('page-title'))
    page.driver.find_element('id', 'save-png').click()
    check(wait_for_file(downloads, 'trees-6-shape-spider-3-1-1-page-1.png') is not None,
          'a shape\'s page downloads as trees-6-shape-spider-3-1-1-page-1.png')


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


def check_update_offered(page, site, source_dir):
    """A rebuilt site is fetched behind the cached one and offered."""
    page.go('#n=6&page=2')
    page.shows(6, 2)
    page.wait(lambda: page.js('return !!navigator.serviceWorker.controller'), timeout=10)
    with open(os.path.join(site, 'explorer.css'), 'a') as f:
        f.write('/* rebuilt */\n')
    subprocess.run(['cmake', '-DCMAKE_INSTALL_PREFIX=' + site, '-P',
                    os.path.join(source_dir, 'explorer', 'site_version.cmake')], check=True)
    page.driver.refresh()
    page.shows(6, 2)
    offered = page.wait(lambda: page.js('return !document.getElementById("update").hidden'), timeout=15)
    check(offered, 'after a rebuild the page offers the new version ("%s")' % page.text('update').strip())
    if offered:
        page.js('window.old_document = true')
        page.driver.find_element('id', 'reload').click()
        page.wait(lambda: page.js('return !window.old_document'), timeout=10)
        check(page.shows(6, 2) and page.js('return document.getElementById("update").hidden'),
              'and its reload shows it')


def stalling_server(port):
    """Accepts every connection on the port and never answers."""
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(('127.0.0.1', port))
    listener.listen(64)
    held = []

    def accept():
        while True:
            try:
                held.append(listener.accept()[0])
            except OSError:
                return
    threading.Thread(target=accept, daemon=True).start()
    return listener


def check_stalled(page, port, expected):
    """With a server that takes the connection and never answers, the copy
    is drawn at once."""
    listener = stalling_server(port)
    try:
        page.js('window.old_document = true')
        page.driver.execute_script('location.reload()')
        started = time.monotonic()
        drawn = page.wait(lambda: page.js('return !window.old_document && !!window.explorer_timings &&'
                                          ' window.explorer_timings.first_page_ms !== null'), timeout=10)
        spent = time.monotonic() - started
        # The server never answers: a page drawn at all came from the cache.
        # How soon is printed against its 1 s target, not checked, since load
        # stretches any wall-clock time.
        print('info  on a stalled network the kept page was drawn after %.2f s (target 1 s)' % spent)
        check(drawn and page.canvas_rgb() == expected,
              'on a stalled network, whose server never answers, the kept page is drawn')
        # Its files straight from the copy, the worker's code not run for each.
        routed = page.js('return performance.getEntriesByType("resource").filter(function(e) {'
                         ' return /[.](js|css|wasm)$/.test(e.name); }).map(function(e) {'
                         ' return e.name.split("/").pop() + " " + e.workerMatchedSourceType; })')
        check(routed and all(entry.endswith(' cache') for entry in routed),
              'the page\'s scripts, styles and core come from the copy by the worker\'s routes (%s)'
              % ', '.join(entry for entry in routed if not entry.endswith(' cache'))[:200])
    finally:
        listener.close()


@contextlib.contextmanager
def copy_of_site(site, out_dir, name, missing, written=None):
    """A copy of the site without its service worker (nothing kept from one
    copy to the next) and without the file `missing`, or with the bytes
    `written` in its place, opened in a fresh profile: the page, the address."""
    copy = os.path.join(out_dir, 'site-' + name)
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(site, copy)
    os.remove(os.path.join(copy, 'service-worker.js'))
    os.remove(os.path.join(copy, missing))
    if written:
        with open(os.path.join(copy, missing), 'wb') as f:
            f.write(written)
    server = browser_test.Server(copy)
    profile = tempfile.mkdtemp(prefix='tree-explorer-chromium-')
    driver = browser_test.start_browser(profile)
    try:
        yield Explorer(driver), server.url
    finally:
        driver.quit()
        server.close()
        shutil.rmtree(profile, ignore_errors=True)


def check_without_wasm(site, out_dir):
    """A missing or broken .wasm gets one plain sentence."""
    for what, damage in [('missing', None), ('broken', b'not WebAssembly')]:
        with copy_of_site(site, out_dir, what, 'explorer-core.wasm', damage) as (page, url):
            page.driver.get(url)
            said = page.wait(lambda: 'explorer-core.wasm, could not be loaded' in (page.text('notice') or ''))
            check(said and page.text('page-title') != 'Loading\u2026',
                  'with the .wasm %s the page says what to do in one sentence ("%s")' % (what, page.text('notice')))


def check_without_early_compile(site, out_dir):
    """The classic script that compiles the .wasm early may fail to come:
    the core is fetched by the modules then."""
    with copy_of_site(site, out_dir, 'late-script', 'wasm_file.js') as (page, url):
        page.driver.get(url + '#n=6&page=4')
        check(page.shows(6, 4) and page.wait(lambda: page.timings()['first_page_ms'] is not None),
              'without the early compile of the .wasm the first page is still drawn')


def check_offline(page, server, site, expected):
    controlled = page.wait(lambda: page.js('return !!navigator.serviceWorker.controller'), timeout=10)
    check(controlled, 'the service worker controls the page')
    # Every file of the site but the worker, which the browser keeps itself.
    files = {'/'} | {'/' + name for name in os.listdir(site) if name != 'service-worker.js'}

    def kept():
        return set(page.driver.execute_async_script(
            'var done = arguments[arguments.length - 1];'
            'caches.keys().then(function(names) {'
            '  return caches.open(names.filter(function(n) { return n.indexOf("tree-explorer") === 0; })[0]); })'
            '.then(function(c) { return c.keys(); })'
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
        page.out_dir = args.out_dir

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
        check_behaviours(page, downloads)
        check_focus_keys(page)
        check_find_inputs(page)
        check_exact_on_screen(page, page.expected_6_4)
        check_phone_and_projector(page, axe)
        check_print(page)
        check_policy(site)
        check_code(args.source_dir)

        # The README's picture: this address opened afresh, so that nothing
        # done before shows in it.
        driver.get('about:blank')
        driver.get(server.url + '#n=6&page=4&tree=525&step=3')
        page.wait(lambda: page.text('step-heading') == 'Step 3: join 3-4')
        driver.set_window_size(1400, 1000)
        page.js('document.getElementById("find").value = ""; document.activeElement.blur();'
                'window.scrollTo(0, 0)')
        time.sleep(0.5)
        shot = args.screenshot or os.path.join(args.out_dir, 'explorer-card.png')
        driver.save_screenshot(shot)
        driver.set_window_size(1280, 1000)
        with open(shot, 'rb') as now, open(os.path.join(args.source_dir, 'docs', 'explorer-card.png'), 'rb') as kept:
            check(png_rgb.read_png(now.read())[:3] == png_rgb.read_png(kept.read())[:3],
                  'docs/explorer-card.png is the card as the browser shows it (scripts/remake-pictures remakes it)')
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

        check_update_offered(page, site, args.source_dir)
        port = int(server.url.rsplit(':', 1)[1].strip('/'))
        check_offline(page, server, site, page.expected_6_4)
        page.go('#n=6&page=4')
        page.shows(6, 4)
        check_stalled(page, port, page.expected_6_4)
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
    check_without_wasm(site, args.out_dir)
    check_without_early_compile(site, args.out_dir)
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
