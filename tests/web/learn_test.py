#!/usr/bin/env python3
"""The explorer's learning views in headless Chromium: one tree on sixteen
vertices opened by its address, the board a tree is built on by clicks, by
its address and by trusted keys alone, its refusal of a cycle; practice
drawn by its seed, checked step by step and scored; a random tree and the
steps hidden; a shape's relabellings; and axe-core's WCAG 2.1 A and AA
rules on the board, practice and the relabellings. Each tree shown is held
to the export tool's own explanation or counts.

    learn_test.py SOURCE_DIR EXPORT_TOOL OUT_DIR

Exits 77 (skipped) when the web build, the browser or axe-core cannot be had.
"""

import argparse
import os
import re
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

    page.key('Escape', key_code=27)
    check(page.wait(lambda: page.hash() == '#n=6&page=4' and page.js('return document.getElementById("card").hidden')),
          'Escape closes the card and the board, back to the tree\'s page (%s)' % page.hash())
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

    # Twelve vertices: chosen on the board, built as a path, its tree shown alone.
    page.js('var s = document.getElementById("board-n"); s.value = "12"; s.dispatchEvent(new Event("change"))')
    check(page.wait(lambda: page.hash() == '#n=12&build='), 'the board takes twelve vertices (%s)' % page.hash())
    path = ' '.join('%d-%d' % (v, v + 1) for v in range(1, 12))
    page.go('#n=12&build=' + path.replace(' ', ','))
    steps, record = tool_explanation(tool, '--explain-edges', path)
    check(page.wait(lambda: (page.text('card-title') or '').startswith('Tree %s of %d on twelve vertices'
                                                                       % (record['index'], 12 ** 10))),
          'a twelve-vertex path built opens its card (%s)' % page.text('card-title'))
    check(page.steps() == steps, 'whose steps are the tool\'s')


MASK = (1 << 64) - 1


def drawn_trees(n, count, seed):
    """The exercises a seed draws, by a splitmix64 of this test's own: uniform over the n^(n-2) trees."""
    trees, limit, state, drawn = n ** (n - 2), MASK - MASK % (n ** (n - 2)), seed, []
    while len(drawn) < count:
        state = (state + 0x9E3779B97F4A7C15) & MASK
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        z ^= z >> 31
        if z < limit:
            drawn.append(z % trees)
    return drawn


def sequence_of(n, index):
    digits = []
    for _ in range(n - 2):
        digits.insert(0, index % n + 1)
        index //= n
    return digits


def decoded(n, seq):
    """The smallest-leaf rule, written again here: the edges in order."""
    degree = {v: 1 for v in range(1, n + 1)}
    for x in seq:
        degree[x] += 1
    edges = []
    for k, x in enumerate(seq):
        leaf = min(v for v in degree if degree[v] == 1)
        edges.append((leaf, x))
        degree[leaf] -= 1
        degree[x] -= 1
    left = sorted(v for v in degree if degree[v] == 1)
    return edges + [tuple(left)]


def check_practice(page, tool, server, user_data_dir):
    n, seed = 7, 42
    trees = drawn_trees(n, 8, seed)
    page.go('#practice=decode&n=%d&seed=%d&item=2' % (n, seed))
    seq = sequence_of(n, trees[1])
    task = 'Decode (%s): join its edges in the smallest-leaf order' % ' '.join(map(str, seq))
    check(page.wait(lambda: page.text('practice-task') == task),
          'the seed draws the exercise uniformly, as its own draw does (%s)' % page.text('practice-task'))
    page.driver.refresh()
    check(page.wait(lambda: page.text('practice-task') == task), 'a reload gives the same exercise')
    other = browser_test.start_browser(user_data_dir + '-second')
    try:
        other.get(server.url + '#practice=decode&n=%d&seed=%d&item=2' % (n, seed))
        second = explorer_test.Explorer(other)
        check(second.wait(lambda: second.text('practice-task') == task), 'and so does a second browser')
    finally:
        other.quit()
        shutil.rmtree(user_data_dir + '-second', ignore_errors=True)

    edges = decoded(n, seq)
    a, b = edges[0]
    click_vertex_in(page, 'practice-vertices', a)
    click_vertex_in(page, 'practice-vertices', b)
    check(page.wait(lambda: page.text('practice-said') == 'Right: join %d-%d.' % (a, b)), 'a right edge is said')
    # Step 2 with a wrong leaf: the sentence names the right one.
    leaf, neighbour = edges[1]
    wrong = next(v for v in range(1, n + 1) if v not in (leaf, neighbour))
    click_vertex_in(page, 'practice-vertices', wrong)
    click_vertex_in(page, 'practice-vertices', neighbour)
    rest = ' '.join(map(str, seq[1:]))
    said = 'Not %d-%d: the smallest leaf not in %s is %d, not %d.' % (wrong, neighbour, rest, leaf, wrong)
    check(page.wait(lambda: page.text('practice-said') == said),
          'a wrong edge gets the sentence naming the right one (%s)' % page.text('practice-said'))
    page.js('document.getElementById("practice-hint-button").click()')
    check(page.wait(lambda: (page.text('practice-hint') or '').startswith('Hint: step 2: %d is the smallest leaf' % leaf)),
          'Hint shows the next step (%s)' % page.text('practice-hint'))
    for a, b in edges[1:]:
        click_vertex_in(page, 'practice-vertices', a)
        click_vertex_in(page, 'practice-vertices', b)
    score = 'Right at the first try: %d of %d steps' % (n - 2, n - 1)
    check(page.wait(lambda: page.text('practice-score') == score),
          'the score counts the steps right at the first try (%s)' % page.text('practice-score'))
    steps, _ = tool_explanation(tool, '--explain', ','.join(map(str, seq)))
    page.js('document.getElementById("practice-show").click()')
    shown = lambda: page.js('return Array.from(document.querySelectorAll("#practice-answer li"))'
                            '.map(function(e) { return e.textContent; })')
    check(page.wait(lambda: shown() == steps), 'Show the answer shows the tool\'s steps')

    # Clicks that come before the address's own event, as a quick hand's do
    # on a loaded phone, whose input runs ahead of the hash change: each counts.
    page.go('#practice=decode&n=%d&seed=%d&item=3' % (n, seed))
    seq = sequence_of(n, trees[2])
    page.wait(lambda: page.text('practice-task') ==
              'Decode (%s): join its edges in the smallest-leaf order' % ' '.join(map(str, seq)))
    labels = [str(v) for edge in decoded(n, seq) for v in edge]
    page.js('arguments[0].forEach(function(label) {'
            ' document.querySelector("#practice-vertices [data-label=\'" + label + "\']").click(); });', labels)
    score = 'Right at the first try: %d of %d steps' % (n - 1, n - 1)
    check(page.wait(lambda: page.text('practice-score') == score, timeout=5),
          'edges clicked in one go all count (%s)' % page.text('practice-score'))

    # Encoding, by keys: each number typed and checked.
    page.go('#practice=encode&n=%d&seed=%d' % (n, seed))
    seq = sequence_of(n, trees[0])
    page.wait(lambda: page.text('practice-task') == 'Encode this tree: type its sequence, number by number')
    labels = page.js('return Array.from(document.querySelectorAll("#practice-shape text"))'
                     '.map(function(e) { return e.textContent; })')
    check(sorted(labels, key=int) == [str(v) for v in range(1, n + 1)], 'the tree to encode is drawn with its labels')
    typed_wrong = seq[0] % n + 1
    page.type_into('practice-number', str(typed_wrong))
    check(page.wait(lambda: (page.text('practice-said') or '').startswith(
        'Not %d: the smallest leaf is %d, and its neighbour is %d' % (typed_wrong, decoded(n, seq)[0][0], seq[0]))),
        'a wrong number gets the sentence naming the right one (%s)' % page.text('practice-said'))
    for x in seq:
        page.type_into('practice-number', str(x))
    check(page.wait(lambda: page.text('practice-score') == 'Right at the first try: %d of %d steps' % (n - 3, n - 2)),
          'encoding is scored the same way (%s)' % page.text('practice-score'))
    check('Done' in (page.text('practice-said') or ''), 'and said to be done')


def click_vertex_in(page, group, label):
    rect = page.js('var b = document.querySelector("#" + arguments[0] + " [data-label=\'" + arguments[1] + "\']");'
                   'b.scrollIntoView({block: "center"}); var r = b.getBoundingClientRect();'
                   'return [r.left + r.width / 2, r.top + r.height / 2];', group, str(label))
    for kind in ['mousePressed', 'mouseReleased']:
        page.driver.execute_cdp_cmd('Input.dispatchMouseEvent',
                                    {'type': kind, 'x': rect[0], 'y': rect[1], 'button': 'left', 'clickCount': 1})


def relabelled(cycles, edges):
    """Edges "a-b c-d" under a relabelling in cycle notation, as sets of pairs."""
    image = {}
    for cycle in re.findall(r'\(([^)]*)\)', cycles):
        labels = cycle.split()
        for k, label in enumerate(labels):
            image[label] = labels[(k + 1) % len(labels)]
    return {frozenset(image.get(v, v) for v in e.split('-')) for e in edges.split()}


def check_symmetry(page, tool):
    out = subprocess.run([tool, '--counts', '-'], stdout=subprocess.PIPE, check=True).stdout.decode()
    line = next(l for l in out.splitlines() if l.startswith('  path:'))
    tool_line = out.splitlines()[out.splitlines().index(line) + 1]
    page.go('#n=6&shape=path&page=1')
    listed = lambda: page.js('return Array.from(document.querySelectorAll("#symmetry-list li"))'
                             '.map(function(e) { return e.textContent; })')
    check(page.wait(lambda: listed() == ['the identity', '(1 4)(2 3)(5 6)']) and
          'the identity and (1 4)(2 3)(5 6)' in tool_line,
          'a shape shows the relabellings of its first tree the counts give (%s; %s)' % (listed(), tool_line.strip()))
    between = page.text('symmetry-between') or ''
    cycles = between.split('The relabelling ', 1)[-1].split(' takes', 1)[0]
    first = page.js('return document.getElementById("symmetry-first").getAttribute("aria-label")').split('edges ')[1]
    other = page.js('return document.getElementById("symmetry-other").getAttribute("aria-label")').split('edges ')[1]
    check(relabelled(cycles, first) == {frozenset(e.split('-')) for e in other.split()} and first != other,
          'the relabelling shown takes the one tree\'s edges to the other\'s (%s: %s to %s)' % (cycles, first, other))


def check_practice_buttons(page):
    # Practice and its Close show their view at once, in the click's own
    # task, as every other change does: a quick next click lands on it.
    page.go('#n=6&page=2')
    page.wait(lambda: page.hash() == '#n=6&page=2' and page.text('page-title'))
    clicked = ('document.getElementById(arguments[0]).click();'
               'return [document.getElementById("practice").hidden, document.getElementById("practice-task").textContent];')
    hidden, task = page.js(clicked, 'practice-start')
    check(not hidden and task.startswith('Decode (') and
          page.wait(lambda: page.hash().startswith('#practice=decode&n=7&seed=')),
          'Practice opens an exercise at once, and the address keeps it (%s; %s)' % (task, page.hash()))
    hidden, _ = page.js(clicked, 'practice-close')
    check(hidden and page.wait(lambda: page.hash().startswith('#n=') and page.text('page-title')),
          'Close practice closes it at once, back to the trees (%s)' % page.hash())


def check_random_and_hidden(page):
    page.go('#n=7&page=1')
    page.shows_n = page.wait(lambda: (page.text('page-title') or '').startswith('Labelled trees on seven'))
    page.js('document.getElementById("random-tree").click()')
    check(page.wait(lambda: re.match(r'Tree \d+ of 16807 on seven vertices', page.text('card-title') or '')),
          'A random tree opens the card of a tree of n (%s)' % page.text('card-title'))
    page.js('document.getElementById("hide-steps").click()')
    hidden = lambda: page.js('return getComputedStyle(document.getElementById("explain")).display') == 'none'
    check(page.wait(lambda: hidden() and page.hash().endswith('&steps=hidden')),
          'Hide the steps hides them on the card, and the address keeps it (%s)' % page.hash())
    page.driver.refresh()
    check(page.wait(lambda: page.text('card-title') and hidden()), 'a reload keeps them hidden')
    page.js('document.getElementById("hide-steps").click()')
    check(page.wait(lambda: not hidden() and 'steps=hidden' not in page.hash()), 'and they can be shown again')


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
        check_practice(page, args.export_tool, server, user_data_dir)
        check_practice_buttons(page)
        check_random_and_hidden(page)
        check_symmetry(page, args.export_tool)
        if axe:
            for mode in ['decode', 'encode']:
                page.go('#practice=%s&n=7&seed=42' % mode)
                page.wait(lambda: page.text('practice-heading') == 'Exercise 1 of 8')
                explorer_test.check_axe(page, axe, 'practice, ' + mode)
            page.go('#n=6&shape=path&page=1')
            page.wait(lambda: page.text('symmetry-title') == 'Why path: its relabellings')
            explorer_test.check_axe(page, axe, 'a shape\'s relabellings')
            page.go('#n=6&build=1-3,2-3')
            page.wait(lambda: page.text('board-said') == '2 edges in 4 parts: join the parts')
            explorer_test.check_axe(page, axe, 'the board')
            # A phone (390 x 844, DPR 3, touch) and a projector's screen.
            for width, height, ratio, mobile, what in [(390, 844, 3, True, 'on a phone'),
                                                       (1920, 1080, 1, False, 'on a projector\'s screen')]:
                explorer_test.metrics(page, width, height, ratio, mobile)
                for address, shown in [('#n=6&build=1-3,2-3', 'board-said'),
                                       ('#practice=decode&n=7&seed=42', 'practice-task')]:
                    page.go(address)
                    page.wait(lambda: page.text(shown))
                    explorer_test.check_axe(page, axe, '%s %s' % (address, what))
                    if mobile and shown == 'board-said':
                        small = page.js('return Math.min.apply(null, Array.from(document.querySelectorAll('
                                        '"#board-vertices button")).map(function(b) {'
                                        ' var r = b.getBoundingClientRect(); return Math.min(r.width, r.height); }))')
                        check(small >= 24, 'on a phone each vertex is a tap target of at least 24 CSS px (%s)' % small)
                        page.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True})
                        page.go('#n=6&build=')
                        page.wait(lambda: page.hash() == '#n=6&build=')
                        for label in ['1', '2']:
                            x, y = page.js('var b = document.querySelector("#board-vertices [data-label=\'" +'
                                           ' arguments[0] + "\']"); b.scrollIntoView({block: "center"});'
                                           ' var r = b.getBoundingClientRect();'
                                           ' return [r.left + r.width / 2, r.top + r.height / 2];', label)
                            for kind, points in [('touchStart', [{'x': x, 'y': y}]), ('touchEnd', [])]:
                                page.driver.execute_cdp_cmd('Input.dispatchTouchEvent',
                                                            {'type': kind, 'touchPoints': points})
                        check(page.wait(lambda: page.hash() == '#n=6&build=1-2'),
                              'on a phone two taps join two vertices (%s)' % page.hash())
            explorer_test.plain_metrics(page)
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
