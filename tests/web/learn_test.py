#!/usr/bin/env python3
"""The explorer's learning views in headless Chromium: one tree on sixteen
vertices opened by its address, the board a tree is built on by clicks, by
its address and by trusted keys alone, its refusal of a cycle, and
axe-core's WCAG 2.1 A and AA rules on the board. Each tree shown is held to
the export tool's own explanation.

    learn_test.py SOURCE_DIR EXPORT_TOOL OUT_DIR

Exits 77 (skipped) when the web build, the browser or axe-core cannot be had.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import explorer_test  # noqa: E402

check, failures = browser_test.check, browser_test.failures
SKIP = 77
TOP_16 = str(16 ** 14 - 1)   # above 2^53: a JavaScript number would round it


def tool_explanation(tool, option, tree):
    """The tool's steps, and its record by field."""
    out = subprocess.run([tool, option, tree, '-'], stdout=subprocess.PIPE, check=True).stdout.decode()
    lines = out.splitlines()
    return ([line for line in lines if line.startswith('step ')],
            dict(line.split(': ', 1) for line in lines if not line.startswith('step ')))


def click_vertex(page, label):
    """A trusted mouse click on the board's vertex `label`."""
    rect = page.js('var b = document.querySelector("#board-vertices [data-label=\'" + arguments[0] + "\']");'
                   'b.scrollIntoView({block: "center"}); var r = b.getBoundingClientRect();'
                   'return [r.left + r.width / 2, r.top + r.height / 2];', str(label))
    for kind in ['mousePressed', 'mouseReleased']:
        page.driver.execute_cdp_cmd('Input.dispatchMouseEvent',
                                    {'type': kind, 'x': rect[0], 'y': rect[1], 'button': 'left', 'clickCount': 1})


def check_sixteen(page, tool):
    page.go('#n=16&tree=' + TOP_16 + '&step=2')
    title = 'Tree %s of %d on sixteen vertices: (%s)' % (TOP_16, 16 ** 14, ' '.join(['16'] * 14))
    check(page.wait(lambda: page.text('card-title') == title),
          'tree 16^14 - 1 on sixteen vertices opens by its address, every digit kept (%s)' % page.text('card-title'))
    check(page.hash() == '#n=16&tree=' + TOP_16 + '&step=2', 'and its address stays as given (%s)' % page.hash())
    expected, _ = tool_explanation(tool, '--explain', ','.join(['16'] * 14))
    check(page.steps() == expected, 'its steps are the tool\'s word for word')
    check(page.text('step-sentence') == expected[1], 'step 2 is shown')
    check((page.text('card-digits') or '').startswith(TOP_16 + ' = ffffffffffffff in base 16; each digit + 1: 16'),
          'the card says how the index gives the sequence (%s)' % page.text('card-digits'))
    record = page.record()
    check('page' not in record and record.get('shape') == 'star', 'no page beyond eight vertices; its shape named')
    check(page.js('return getComputedStyle(document.getElementById("page-row")).display') == 'none',
          'the gallery\'s page gives way to the tree alone')
    page.go('#n=7&tree=9999')
    check(page.wait(lambda: page.text('card-title') == 'Tree 9999 of 16807 on seven vertices: (5 2 2 1 4)'),
          'on seven vertices the title gives n and the count')
    check(page.text('card-digits') == '9999 = 41103 in base 7; each digit + 1: 5 2 2 1 4',
          'and the index-to-sequence step (%s)' % page.text('card-digits'))
    page.type_into('find', '4 4 1 3 3 2 1')
    check(page.wait(lambda: (page.text('card-title') or '').startswith('Tree 1773099 of 4782969 on nine vertices')),
          'Find opens a nine-vertex sequence alone (%s)' % page.text('card-title'))


BUILT = '1-3,2-3,3-4,5-4,4-6'


def check_built(page, how, tool):
    ok = page.wait(lambda: page.hash() == '#n=6&build=' + BUILT)
    check(ok, '%s: the address keeps the edges in the order made (%s)' % (how, page.hash()))
    check(page.wait(lambda: (page.text('card-title') or '').startswith('Tree 525 of 1296')),
          '%s: the card of tree 525 opens (%s)' % (how, page.text('card-title')))
    check(page.js('return document.getElementById("encoding").checked'), '%s: at its encoding' % how)
    steps, record = tool_explanation(tool, '--explain-edges', BUILT.replace(',', ' '))
    said = page.text('board-tree') or ''
    check(said == 'A tree: its sequence is (3 3 4 4), its index 525, its shape %s.' % record['shape'],
          '%s: the board gives the sequence, index and shape (%s)' % (how, said))
    check(page.steps() == steps, '%s: the card\'s steps are the tool\'s encoding' % how)
    check(page.shows(6, 4), '%s: its page is shown, its cell marked' % how)


def check_board(page, tool):
    page.go('#n=6&page=1')
    page.shows(6, 1)
    page.js('document.getElementById("build").click()')
    check(page.wait(lambda: page.hash() == '#n=6&build='), 'Build opens an empty board (%s)' % page.hash())
    check(page.text('board-said') == '0 edges in 6 parts: choose two vertices to join them',
          'the empty board says what it holds (%s)' % page.text('board-said'))
    pairs = [pair.split('-') for pair in BUILT.split(',')]
    for a, b in pairs[:4]:
        click_vertex(page, a)
        click_vertex(page, b)
    check(page.wait(lambda: page.text('board-said') == '4 edges in 2 parts: join the parts'),
          'four edges in two parts are said (%s)' % page.text('board-said'))
    # A pair that would close a cycle is refused and the cycle named.
    click_vertex(page, 1)
    click_vertex(page, 4)
    check(page.wait(lambda: page.text('board-choice') == '1-4 would close the cycle 1-3-4-1, so it is not joined'),
          'a cycle-closing edge is refused and its cycle named (%s)' % page.text('board-choice'))
    check(page.hash() == '#n=6&build=1-3,2-3,3-4,5-4', 'and the board keeps its edges (%s)' % page.hash())
    # A joined pair chosen again is parted, and joined once more.
    click_vertex(page, 5)
    click_vertex(page, 4)
    check(page.wait(lambda: page.hash() == '#n=6&build=1-3,2-3,3-4'), 'choosing a joined pair parts it')
    click_vertex(page, 5)
    click_vertex(page, 4)
    click_vertex(page, 4)
    click_vertex(page, 6)
    check_built(page, 'by clicks', tool)

    page.go('#n=6&page=2')
    page.shows(6, 2)
    page.go('#n=6&build=' + BUILT)
    check_built(page, 'by its address', tool)

    # Keys alone: Build from the keyboard, then each vertex by its number or the arrows, Enter to choose.
    page.go('#n=6&page=1')
    page.shows(6, 1)
    page.js('document.getElementById("build").focus()')
    page.key('Enter', key_code=13, text='\r')
    page.wait(lambda: page.hash() == '#n=6&build=')
    for a, b in pairs:
        for label in (a, b):
            page.key(label, code='Digit' + label, key_code=48 + int(label), text=label)
            page.key('Enter', key_code=13, text='\r')
    check_built(page, 'by keys alone', tool)
    page.go('#n=6&build=')
    page.wait(lambda: page.text('board-said') == '0 edges in 6 parts: choose two vertices to join them')
    page.js('document.querySelector("#board-vertices [data-label=\'1\']").focus()')
    page.key('ArrowRight', key_code=39)
    page.key('ArrowRight', key_code=39)
    page.key('Enter', key_code=13, text='\r')
    page.key('ArrowLeft', key_code=37)
    page.key('ArrowLeft', key_code=37)
    page.key('Enter', key_code=13, text='\r')
    check(page.wait(lambda: page.hash() == '#n=6&build=3-1'), 'the arrows move round the ring (%s)' % page.hash())


def run(args):
    site = browser_test.make_ready(args.source_dir, args.out_dir)
    axe = explorer_test.install_axe(args.out_dir)
    server = browser_test.Server(site)
    user_data_dir = tempfile.mkdtemp(prefix='tree-learn-chromium-')
    driver = browser_test.start_browser(user_data_dir)
    driver.set_script_timeout(60)
    page = explorer_test.Explorer(driver)
    try:
        driver.get(server.url)
        check(page.shows(6, 1), 'the explorer opens')
        check_sixteen(page, args.export_tool)
        check_board(page, args.export_tool)
        if axe:
            page.go('#n=6&build=1-3,2-3')
            page.wait(lambda: page.text('board-said') == '2 edges in 4 parts: join the parts')
            explorer_test.check_axe(page, axe, 'the board')
        severe = browser_test.severe_log_entries(driver)
        check(not severe, 'the browser logged no errors%s' % (': ' + '; '.join(severe[:5]) if severe else ''))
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
    args = parser.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    had_axe = run(args)
    if failures:
        print('%d checks failed' % len(failures))
        sys.exit(1)
    if not had_axe:
        print('SKIPPED: axe-core cannot be installed here, so the accessibility rules were not checked')
        sys.exit(SKIP)
    print('all checks passed')


if __name__ == '__main__':
    main()
