#!/usr/bin/env python3
"""The web build in a real browser: builds build-web into OUT_DIR/site,
serves it on 127.0.0.1, drives headless Chromium through every page and
checks the canvas against the desktop export pixel for pixel, the titles,
the ways a page turns and does not turn, the exit status, the idle CPU and
the size of the folder.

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
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True   # no __pycache__ left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_rgb  # noqa: E402

SKIP = 77
PAGES = 8
WIDTH, HEIGHT = 800, 600
BROWSER_PACKAGES = ['chromium', 'chromium-driver', 'python3-selenium']
CHROMIUM, CHROMEDRIVER = '/usr/bin/chromium', '/usr/bin/chromedriver'
SITE_FILES = ['gallery.html', 'tree-gallery.js', 'tree-gallery.wasm']

# Loose enough for a loaded CI machine; the targets themselves (300 ms,
# 50 ms, 1 % of a core) are what scripts/bench-web reports against.
FIRST_PAGE_LIMIT_MS = 1000
NEXT_PAGE_LIMIT_MS = 200
IDLE_CPU_LIMIT = 0.01          # of one core
GZIPPED_LIMIT = 100 * 1024
QUIET_WAIT_S = 0.4             # how long a page must stay when nothing should turn it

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

def need_packages(source_dir, packages):
    script = os.path.join(source_dir, 'scripts', 'need-packages')
    return subprocess.run([script] + packages).returncode == 0


def import_selenium():
    try:
        import selenium  # noqa: F401
        return True
    except ImportError:
        return False


def make_ready(source_dir, out_dir):
    if not need_packages(source_dir, ['emscripten']) or not shutil.which('em++'):
        skip('emscripten cannot be installed here, so there is no web build to test')
    if not (need_packages(source_dir, BROWSER_PACKAGES) and os.access(CHROMIUM, os.X_OK)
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
'''

CANVAS_PIXELS = r'''
var data = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 800, 600).data;
var text = '';
for (var i = 0; i < data.length; i += 32768)
  text += String.fromCharCode.apply(null, data.subarray(i, i + 32768));
return btoa(text);
'''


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
                if b'--type=renderer' in f.read():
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

    def key(self, event_type, key='a', code='KeyA', key_code=65, repeat=False, text=None):
        """One key event as the keyboard sends it; a keyDown with text also
        types a character (a keypress, which is what activates a button)."""
        command = {'type': event_type, 'key': key, 'code': code, 'windowsVirtualKeyCode': key_code,
                   'autoRepeat': repeat}
        if event_type == 'keyDown' and (text or len(key) == 1):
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


# ---- the checks ----

def differing_pixels(rgb, expected):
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
    check((width, height) == (WIDTH, HEIGHT) and differing_pixels(rgb, expected) == 0,
          'page %d: a screenshot of the canvas shows the export\'s page (%dx%d)' % (number, width, height))


def check_shown(page, number, expected, out_dir):
    check(page.shown() == title_of(number) and page.driver.title == title_of(number),
          'page %d: the title is "%s" (saw "%s")' % (number, title_of(number), page.driver.title))
    check(page.element_text('heading') == title_of(number), 'page %d: the heading follows the title' % number)
    check_canvas(page, number, expected[number], out_dir)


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


def idle_cpu(page, seconds):
    time.sleep(1)   # let the read-backs of the checks settle
    renderers = renderer_pids(page.driver)
    everything = descendants(page.driver.service.process.pid)
    before, before_all, started = cpu_seconds(renderers), cpu_seconds(everything), time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - started
    return ((cpu_seconds(renderers) - before) / elapsed, (cpu_seconds(everything) - before_all) / elapsed,
            len(renderers))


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

    sizes = {name: os.path.getsize(os.path.join(site, name)) for name in SITE_FILES}
    check(sorted(os.listdir(site)) == sorted(SITE_FILES), 'the folder holds %s' % ', '.join(SITE_FILES))
    gzipped = sum(len(gzip.compress(open(os.path.join(site, name), 'rb').read(), 9)) for name in SITE_FILES)
    print('info  folder %d bytes (%s), %d bytes gzipped' % (
        sum(sizes.values()), ', '.join('%s %d' % item for item in sizes.items()), gzipped))
    measured.update(sizes=sizes, gzipped=gzipped)
    check(gzipped <= GZIPPED_LIMIT, 'the folder is at most %d bytes gzipped' % GZIPPED_LIMIT)

    server = Server(site)
    user_data_dir = tempfile.mkdtemp(prefix='tree-gallery-chromium-')
    driver = start_browser(user_data_dir)
    try:
        use_the_page(driver, server, site, expected, args)
    except Stranded as stranded:
        check(False, 'the remaining steps: the gallery is %s' % stranded)
    finally:
        driver.quit()
        server.close()
        shutil.rmtree(user_data_dir, ignore_errors=True)

    served = {path for path, _ in server.requests}
    # 304: the restart's reload, answered from the browser's cache.
    check(all(code in (200, 304) for _, code in server.requests) and
          served == {'/gallery.html', '/tree-gallery.js', '/tree-gallery.wasm'},
          'the browser asked only for the folder\'s files, each served: %s' % sorted(server.requests))


def use_the_page(driver, server, site, expected, args):
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': RECORDER})
    page = Page(driver)
    driver.get(server.url + 'gallery.html')

    # Page 1, and how soon it came.
    if not check(page.wait_for_title_count(1), 'page 1 is shown'):
        raise Stranded('not showing page 1')
    first_ms = measured['first_page_ms'] = page.titles()[0][1]
    print('info  page 1 drawn %.0f ms after navigation' % first_ms)
    check(first_ms < FIRST_PAGE_LIMIT_MS, 'page 1 is drawn within %d ms' % FIRST_PAGE_LIMIT_MS)
    check_shown(page, 1, expected, args.out_dir)
    check(not page.element_hidden('next-page'), 'the Next page button is shown')
    if args.screenshot:
        driver.save_screenshot(args.screenshot)

    cpu, cpu_all, renderers = idle_cpu(page, args.idle_seconds)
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
    page.press()
    turned_to(page, 2, 2, 'a key')
    latencies.append(key_latency(page, 2))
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
    measured['next_page_ms'] = latencies
    print('info  next page drawn %s ms after the key' % ', '.join('%.1f' % ms for ms in latencies))
    check(max(latencies) < NEXT_PAGE_LIMIT_MS, 'each key draws the next page within %d ms'
          % NEXT_PAGE_LIMIT_MS)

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
