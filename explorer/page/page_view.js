// The page of trees: its pixels from the core, the marks over them, the
// controls that turn it, the keyboard's cell, the colour key of its n.
import * as core from './core.js';
import {$, state, go, announce, same_page, timings, address_of, keep} from './app.js';
import {fit} from './fit.js';

// A page's answer and its pixels, by the page and its marks; kept for the
// page shown and the ones either side of it, which are drawn ahead while
// the page is idle, so that a turn to either only puts their pixels.
const answers = new Map(), pixels_kept = new Map();

function page_id(v) {
  return [v.n, v.kind, v.value, v.page].join(' ');
}

function answer_key(v) {
  const mark_kind = v.mark_kind || 0;
  return page_id(v) + ' ' + mark_kind + ' ' + (mark_kind ? v.mark_value : -1);
}

function answer_of(v) {
  const key = answer_key(v), mark_kind = v.mark_kind || 0;
  if (!answers.has(key))
    answers.set(key, core.answer('explorer_page_answer', v.n, v.kind, v.value, v.page, mark_kind,
                                 mark_kind ? v.mark_value : -1));
  return answers.get(key);
}

// The core's pixels for page v, or null; `kept` a copy of them, which the
// core's next drawing does not overwrite.
function pixels_of(v, kept) {
  const facts = state.facts;
  if (pixels_kept.has(page_id(v))) return pixels_kept.get(page_id(v));
  const pixels = core.page_pixels(v.n, v.kind, v.value, v.page, facts.width, facts.height);
  if (!pixels) return null;
  return new ImageData(kept ? pixels.slice() : pixels, facts.width, facts.height);
}

let ahead = null;
function draw_ahead() {
  ahead = null;
  const v = state.view;
  if (!state.page || v.n > state.facts.max_n) return;
  const near = [v.page, v.page - 1, v.page + 1].filter((p) => p >= 1 && p <= state.page.pages)
    .map((p) => Object.assign({}, v, {page: p}));
  const wanted = new Set(near.map(page_id)), wanted_answers = new Set(near.map(answer_key));
  for (const key of pixels_kept.keys()) if (!wanted.has(key)) pixels_kept.delete(key);
  for (const key of answers.keys()) if (!wanted_answers.has(key)) answers.delete(key);
  for (const w of near.slice(1)) {
    const pixels = pixels_of(w, true);
    if (pixels) pixels_kept.set(page_id(w), pixels);
    answer_of(w);
  }
}

function draw_pixels() {
  const v = state.view;
  const pixels = pixels_of(v, false);
  if (!pixels) {
    $('notice').textContent = 'The page cannot be drawn: ' + core.text('explorer_text');
    return;
  }
  $('page-canvas').getContext('2d').putImageData(pixels, 0, 0);
  // The projector view crops the page to its figures.
  state.box = v.view === 'projector' ? core.answer('explorer_drawn_box', v.n, v.kind, v.value, v.page) : null;
  if (timings.first_page_ms === null) timings.first_page_ms = performance.now();
  // Idle time is not promised while the user is busy: a quarter second at the most.
  if (ahead === null) ahead = requestIdleCallback(draw_ahead, {timeout: 250});
}

// The marks over the page: the trees not of the marked kind dimmed, the
// chosen tree outlined, and the keyboard's cell while the trees have the focus.
let marks_drawn = '', marks_blank = true;
function draw_marks() {
  const page = state.page, facts = state.facts, half = facts.cell / 2;
  const focused = document.activeElement === $('figures');
  // Drawn again only when they change: a canvas drawn on is sent to the
  // screen anew, the whole of it, on every step of a card.
  const drawn = [answer_key(state.view), state.view.tree, focused ? state.cursor : -1].join(' ');
  if (drawn === marks_drawn) return;
  marks_drawn = drawn;
  // A canvas never drawn on is not made at all (on a throttled phone its
  // first clear is 10 ms of the first page, its copy to the screen 9 more).
  const anything = page.marking || state.view.tree >= 0 || focused;
  if (!anything && marks_blank) {
    keep($('kind-said'), 'textContent', page.marked);
    return;
  }
  marks_blank = !anything;
  const canvas = $('marks'), g = canvas.getContext('2d');
  g.clearRect(0, 0, canvas.width, canvas.height);
  if (page.marking) {
    g.fillStyle = 'rgba(255, 255, 255, 0.8)';
    for (const c of page.cells) if (!c.marked) g.fillRect(c.x - half, c.y - half, facts.cell, facts.cell);
  }
  const box = (c, colour, width) => {
    if (!c) return;
    g.strokeStyle = colour;
    g.lineWidth = width;
    g.strokeRect(c.x - half + width / 2, c.y - half + width / 2, facts.cell - width, facts.cell - width);
  };
  if (state.view.tree >= 0) box(page.cells.find((c) => c.tree === state.view.tree), 'rgb(235, 130, 0)', 3);
  if (focused) box(page.cells[state.cursor], 'rgb(11, 79, 138)', 2);
  keep($('kind-said'), 'textContent', page.marked);
}

function show_colour_key(n) {
  const list = $('colour-key');
  if (list.dataset.n === String(n)) return;
  list.dataset.n = String(n);
  list.textContent = '';
  for (const l of core.answer('explorer_leaves', n).leaves) {
    const item = document.createElement('li'), swatch = document.createElement('span');
    swatch.className = 'swatch';
    swatch.style.background = 'rgb(' + l.rgb.join(',') + ')';
    item.append(swatch, l.label);
    list.appendChild(item);
  }
}

function show(old) {
  const v = state.view;
  const turned = !same_page(old, v);
  if (turned) draw_pixels();
  const page = state.page = answer_of(v);
  keep($('n'), 'value', String(v.n));
  keep($('page'), 'value', String(v.page));
  keep($('page'), 'max', String(page.pages));
  keep($('page-total'), 'textContent', 'of ' + page.pages);
  for (const id of ['first', 'previous']) keep($(id), 'disabled', v.page === 1);
  for (const id of ['next', 'last']) keep($(id), 'disabled', v.page === page.pages);
  if (turned) {
    const canvas = $('page-canvas');
    $('page-title').textContent = page.title;
    document.title = page.title + ' - Tree explorer';
    canvas.setAttribute('aria-label', page.label);
    const at = page.cells.findIndex((c) => c.tree === v.tree);
    state.cursor = state.kept_cursor !== null ? Math.min(state.kept_cursor, page.cells.length - 1) : Math.max(at, 0);
    state.kept_cursor = null;
    show_colour_key(v.n);
    if (old) announce(page.said);
    // The size changes only with the view, which the projector view fits
    // itself (and with the screen, which fit follows); that view crops each
    // page to its own figures.
    if (old && old.view === 'projector' && v.view === 'projector') fit();
  } else if (v.tree >= 0) {
    const at = page.cells.findIndex((c) => c.tree === v.tree);
    if (at >= 0) state.cursor = at;
  }
  draw_marks();
}

export function turn(page) {
  if (page >= 1 && page <= state.page.pages && page !== state.view.page)
    go({page: page, tree: -1, step: 1, encoding: false});
}

// Tree `tree` of n (the n shown when not given) on its page, its card open.
export function select(tree, encoding, n) {
  go({n: n === undefined ? state.view.n : n, kind: 0, value: -1, page: 0, tree: tree, step: 1, encoding: !!encoding});
}

function say_cursor() {
  const c = state.page.cells[state.cursor];
  if (!c) return;
  const card = core.answer('explorer_card', state.view.n, String(c.tree), 0);
  $('figure-said').textContent = card.title + ', edges ' + card.record.edges + '. Enter explains it.';
}

function move_cursor(by) {
  const count = state.page.cells.length, next = state.cursor + by;
  // Off either end of the page onto the next one, at its near end.
  if (next < 0 && state.view.page > 1) {
    state.kept_cursor = Infinity;   // the last cell
    turn(state.view.page - 1);
  } else if (next >= count && state.view.page < state.page.pages) {
    state.kept_cursor = 0;
    turn(state.view.page + 1);
  } else {
    state.cursor = Math.max(0, Math.min(count - 1, next));
    draw_marks();
  }
  say_cursor();
}

// The page keys, for the trees and the page's controls alone.
function page_key(event) {
  const v = state.view, pages = state.page.pages;
  const turns = {PageUp: v.page - 1, PageDown: v.page + 1, Home: 1, End: pages};
  if (!(event.key in turns)) return false;
  turn(Math.max(1, Math.min(pages, turns[event.key])));
  return true;
}

function figures_key(event) {
  if (event.ctrlKey || event.altKey || event.metaKey) return;
  const columns = state.facts.columns;
  const moves = {ArrowLeft: -1, ArrowRight: 1, ArrowUp: -columns, ArrowDown: columns};
  if (event.key in moves) move_cursor(moves[event.key]);
  else if (event.key === 'Enter' || event.key === ' ') {
    const c = state.page.cells[state.cursor];
    if (c) select(c.tree);
  } else if (!page_key(event)) return;
  event.preventDefault();
}

function cell_of_event(event) {
  const rect = $('marks').getBoundingClientRect(), facts = state.facts, v = state.view;
  const x = Math.floor((event.clientX - rect.left) * facts.width / rect.width);
  const y = Math.floor((event.clientY - rect.top) * facts.height / rect.height);
  return core.number('explorer_tree_at', v.n, v.kind, v.value, v.page, x, y);
}

function wire() {
  const facts = state.facts, select_n = $('n');
  for (const id of ['page-canvas', 'marks']) {
    $(id).width = facts.width;
    $(id).height = facts.height;
  }
  for (let n = facts.min_n; n <= facts.max_n; ++n) {
    const option = document.createElement('option');
    option.value = option.textContent = String(n);
    select_n.appendChild(option);
  }
  select_n.addEventListener('change', () => {
    go({n: parseInt(select_n.value, 10), kind: 0, value: -1, page: 1, tree: -1, step: 1, encoding: false});
  });
  $('first').addEventListener('click', () => turn(1));
  $('previous').addEventListener('click', () => turn(state.view.page - 1));
  $('next').addEventListener('click', () => turn(state.view.page + 1));
  $('last').addEventListener('click', () => turn(state.page.pages));
  const number = $('page');
  number.addEventListener('change', () => {
    const page = parseInt(number.value, 10);
    // Through the address, so that the core says what is there when the page is not.
    if (isNaN(page)) number.value = String(state.view.page);
    else if (page !== state.view.page)
      location.hash = address_of(Object.assign({}, state.view, {page: page, tree: -1, step: 1, encoding: false}));
  });
  $('browse').addEventListener('submit', (event) => event.preventDefault());
  number.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') { event.preventDefault(); number.dispatchEvent(new Event('change')); }
  });
  // The page buttons take the page keys too; the field and the list keep theirs.
  $('browse').addEventListener('keydown', (event) => {
    if (event.target.tagName === 'BUTTON' && !event.ctrlKey && !event.altKey && !event.metaKey && page_key(event))
      event.preventDefault();
  });
  $('marks').addEventListener('click', (event) => {
    const tree = cell_of_event(event);
    if (tree >= 0) select(tree);
  });
  const figures = $('figures');
  figures.addEventListener('keydown', figures_key);
  figures.addEventListener('focus', () => { draw_marks(); say_cursor(); });
  // The words on the marked tree stay: clearing them on blur would move
  // what is below between a press and its release, losing the click.
  figures.addEventListener('blur', () => draw_marks());
}

export const page_view = {show, wire};
