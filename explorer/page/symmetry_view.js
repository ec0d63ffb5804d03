// Why a shape has n!/|Aut| labelled trees: for the shape marked or shown,
// the relabellings of its first tree that keep its edges, and two of its
// trees with the relabelling between them, all from the core.
import * as core from './core.js';
import {$, state} from './app.js';
import {draw_labelled_tree} from './tree_drawing.js';

let shown_for = '';

function shape_shown() {
  const v = state.view;
  if (v.kind === 1) return v.value;
  return v.mark_kind === 1 ? v.mark_value : -1;
}

function show() {
  const shape = shape_shown(), section = $('symmetry');
  if (shape < 0) { section.hidden = true; shown_for = ''; return; }
  const key = state.view.n + ' ' + shape;
  section.hidden = false;
  if (key === shown_for) return;
  shown_for = key;
  const answer = core.answer('explorer_symmetry', state.view.n, shape);
  $('symmetry-title').textContent = 'Why ' + answer.name + ': its relabellings';
  $('symmetry-said').textContent = answer.said;
  const list = $('symmetry-list');
  list.textContent = '';
  for (const r of answer.relabellings) {
    const item = document.createElement('li');
    item.textContent = r;
    list.appendChild(item);
  }
  $('symmetry-more').textContent = answer.more ? 'and ' + answer.more + ' more' : '';
  for (const [which, tree] of [['first', answer.first], ['other', answer.other]]) {
    draw_labelled_tree($('symmetry-' + which), tree.layout);
    $('symmetry-' + which).setAttribute('aria-label', 'Tree ' + tree.index + ', edges ' + tree.edges);
    $('symmetry-' + which + '-said').textContent = 'Tree ' + tree.index + ' (' + tree.sequence + ')';
  }
  $('symmetry-between').textContent = answer.between_said;
}

function wire() {
  // Marking a shape changes no address: looked at once the click is done.
  $('shapes').addEventListener('click', () => setTimeout(show, 0));
  $('clear-kind').addEventListener('click', () => setTimeout(show, 0));
}

export const symmetry_view = {show, wire, gallery_only: true};
