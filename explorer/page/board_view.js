// The board a tree is built on by hand (#n=6&build=1-3,2-3): n labelled
// vertices on a ring, chosen by mouse, touch or keyboard, two at a time, to
// join or part them. The core keeps the rules and the sentences; here the
// board is drawn and the choices sent.
import * as core from './core.js';
import {$, state, go, announce} from './app.js';
import {ring_key, vertex_button} from './ring_keys.js';

let chosen = 0;        // the first vertex of a pair, 0 for none
let last_said = '';    // what the last choice did, until the next one

const svg_ns = 'http://www.w3.org/2000/svg';

function on_board() {
  return !!state.view && typeof state.view.build === 'string';
}

function show() {
  const section = $('board');
  if (!on_board()) {
    section.hidden = true;
    chosen = 0;
    return;
  }
  const v = state.view, board = core.answer('explorer_board', v.n, v.build);
  section.hidden = false;
  $('board-n').value = String(v.n);
  const ring = $('board-ring');
  ring.setAttribute('viewBox', '0 0 ' + board.width + ' ' + board.height);
  ring.textContent = '';
  const dot = {};
  for (const d of board.dots) dot[d.label] = d;
  for (const [from, to] of board.edges) {
    const line = document.createElementNS(svg_ns, 'line');
    line.setAttribute('x1', dot[from].x); line.setAttribute('y1', dot[from].y);
    line.setAttribute('x2', dot[to].x); line.setAttribute('y2', dot[to].y);
    line.setAttribute('class', 'board-edge');
    ring.appendChild(line);
  }
  const buttons = $('board-vertices');
  const focused = buttons.contains(document.activeElement) ? document.activeElement.dataset.label : null;
  buttons.textContent = '';
  for (const d of board.dots) {
    const circle = document.createElementNS(svg_ns, 'circle');
    circle.setAttribute('cx', d.x); circle.setAttribute('cy', d.y); circle.setAttribute('r', board.dot_radius);
    circle.setAttribute('class', d.label === chosen ? 'board-dot chosen' : 'board-dot');
    ring.appendChild(circle);
    buttons.appendChild(vertex_button(d, chosen, focused, board.width, board.height));
  }
  if (focused) buttons.querySelector('[data-label="' + focused + '"]').focus();
  $('board-said').textContent = board.said;
  $('board-choice').textContent = last_said;
  $('board-tree').textContent = board.tree ? board.tree.said : '';
}

function choose(label) {
  const v = state.view;
  if (!chosen) {
    chosen = label;
    last_said = 'vertex ' + label + ' chosen: now choose the vertex to join it to';
  } else if (chosen === label) {
    chosen = 0;
    last_said = '';
  } else {
    const done = core.answer('explorer_board_choose', v.n, v.build, chosen, label);
    chosen = 0;
    last_said = done.said;
    if (!done.refused) {
      go({build: done.build});
      announce(done.said + '. ' + core.answer('explorer_board', v.n, done.build).said);
      return;
    }
  }
  announce(last_said);
  show();
}

function wire() {
  const sizes = $('board-n');
  for (let n = state.facts.min_n; n <= state.facts.max_tree_n; ++n) sizes.add(new Option(String(n), String(n)));
  sizes.addEventListener('change', () => {
    chosen = 0;
    last_said = '';
    go({n: parseInt(sizes.value, 10), kind: 0, value: -1, page: 0, tree: -1, step: 1, encoding: false, build: ''});
  });
  $('board-vertices').addEventListener('click', (event) => {
    const button = event.target.closest('.board-vertex');
    if (button) choose(parseInt(button.dataset.label, 10));
  });
  $('board-vertices').addEventListener('keydown', (event) => ring_key(event, $('board-vertices'), state.view.n));
  $('build').addEventListener('click', () => {
    chosen = 0;
    last_said = '';
    go({tree: -1, step: 1, encoding: false, build: ''});
    $('board-vertices').querySelector('.board-vertex').focus();
  });
  $('board-clear').addEventListener('click', () => { chosen = 0; last_said = ''; go({build: ''}); });
  // The card of a board's tree follows from its edges: closing the card
  // closes the board too, back to the tree's page.
  const leave_board = () => { chosen = 0; go({build: null, tree: -1, step: 1, encoding: false}); };
  document.addEventListener('click', (event) => {
    if (on_board() && event.target.closest('#close-card')) leave_board();
  }, true);
  document.addEventListener('keydown', (event) => {
    if (on_board() && event.key === 'Escape' && state.view.tree !== -1) leave_board();
  }, true);
  $('board-close').addEventListener('click', () => {
    chosen = 0;
    go({build: null, tree: -1, step: 1, encoding: false});
    $('build').focus();
  });
}

export const board_view = {show, wire};
