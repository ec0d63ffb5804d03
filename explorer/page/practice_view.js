// Practice (#practice=decode&n=7&seed=42): the core draws the exercise by
// the seed, checks each try and keeps the score; here the exercise is shown,
// the tries are sent through the address, and a random seed is taken from
// the browser when the address has none.
import * as core from './core.js';
import {$, state, go, go_address, announce} from './app.js';
import {ring_key, vertex_button} from './ring_keys.js';
import {draw_labelled_tree} from './tree_drawing.js';

const svg_ns = 'http://www.w3.org/2000/svg';
let chosen = 0;   // decoding: the first vertex of the edge being made

function random_seed() {
  const words = new Uint32Array(1);
  crypto.getRandomValues(words);
  return String(words[0]);
}

function practice() {
  return state.view && state.view.practice ? state.view.practice : null;
}

// Practice `p` as the core's practice calls take it.
function practice_args(p) {
  return [p.mode === 'encode' ? 1 : 0, p.n, p.seed, p.item, p.tried, p.shown ? 1 : 0];
}

function practice_address(p) {
  return core.text('explorer_practice_address', ...practice_args(p));
}

// Practice `p` with `changes`, shown at once and written as one history
// entry: each try builds on the one before it.
function go_practice(p, changes) {
  go_address(practice_address(Object.assign({}, p, changes)));
}

function add_try(attempt) {
  const p = practice();
  go_practice(p, {tried: p.tried ? p.tried + ',' + attempt : attempt});
}

function svg(name, attributes) {
  const element = document.createElementNS(svg_ns, name);
  for (const key in attributes) element.setAttribute(key, attributes[key]);
  return element;
}

function show_decode(answer) {
  const ring = $('practice-ring'), buttons = $('practice-vertices');
  ring.setAttribute('viewBox', '0 0 ' + answer.width + ' ' + answer.height);
  ring.textContent = '';
  const dot = {};
  for (const d of answer.dots) dot[d.label] = d;
  for (const made of answer.made) {
    const [from, to] = made.split('-');
    ring.appendChild(svg('line', {x1: dot[from].x, y1: dot[from].y, x2: dot[to].x, y2: dot[to].y,
                                  class: 'board-edge'}));
  }
  const focused = buttons.contains(document.activeElement) ? document.activeElement.dataset.label : null;
  buttons.textContent = '';
  for (const d of answer.dots) {
    ring.appendChild(svg('circle', {cx: d.x, cy: d.y, r: answer.dot_radius,
                                    class: d.label === chosen ? 'board-dot chosen' : 'board-dot'}));
    const button = vertex_button(d, chosen, focused, answer.width, answer.height);
    button.disabled = answer.done;
    buttons.appendChild(button);
  }
  if (focused && !answer.done) buttons.querySelector('[data-label="' + focused + '"]').focus();
}

// The tree to encode, drawn as its shape with its labels.
function show_encode(answer) {
  draw_labelled_tree($('practice-shape'), answer.layout);
  $('practice-written').textContent = answer.made.length ? 'Written so far: ' + answer.made.join(' ') : '';
  $('practice-number').disabled = $('practice-check').disabled = answer.done;
}

function show() {
  // The card's steps hidden or shown, as the address says.
  $('hide-steps').checked = !!state.view.hidden;
  document.body.classList.toggle('steps-hidden', !!state.view.hidden);
  const p = practice(), section = $('practice');
  document.body.classList.toggle('practising', !!p);
  if (!p) { section.hidden = true; chosen = 0; return; }
  // Mended on the address's own event, not in the middle of this showing.
  if (p.needs_seed) { location.replace(practice_address(Object.assign({}, p, {seed: random_seed()}))); return; }
  const answer = core.answer('explorer_practice', ...practice_args(p));
  section.hidden = false;
  $('practice-mode').value = p.mode;
  $('practice-n').value = String(p.n);
  $('practice-heading').textContent = answer.heading;
  $('practice-task').textContent = answer.task;
  $('practice-decode').hidden = p.mode !== 'decode';
  $('practice-encode').hidden = p.mode !== 'encode';
  if (p.mode === 'decode') show_decode(answer); else show_encode(answer);
  $('practice-said').textContent = answer.said;
  $('practice-hint').textContent = answer.hint;
  $('practice-score').textContent = answer.score;
  $('practice-seed').textContent = 'Seed ' + answer.seed + ': the same link gives the same exercises.';
  $('practice-previous').disabled = p.item === 1;
  $('practice-next').disabled = p.item === answer.items;
  const steps = $('practice-answer');
  steps.textContent = '';
  for (const sentence of answer.answer) {
    const item = document.createElement('li');
    item.textContent = sentence;
    steps.appendChild(item);
  }
  $('practice-show').disabled = p.shown;
}

function choose_vertex(label) {
  if (!chosen) {
    chosen = label;
    announce('vertex ' + label + ' chosen: now the vertex to join it to');
    show();
  } else if (chosen === label) {
    chosen = 0;
    show();
  } else {
    const first = chosen;
    chosen = 0;
    add_try(first + '-' + label);
  }
}

function wire() {
  const sizes = $('practice-n');
  for (let n = state.facts.min_n + 1; n <= state.facts.max_tree_n; ++n) sizes.add(new Option(String(n), String(n)));
  $('practice-start').addEventListener('click', () => {
    chosen = 0;
    go_address(practice_address({mode: 'decode', n: 7, seed: random_seed(), item: 1, tried: '', shown: false}));
  });
  $('practice-vertices').addEventListener('click', (event) => {
    const button = event.target.closest('.board-vertex');
    if (button) choose_vertex(parseInt(button.dataset.label, 10));
  });
  $('practice-vertices').addEventListener('keydown', (event) => ring_key(event, $('practice-vertices'), practice().n));
  $('practice-form').addEventListener('submit', (event) => {
    event.preventDefault();
    const typed = $('practice-number').value.trim();
    if (!typed) return;
    $('practice-number').value = '';
    add_try(typed);
    $('practice-number').focus();
  });
  $('practice-hint-button').addEventListener('click', () => add_try('h'));
  $('practice-show').addEventListener('click', () => go_practice(practice(), {shown: true}));
  $('practice-previous').addEventListener('click', () => go_practice(practice(), {item: practice().item - 1,
                                                                                 tried: '', shown: false}));
  $('practice-next').addEventListener('click', () => go_practice(practice(), {item: practice().item + 1,
                                                                             tried: '', shown: false}));
  $('practice-mode').addEventListener('change', () => go_practice(practice(), {mode: $('practice-mode').value,
                                                                              tried: '', shown: false}));
  $('practice-n').addEventListener('change', () => go_practice(practice(), {n: parseInt($('practice-n').value, 10),
                                                                           tried: '', shown: false}));
  $('practice-close').addEventListener('click', () => go_address(''));
  $('random-tree').addEventListener('click', () => {
    // Out of the board and any marks, onto the page that holds it.
    go({kind: 0, value: -1, page: 0, tree: core.text('explorer_random_tree', state.view.n, random_seed()), step: 1,
        encoding: false, view: 'page', build: null, mark_kind: 0});
  });
  $('hide-steps').addEventListener('change', () => go({hidden: $('hide-steps').checked}));
}

export const practice_view = {show, wire};
