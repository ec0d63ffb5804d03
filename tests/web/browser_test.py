#!/usr/bin/env python3
"""The web build in a real browser: builds build-web into OUT_DIR/site,
serves it on 127.0.0.1, drives headless Chromium through every page and
checks the canvas against the desktop export pixel for pixel, the titles,
the ways a page turns and does not turn, the keys and gestures left to the
browser, how the picture fits the window, what a screen reader is told,
the exit status, the idle CPU and the size of the folder.

    browser_test.py SOURCE_DIR EXPORT_TOOL OUT_DIR [--screenshot FILE] [--idle-seconds S]
                    [--measurements FILE]

Exits 77 (skipped) when the web build or the browser cannot be installed.
Prints one line per measurement; a failure leaves the canvas it saw as
OUT_DIR/seen-page-N.ppm beside the export's pages in OUT_DIR/expected.
"""

import argparse
import base64
import functools
import gzip
import http.server
import json
import os
import shlex
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.dont_write_bytecode = True   # no __pycache__ left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_rgb  # noqa: E402

SKIP = 77
PAGES = 8
WIDTH, HEIGHT = 800, 600
CHROMIUM, CHROMEDRIVER = '/usr/bin/chromium', '/usr/bin/chromedriver'
# The gallery's own files; the explorer (index.html) shares the folder.
SITE_FILES = ['gallery.html', 'gallery.js', 'key.png', 'tree-gallery.js', 'tree-gallery.wasm']

# How long a page takes is measured and printed here, never held to a limit:
# a loaded machine can stretch any wall-clock time, and scripts/bench-web
# reports the times against their targets (300 ms, 50 ms). Work at rest is
# CPU time over time, which load cannot raise.
IDLE_CPU_LIMIT = 0.01          # of one core
GZIPPED_LIMIT = 100 * 1024
QUIET_WAIT_S = 0.4             # how long a page must stay when nothing should turn it
SERVE_COMMAND = 'python3 -m http.server -d build-web --bind 127.0.0.1'
TREES, PER_PAGE = 1296, 165
# Input.dispatchKeyEvent's modifier bits.
ALT, CTRL, META, SHIFT = 1, 2, 4, 8

failures = []
measured = {}


def check(condition, what):
    print(('ok    ' if condition else 'FAIL  ') + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def title_of(page):
    return 'Labelled trees on six vertices - page %d of %d' % (page, PAGES)


def skip(reason):
    print('SKIPPED: ' + reason, flush=True)
    sys.exit(SKIP)


# ---- setting up: packages, the build, the expected pages, the server ----

def need_packages(source_dir, groups):
    script = os.path.join(source_dir, 'scripts', 'need-packages')
    return subprocess.run([script] + groups).returncode == 0


def import_selenium():
    try:
        import selenium  # noqa: F401
        return True
    except ImportError:
        return False


def make_ready(source_dir, out_dir):
    if not need_packages(source_dir, ['web']) or not shutil.which('em++'):
        skip('emscripten cannot be installed here, so there is no web build to test')
    if not (need_packages(source_dir, ['browser']) and os.access(CHROMIUM, os.X_OK)
            and os.access(CHROMEDRIVER, os.X_OK) and import_selenium()):
        skip('Chromium, chromium-driver or python3-selenium (for %s) cannot be installed here'
             % sys.executable)
    site = os.path.join(out_dir, 'site')
    shutil.rmtree(site, ignore_errors=True)
    started = time.monotonic()
    build = subprocess.run([os.path.join(source_dir, 'scripts', 'web-build'), site])
    if build.returncode != 0:
        print('FAIL  scripts/web-build exited with status %d' % build.returncode)
        sys.exit(1)
    measured['build_seconds'] = time.monotonic() - started
    print('info  web build took %.1f s' % measured['build_seconds'])
    return site


def expected_pages(export_tool, out_dir):
    folder = os.path.join(out_dir, 'expected')
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    subprocess.run([export_tool, '--out', folder], check=True)
    pages = {}
    for page in range(1, PAGES + 1):
        with open(os.path.join(folder, 'page-%d.png' % page), 'rb') as f:
            width, height, rgb, _ = png_rgb.read_png(f.read())
        assert (width, height) == (WIDTH, HEIGHT)
        pages[page] = rgb
    return pages


class Server:
    """The site on 127.0.0.1 at a free port, noting every request."""

    def __init__(self, site):
        requests = self.requests = []

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_request(self, code='-', size='-'):
                requests.append((self.path, int(code) if str(code).isdigit() else code))

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=site))
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# ---- the browser ----

# Installed before the page's own scripts: every title the program sets (not
# the page's own, which has no page number) and
# every key the page receives, with their times on the page's clock (0 at
# navigation).
RECORDER = r'''
window.seen_titles = [];
window.seen_keys = [];
new MutationObserver(function(records) {
  records.forEach(function(record) {
    if (record.target.nodeName === 'TITLE')
      record.addedNodes.forEach(function(text) {
        if (text.textContent.indexOf(' - page ') >= 0)
          window.seen_titles.push([text.textContent, performance.now()]);
      });
  });
}).observe(document, {childList: true, subtree: true});
window.addEventListener('keydown', function(event) {
  if (!event.repeat) window.seen_keys.push(event.timeStamp);
}, true);
// Whether the page cancelled the browser's own action, read once the event
// has been through every listener.
window.seen_defaults = [];
['keydown', 'keyup', 'wheel', 'touchstart', 'touchmove', 'touchend'].forEach(function(type) {
  window.addEventListener(type, function(event) {
    setTimeout(function() {
      window.seen_defaults.push([event.type, event.key || '', event.defaultPrevented]);
    }, 0);
  }, {capture: true, passive: true});
});
'''

def canvas_pixels(canvas_id):
    """A script that returns the canvas's RGBA bytes in base64."""
    return r'''
var data = document.getElementById('%s').getContext('2d').getImageData(0, 0, 800, 600).data;
var text = '';
for (var i = 0; i < data.length; i += 32768)
  text += String.fromCharCode.apply(null, data.subarray(i, i + 32768));
return btoa(text);
''' % canvas_id


CANVAS_PIXELS = canvas_pixels('canvas')


def start_browser(user_data_dir):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ['--headless=new', '--window-size=1024,1000', '--user-data-dir=' + user_data_dir,
                     '--force-device-scale-factor=1', '--force-color-profile=srgb', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--disable-default-apps', '--disable-extensions', '--mute-audio',
                     # Every host but the test's own server fails to resolve.
                     '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1']:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')   # Chromium's sandbox refuses to run as root
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    service = Service(CHROMEDRIVER, log_path=os.devnull)
    return webdriver.Chrome(service=service, options=options)


def descendants(root_pid):
    children = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                with open('/proc/%s/stat' % entry) as f:
                    fields = f.read().rsplit(')', 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], [root_pid]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open('/proc/%d/stat' % pid) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            total += int(fields[11]) + int(fields[12])   # utime, stime
        except OSError:
            pass
    return total / os.sysconf('SC_CLK_TCK')


def renderer_pids(driver):
    pids = []
    for pid in descendants(driver.service.process.pid):
        try:
            with open('/proc/%d/cmdline' % pid, 'rb') as f:
                command = f.read()
            # Chromium's own interface pages run in renderers of their own, and
            # at times work while the page rests: they are not the page's cost.
            if b'--type=renderer' in command and b'--top-chrome-webui' not in command:
                pids.append(pid)
        except OSError:
            pass
    return pids


class Page:
    """The gallery's page in the browser, and ways of using it."""

    def __init__(self, driver):
        self.driver = driver

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def titles(self):
        return self.script('return window.seen_titles')

    def wait_for_title_count(self, count, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if len(self.titles()) >= count:
                return True
            time.sleep(0.01)
        return False

    def shown(self):
        titles = self.titles()
        return titles[-1][0] if titles else None

    def key(self, event_type, key='a', code='KeyA', key_code=65, repeat=False, text=None, modifiers=0):
        """One key event as the keyboard sends it; a keyDown with text also
        types a character (a keypress, which is what activates a button).
        Keys held with Ctrl, Alt or Meta type nothing."""
        command = {'type': event_type, 'key': key, 'code': code, 'windowsVirtualKeyCode': key_code,
                   'autoRepeat': repeat, 'modifiers': modifiers}
        if event_type == 'keyDown' and (text or len(key) == 1) and not modifiers & (ALT | CTRL | META):
            command['text'] = text or key
        self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', command)

    def press(self, **key):
        self.key('keyDown', **key)
        self.key('keyUp', **key)

    def canvas_centre(self):
        rect = self.script('var r = document.getElementById("canvas").getBoundingClientRect();'
                           'return [r.left + r.width / 2, r.top + r.height / 2];')
        return rect[0], rect[1]

    def element_text(self, element_id):
        return self.script('return document.getElementById(arguments[0]).textContent', element_id)

    def element_hidden(self, element_id):
        return self.script('return document.getElementById(arguments[0]).hidden', element_id)

    def canvas(self):
        return self.driver.find_element('id', 'canvas')

    def rect(self, element_id):
        return self.script('var r = document.getElementById(arguments[0]).getBoundingClientRect();'
                           'return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,'
                           '        width: r.width, height: r.height};', element_id)

    def viewport(self):
        return self.script('return [document.documentElement.clientWidth, document.documentElement.clientHeight,'
                           '        document.documentElement.scrollWidth, window.scrollY]')

    def cancelled(self, since):
        """The events since the index `since` of seen_defaults whose default
        action the page cancelled, as (type, key)."""
        time.sleep(0.05)
        return [(kind, key) for kind, key, prevented in self.script('return window.seen_defaults')[since:]
                if prevented]

    def defaults_seen(self):
        return len(self.script('return window.seen_defaults'))

    def set_window_size(self, width, height):
        self.driver.set_window_size(width, height)
        time.sleep(0.3)


# ---- the checks ----

def differing_pixels(rgb, expected):
    """How many pixels of two RGB pictures differ; -1 when none was read."""
    if rgb is None:
        return -1
    return sum(1 for i in range(0, len(expected), 3) if rgb[i:i + 3] != expected[i:i + 3])


def write_ppm(path, rgb):
    with open(path, 'wb') as f:
        f.write(b'P6 %d %d 255\n' % (WIDTH, HEIGHT) + rgb)


def check_canvas(page, number, expected, out_dir):
    rgba = base64.b64decode(page.script(CANVAS_PIXELS))
    rgb = b''.join(rgba[i:i + 3] for i in range(0, len(rgba), 4))
    opaque = rgba[3::4] == b'\xff' * (WIDTH * HEIGHT)
    through_image_data = differing_pixels(rgb, expected) if opaque else -1
    if not check(through_image_data == 0, 'page %d: getImageData gives the export\'s page (%d pixels differ%s)'
                 % (number, max(through_image_data, 0), '' if opaque else ', not all opaque')):
        write_ppm(os.path.join(out_dir, 'seen-page-%d.ppm' % number), rgb)

    data_url = page.script('return document.getElementById("canvas").toDataURL("image/png")')
    width, height, rgb, _ = png_rgb.read_png(base64.b64decode(data_url.split(',', 1)[1]))
    check((width, height) == (WIDTH, HEIGHT) and differing_pixels(rgb, expected) == 0,
          'page %d: toDataURL gives the export\'s page' % number)

    width, height, rgb, _ = png_rgb.read_png(page.canvas().screenshot_as_png)
    if not check((width, height) == (WIDTH, HEIGHT) and differing_pixels(rgb, expected) == 0,
                 'page %d: a screenshot of the canvas shows the export\'s page (%dx%d)' % (number, width, height)):
        if (width, height) == (WIDTH, HEIGHT):
            write_ppm(os.path.join(out_dir, 'seen-shot-%d.ppm' % number), rgb)


def check_shown(page, number, expected, out_dir):
    check(page.shown() == title_of(number) and page.driver.title == title_of(number),
          'page %d: the title is "%s" (saw "%s")' % (number, title_of(number), page.driver.title))
    check(page.element_text('heading') == title_of(number), 'page %d: the heading follows the title' % number)
    check_told(page, number)
    check_canvas(page, number, expected[number], out_dir)


told = {}


def check_told(page, number):
    """What a screen reader hears: the live region announces the page by its
    title, and the picture's text alternative names the page and its trees."""
    live = page.script('var s = document.getElementById("status");'
                       'return [s.getAttribute("role"), s.getAttribute("aria-live"), s.textContent]')
    check(live[0] == 'status' or live[1] in ('polite', 'assertive'),
          'page %d: the status line is a live region' % number)
    check(title_of(number) in live[2], 'page %d: the announcement holds the title ("%s")' % (number, live[2]))
    label = page.script('var c = document.getElementById("canvas");'
                        'return [c.getAttribute("role"), c.getAttribute("aria-label")]')
    first, last = (number - 1) * PER_PAGE, min(number * PER_PAGE, TREES) - 1
    check(label[0] == 'img' and label[1].startswith('Page %d of %d: the trees %d to %d,' % (number, PAGES, first, last)),
          'page %d: the canvas\'s text alternative names the page and its trees %d to %d ("%s")'
          % (number, first, last, label[1]))
    told[number] = (live[2], label[1])


def stays(page, count, what):
    time.sleep(QUIET_WAIT_S)
    return check(len(page.titles()) == count, what + ' turns no page (%d titles, want %d)'
                 % (len(page.titles()), count))


class Stranded(Exception):
    """The gallery is not on the page the next steps start from."""


def turned_to(page, count, number, what):
    arrived = page.wait_for_title_count(count)
    titles = [t for t, _ in page.titles()]
    if not check(arrived and titles[count - 1] == title_of(number), '%s turns to page %d' % (what, number)):
        raise Stranded('not on page %d' % number)
    time.sleep(QUIET_WAIT_S)
    if not check(len(page.titles()) == count, '%s turns exactly one page (%d titles, want %d)'
                 % (what, len(page.titles()), count)):
        raise Stranded('past page %d' % number)


def key_latency(page, count):
    """Milliseconds from the last key to the page it turned to."""
    return page.titles()[count - 1][1] - page.script('return window.seen_keys')[-1]


def idle_cpu(driver, seconds):
    """The page's renderers' share of a core over `seconds` at rest, all of
    Chromium's, and how many renderers there are. When the renderers are over
    the limit it measures `seconds` more: a one-off piece of Chromium's work
    (a collection, a first run's caches) lands in one window, a page's own
    timer or animation frame in both."""
    time.sleep(1)   # let the read-backs of the checks settle
    renderers = renderer_pids(driver)
    everything = descendants(driver.service.process.pid)
    for window in range(2):
        before = [cpu_seconds([pid]) for pid in renderers]
        before_all, started = cpu_seconds(everything), time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - started
        spent = [cpu_seconds([pid]) - b for pid, b in zip(renderers, before)]
        cpu, cpu_all = sum(spent) / elapsed, (cpu_seconds(everything) - before_all) / elapsed
        print('info  at rest over %.0f s: renderers %.3f %% of a core (seconds by renderer: %s), all of Chromium '
              '%.3f %%' % (seconds, 100 * cpu, ', '.join('%.2f' % t for t in spent), 100 * cpu_all), flush=True)
        if cpu < IDLE_CPU_LIMIT:
            break
    return cpu, cpu_all, len(renderers)


def check_browser_keys(page):
    """Tab, the keys held with Ctrl, Alt or Meta, lone modifiers and Enter on
    a link are the browser's: the page turns no page for them and leaves
    their default action alone."""
    count = len(page.titles())
    page.script('document.activeElement.blur()')
    since = page.defaults_seen()
    page.press(key='Tab', code='Tab', key_code=9)
    check(page.script('return document.activeElement.id') == 'next-page', 'Tab moves the focus to the Next page button')
    page.press(key='Tab', code='Tab', key_code=9)
    check(page.script('return document.activeElement.getAttribute("href")') == 'index.html',
          'Tab again moves it on to the link to the explorer')
    page.key('keyDown', key='Shift', code='ShiftLeft', key_code=16, modifiers=SHIFT)
    page.press(key='Tab', code='Tab', key_code=9, modifiers=SHIFT)
    page.key('keyUp', key='Shift', code='ShiftLeft', key_code=16)
    check(page.script('return document.activeElement.id') == 'next-page', 'Shift+Tab moves it back')
    stays(page, count, 'Tab and Shift+Tab')
    check(page.cancelled(since) == [], 'the page cancels none of the Tab keys (cancelled %s)' % page.cancelled(since))

    # A link's own keys: Enter on the focused link follows it (the test
    # keeps the browser on the page by cancelling the click itself).
    page.script('window.link_followed = false;'
                'document.querySelector("a[href=\'index.html\']").addEventListener("click", function(event) {'
                '  window.link_followed = true; event.preventDefault(); }, {once: true});'
                'document.querySelector("a[href=\'index.html\']").focus()')
    page.press(key='Enter', code='Enter', key_code=13, text='\r')
    check(page.script('return window.link_followed'), 'Enter on the focused link follows it')
    stays(page, count, 'Enter on the focused link')
    # Focusing the link scrolled it into view; the screenshots want the top.
    page.script('document.activeElement.blur(); window.scrollTo(0, 0)')

    held = {CTRL: ('Control', 'ControlLeft', 17), ALT: ('Alt', 'AltLeft', 18), META: ('Meta', 'MetaLeft', 91),
            SHIFT: ('Shift', 'ShiftLeft', 16)}
    combos = [  # (modifiers, key, code, key code, what it is to the browser)
        (CTRL, '=', 'Equal', 187, 'Ctrl+= (zoom in)'),
        (CTRL, '-', 'Minus', 189, 'Ctrl+- (zoom out)'),
        (CTRL, 'f', 'KeyF', 70, 'Ctrl+F (find)'),
        (CTRL, 'p', 'KeyP', 80, 'Ctrl+P (print)'),
        (CTRL | SHIFT, 'Tab', 'Tab', 9, 'Ctrl+Shift+Tab (the tab before)'),
        (ALT, 'd', 'KeyD', 68, 'Alt+D (the address bar)'),
        (META, 'c', 'KeyC', 67, 'Meta+C (copy)'),
        (0, 'Shift', 'ShiftLeft', 16, 'a lone Shift'),
        (0, 'Control', 'ControlRight', 17, 'a lone Ctrl'),
        (0, 'Alt', 'AltLeft', 18, 'a lone Alt'),
        (0, 'Meta', 'MetaLeft', 91, 'a lone Meta'),
        (0, 'CapsLock', 'CapsLock', 20, 'Caps Lock'),
        (0, 'F1', 'F1', 112, 'F1, a function key (F5 reloads, F11 fills the screen)'),
    ]
    for modifiers, key, code, key_code, what in combos:
        since = page.defaults_seen()
        # As a keyboard sends them: each modifier goes down, the key, then up again.
        down = [bit for bit in (CTRL, ALT, META, SHIFT) if modifiers & bit]
        pressed = 0
        for bit in down:
            pressed |= bit
            name, bit_code, bit_key_code = held[bit]
            page.key('keyDown', key=name, code=bit_code, key_code=bit_key_code, modifiers=pressed)
        page.press(key=key, code=code, key_code=key_code, modifiers=modifiers)
        for bit in reversed(down):
            pressed &= ~bit
            name, bit_code, bit_key_code = held[bit]
            page.key('keyUp', key=name, code=bit_code, key_code=bit_key_code, modifiers=pressed)
        stays(page, count, what)
        cancelled = page.cancelled(since)
        check(cancelled == [], '%s keeps its default action (the page cancelled %s)' % (what, cancelled))


def check_scrolling(page):
    """In an 800x600 window: the picture and the Next page button in view,
    nothing wider than the window, and a wheel or a finger drag over the
    picture scrolls the page, whose text runs on below."""
    count = len(page.titles())
    page.set_window_size(800, 600)
    page.script('window.scrollTo(0, 0)')
    width, height, scroll_width, _ = page.viewport()
    canvas, button = page.rect('canvas'), page.rect('next-page')
    check(canvas['left'] >= 0 and canvas['top'] >= 0 and canvas['right'] <= width and canvas['bottom'] <= height,
          'in an 800x600 window the whole picture is in view (%.0fx%.0f at %.0f,%.0f in %dx%d)'
          % (canvas['width'], canvas['height'], canvas['left'], canvas['top'], width, height))
    check(button['top'] >= 0 and button['bottom'] <= height and button['right'] <= width,
          'in an 800x600 window the Next page button is in view (bottom at %.0f of %d)' % (button['bottom'], height))
    check(scroll_width <= width, 'nothing runs off the side (%d px wide in %d)' % (scroll_width, width))

    x, y = page.canvas_centre()
    since = page.defaults_seen()
    page.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {'type': 'mouseWheel', 'x': x, 'y': y,
                                                             'deltaX': 0, 'deltaY': 200})
    deadline = time.monotonic() + 2
    while page.viewport()[3] == 0 and time.monotonic() < deadline:
        time.sleep(0.02)
    check(page.viewport()[3] > 0, 'a wheel over the picture scrolls the page (to %d)' % page.viewport()[3])
    check(page.cancelled(since) == [], 'the wheel over the picture is not cancelled')
    stays(page, count, 'the wheel over the picture')

    page.script('window.scrollTo(0, 0)')
    time.sleep(0.1)
    since = page.defaults_seen()
    page.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1})
    try:
        touch = page.driver.execute_cdp_cmd
        touch('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        for step in range(1, 21):
            touch('Input.dispatchTouchEvent', {'type': 'touchMove', 'touchPoints': [{'x': x, 'y': y - 8 * step}]})
            time.sleep(0.016)
        touch('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
        deadline = time.monotonic() + 2
        while page.viewport()[3] == 0 and time.monotonic() < deadline:
            time.sleep(0.02)
    finally:
        page.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': False})
    check(page.viewport()[3] > 0, 'a finger dragged up over the picture scrolls the page (to %d)' % page.viewport()[3])
    check(page.cancelled(since) == [], 'the drag\'s touches are not cancelled (cancelled %s)' % page.cancelled(since))
    stays(page, count, 'a finger drag over the picture')
    # The drag's fling may still be scrolling: let it come to rest first.
    settled, deadline = page.viewport()[3], time.monotonic() + 3
    while time.monotonic() < deadline:
        time.sleep(0.2)
        now = page.viewport()[3]
        if now == settled:
            break
        settled = now
    page.script('window.scrollTo(0, 0)')
    page.set_window_size(1024, 1000)


def check_key_picture(page):
    """The key picture is loaded and stands beside the legend's table."""
    shown = page.script('var k = document.getElementById("key");'
                        'return [k.complete, k.naturalWidth, k.naturalHeight, k.getAttribute("alt") || ""]')
    check(shown[0] and shown[1:3] == [240, 240] and 'label' in shown[3],
          'the key picture of the labels is shown, 240x240, with a text alternative (%s)' % shown)
    key, legend = page.rect('key'), page.rect('legend')
    check(key['left'] >= legend['right'] and key['top'] < legend['bottom'] and legend['top'] < key['bottom'],
          'the key picture stands beside the legend (key %s, legend %s)' % (key, legend))


def check_enlarged(page, expected):
    """In a window with room for twice the picture, each of its pixels is
    a 2x2 block of the screen's: the export's page, enlarged, never smoothed."""
    page.set_window_size(1800, 1500)
    width = page.rect('canvas')['width']
    shot_width, shot_height, rgb, _ = png_rgb.read_png(page.canvas().screenshot_as_png)
    row = WIDTH * 3
    doubled = bytearray()
    for y in range(HEIGHT):
        line = expected[y * row:(y + 1) * row]
        wide = bytearray(2 * row)
        for k in range(3):
            wide[k::6] = line[k::3]
            wide[3 + k::6] = line[k::3]
        doubled += wide + wide
    differ = differing_pixels(rgb, bytes(doubled)) if (shot_width, shot_height) == (2 * WIDTH, 2 * HEIGHT) else -1
    check(width == 2 * WIDTH and differ == 0,
          'a 1800x1500 window shows the picture at twice its size, each pixel a 2x2 block (%.0f px wide, '
          '%dx%d shot, %d pixels differ)' % (width, shot_width, shot_height, differ))
    page.set_window_size(1024, 1000)


def check_narrow(page):
    page.driver.set_window_size(420, 1000)
    time.sleep(0.3)
    width = page.script('return document.getElementById("canvas").getBoundingClientRect().width')
    check(0 < width < WIDTH, 'a narrow window scales the canvas down to fit (%.0f px wide)' % width)
    shot_width, shot_height, rgb, _ = png_rgb.read_png(page.canvas().screenshot_as_png)
    colours = {rgb[i:i + 3] for i in range(0, len(rgb), 3)}
    gallery_colours = {bytes(c) for c in [(255, 255, 255), (0, 0, 0), (210, 110, 210), (210, 110, 110),
                                          (110, 210, 210), (110, 210, 110)]}
    check(colours <= gallery_colours, 'the scaled-down canvas (%dx%d) is not smoothed: %d colours, all the gallery\'s'
          % (shot_width, shot_height, len(colours)))
    page.driver.set_window_size(1024, 1000)
    time.sleep(0.3)


def severe_log_entries(driver):
    seen = []
    for entry in driver.get_log('browser'):
        if entry['level'] == 'SEVERE' and entry['message'] not in seen:
            seen.append(entry['message'])
    return seen


def run(args):
    site = make_ready(args.source_dir, args.out_dir)
    expected = expected_pages(args.export_tool, args.out_dir)

    check(set(SITE_FILES) <= set(os.listdir(site)), 'the folder holds %s (holds %s)'
          % (', '.join(SITE_FILES), ', '.join(sorted(os.listdir(site)))))
    present = [name for name in SITE_FILES if os.path.isfile(os.path.join(site, name))]
    sizes = {name: os.path.getsize(os.path.join(site, name)) for name in present}
    gzipped = sum(len(gzip.compress(open(os.path.join(site, name), 'rb').read(), 9)) for name in present)
    print('info  folder %d bytes (%s), %d bytes gzipped' % (
        sum(sizes.values()), ', '.join('%s %d' % item for item in sizes.items()), gzipped))
    measured.update(sizes=sizes, gzipped=gzipped)
    check(gzipped <= GZIPPED_LIMIT, 'the folder is at most %d bytes gzipped' % GZIPPED_LIMIT)

    server = Server(site)
    user_data_dir = tempfile.mkdtemp(prefix='tree-gallery-chromium-')
    driver = start_browser(user_data_dir)
    try:
        use_the_page(driver, server, site, expected, args)
        check_documented_serving(driver, site, args.source_dir)
    except Stranded as stranded:
        check(False, 'the remaining steps: the gallery is %s' % stranded)
    finally:
        driver.quit()
        server.close()
        shutil.rmtree(user_data_dir, ignore_errors=True)

    served = {path for path, _ in server.requests}
    # 304: the restart's reload, answered from the browser's cache.
    check(all(code in (200, 304) for _, code in server.requests) and
          served == {'/' + name for name in SITE_FILES},
          'the browser asked only for the folder\'s files, each served: %s' % sorted(server.requests))


BROWSER_MARK = '(needs a browser)'


def documented_serving(source_dir):
    """The commands the README and the guide print to serve the site, each
    marked as needing a browser."""
    commands = set()
    for document in ('README.md', os.path.join('docs', 'guide.md')):
        with open(os.path.join(source_dir, document), encoding='utf-8') as f:
            for line in f:
                if BROWSER_MARK in line and 'http.server' in line:
                    commands.add(line.split('#')[0].strip())
    return commands


def check_documented_serving(driver, site, source_dir):
    """Each serving command of the docs, run as printed beside a build-web
    that is the site (on a free port, given last, rather than 8000), serves
    the gallery: page 1 is shown."""
    commands = documented_serving(source_dir)
    check(SERVE_COMMAND in commands, 'the docs print the command the page names (%s)' % sorted(commands))
    for command in sorted(commands):
        folder = tempfile.mkdtemp(prefix='tree-gallery-serve-')
        os.symlink(site, os.path.join(folder, 'build-web'))
        with socket.socket() as probe:
            probe.bind(('127.0.0.1', 0))
            port = probe.getsockname()[1]
        server = subprocess.Popen(shlex.split(command) + [str(port)], cwd=folder,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        url = 'http://127.0.0.1:%d/gallery.html' % port
        try:
            answered = False
            for _ in range(100):
                try:
                    answered = urllib.request.urlopen(url, timeout=1).status == 200
                    break
                except OSError:
                    time.sleep(0.1)
            driver.get(url)
            check(answered and Page(driver).wait_for_title_count(1),
                  '`%s` serves the gallery, page 1 shown' % command)
        finally:
            server.terminate()
            server.wait()
            shutil.rmtree(folder, ignore_errors=True)


def use_the_page(driver, server, site, expected, args):
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': RECORDER})
    page = Page(driver)
    driver.get(server.url + 'gallery.html')

    # Page 1, and how soon it came.
    if not check(page.wait_for_title_count(1), 'page 1 is shown'):
        raise Stranded('not showing page 1')
    first_ms = measured['first_page_ms'] = page.titles()[0][1]
    print('info  page 1 drawn %.0f ms after navigation' % first_ms)
    check_shown(page, 1, expected, args.out_dir)
    check(not page.element_hidden('next-page'), 'the Next page button is shown')
    # The README's picture of this page is what the browser shows now.
    shown = args.screenshot or os.path.join(args.out_dir, 'web-page.png')
    driver.save_screenshot(shown)
    with open(shown, 'rb') as now, open(os.path.join(args.source_dir, 'docs', 'web-page.png'), 'rb') as kept:
        check(png_rgb.read_png(now.read())[:3] == png_rgb.read_png(kept.read())[:3],
              'docs/web-page.png is page 1 as the browser shows it (scripts/remake-pictures remakes it)')

    cpu, cpu_all, renderers = idle_cpu(page.driver, args.idle_seconds)
    measured.update(idle_renderer=cpu, idle_chromium=cpu_all, idle_seconds=args.idle_seconds)
    print('info  waiting page: renderer %.3f %% of a core over %.0f s (%d renderer processes); '
          'all of Chromium %.3f %%' % (100 * cpu, args.idle_seconds, renderers, 100 * cpu_all))
    check(renderers > 0 and cpu < IDLE_CPU_LIMIT, 'a waiting page costs under 1 % of a core')

    latencies = []
    # 1 -> 2: a key. Before, what must not turn it: releasing a key,
    # moving the mouse, clicking and tapping the canvas.
    page.key('keyUp')
    stays(page, 1, 'a key release')
    x, y = page.canvas_centre()
    for step in range(40):
        driver.execute_cdp_cmd('Input.dispatchMouseEvent', {'type': 'mouseMoved', 'x': x + step, 'y': y})
    for event_type in ['mousePressed', 'mouseReleased']:
        driver.execute_cdp_cmd('Input.dispatchMouseEvent',
                               {'type': event_type, 'x': x, 'y': y, 'button': 'left', 'clickCount': 1})
    stays(page, 1, 'moving the mouse and clicking on the canvas')
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
    stays(page, 1, 'a tap on the canvas')
    check_browser_keys(page)
    # Away from the picture, Space scrolls as on any page and turns nothing.
    page.set_window_size(800, 600)
    page.script('document.activeElement.blur(); window.scrollTo(0, 0)')
    page.press(key=' ', code='Space', key_code=32)
    deadline = time.monotonic() + 2
    while page.viewport()[3] == 0 and time.monotonic() < deadline:
        time.sleep(0.02)
    check(page.viewport()[3] > 0, 'Space with the focus off the picture scrolls the page (to %d)' % page.viewport()[3])
    stays(page, 1, 'Space with the focus off the picture')
    page.set_window_size(1024, 1000)
    page.script('window.scrollTo(0, 0); document.getElementById("canvas").focus()')
    page.press()
    turned_to(page, 2, 2, 'a key on the picture')
    latencies.append(key_latency(page, 2))
    check_shown(page, 2, expected, args.out_dir)
    check_key_picture(page)
    check_scrolling(page)
    check_shown(page, 2, expected, args.out_dir)

    # 2 -> 3: the button, clicked with the mouse.
    driver.find_element('id', 'next-page').click()
    turned_to(page, 3, 3, 'the Next page button')
    check_shown(page, 3, expected, args.out_dir)

    # 3 -> 4: a key held down, its auto-repeats arriving as the browser sends them.
    page.key('keyDown', key='ArrowDown', code='ArrowDown', key_code=40)
    for _ in range(12):
        time.sleep(0.03)
        page.key('keyDown', key='ArrowDown', code='ArrowDown', key_code=40, repeat=True)
    page.key('keyUp', key='ArrowDown', code='ArrowDown', key_code=40)
    turned_to(page, 4, 4, 'a key held down with 12 repeats')
    latencies.append(key_latency(page, 4))
    check_shown(page, 4, expected, args.out_dir)

    # 4 -> 5: Enter on the focused button: one key, not a key and a click.
    page.script('document.getElementById("next-page").focus()')
    page.press(key='Enter', code='Enter', key_code=13, text='\r')
    turned_to(page, 5, 5, 'Enter on the focused Next page button')
    latencies.append(key_latency(page, 5))
    check_shown(page, 5, expected, args.out_dir)

    # 5 -> 6 -> 7: two keys in one task, so the second is queued while the
    # page it leads to is drawn; it turns that page once shown.
    page.script('for (var i = 0; i < 2; ++i)'
                '  document.dispatchEvent(new KeyboardEvent("keydown", {bubbles: true, key: "x"}));')
    page.wait_for_title_count(7)
    if not check([t for t, _ in page.titles()][5:] == [title_of(6), title_of(7)],
                 'a key queued while page 6 is drawn turns it once shown'):
        raise Stranded('not on page 7')
    stays(page, 7, 'nothing more after the two keys')
    check_shown(page, 7, expected, args.out_dir)

    # A flood of pointer motion, a hundred events a task as a busy mouse
    # sends them: SDL's queue holds ten thousand events and drops what
    # comes after, so a wait that let them pile up would lose the key
    # that follows.
    driver.execute_async_script('''
        var done = arguments[arguments.length - 1], canvas = document.getElementById("canvas"), sent = 0;
        (function burst() {
          for (var i = 0; i < 100; ++i, ++sent)
            canvas.dispatchEvent(new MouseEvent("mousemove", {bubbles: true, clientX: 100 + sent % 300,
                                                              clientY: 100}));
          if (sent < 12000) setTimeout(burst, 0); else done();
        })();''')
    stays(page, 7, 'twelve thousand mouse motions')
    page.press(key=' ', code='Space', key_code=32)
    turned_to(page, 8, 8, 'the space bar after them')
    latencies.append(key_latency(page, 8))
    check_shown(page, 8, expected, args.out_dir)
    check_enlarged(page, expected[8])
    check(len(told) >= PAGES - 1 and len(set(told.values())) == len(told)
          and len({live for live, _ in told.values()}) == len(told),
          'each page is announced and described in its own words (%d pages seen)' % len(told))
    measured['next_page_ms'] = latencies
    print('info  next page drawn %s ms after the key' % ', '.join('%.1f' % ms for ms in latencies))

    # After page 8: the end, with its status, and a way back.
    page.press()
    ended = False
    deadline = time.monotonic() + 5
    while not ended and time.monotonic() < deadline:
        ended = 'ended' in page.element_text('status')
        time.sleep(0.02)
    check(page.element_text('status') == 'The gallery has ended (exit status 0).',
          'after page 8 the page says the program ended with status 0 (says "%s")' % page.element_text('status'))
    check(page.element_hidden('next-page') and not page.element_hidden('start-again'),
          'the Next page button gives way to Start again')
    check(page.script('return document.activeElement.id') == 'start-again', 'Start again has the focus')
    check(len(page.titles()) == 8, 'the ended program sets no more titles')
    check_narrow(page)

    page.press(key='Enter', code='Enter', key_code=13, text='\r')
    check(page.wait_for_title_count(1) and page.shown() == title_of(1), 'Enter on Start again begins at page 1')
    rgba = base64.b64decode(page.script(CANVAS_PIXELS))
    check(differing_pixels(b''.join(rgba[i:i + 3] for i in range(0, len(rgba), 4)), expected[1]) == 0,
          'the restarted gallery draws page 1 again')

    errors = severe_log_entries(driver)
    check(not errors, 'the browser logged no errors%s' % (': ' + '; '.join(errors) if errors else ''))

    # Opened as a file, the page cannot fetch its .wasm: it must say so.
    driver.get('file://' + os.path.abspath(os.path.join(site, 'gallery.html')))
    deadline = time.monotonic() + 5
    while 'could not run' not in page.element_text('status') and time.monotonic() < deadline:
        time.sleep(0.02)
    check(page.element_text('status').startswith('The gallery could not run: cannot load tree-gallery.wasm')
          and 'web server' in page.element_text('status') and page.element_hidden('next-page'),
          'opened as a file, the page says it cannot load the .wasm and to serve the folder ("%s")'
          % page.element_text('status'))
    check(SERVE_COMMAND in page.element_text('status'), 'opened as a file, the page names the command that serves it')
    shown = page.script('return Array.prototype.filter.call(document.querySelectorAll("button, a, input"),'
                        '  function(e) { return e.getClientRects().length > 0; })'
                        '.map(function(e) { return e.textContent.trim(); })')
    check('Start again' not in shown, 'opened as a file, the page offers no Start again (shows %s)' % shown)
    check(page.rect('canvas')['height'] == 0, 'opened as a file, no blank picture stands above the message')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('source_dir')
    parser.add_argument('export_tool')
    parser.add_argument('out_dir')
    parser.add_argument('--screenshot', help='also save page 1, as the browser shows it, here')
    parser.add_argument('--idle-seconds', type=float, default=10)
    parser.add_argument('--measurements', help='write what was measured here, as JSON')
    args = parser.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    run(args)
    if args.measurements:
        with open(args.measurements, 'w') as f:
            json.dump(measured, f)
    if failures:
        print('%d checks failed' % len(failures))
        sys.exit(1)
    print('all checks passed')


if __name__ == '__main__':
    main()
