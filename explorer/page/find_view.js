// Find: a typed sequence or edge list read by the core, its tree opened.
import * as core from './core.js';
import {$, state, announce} from './app.js';
import {select} from './page_view.js';

function find() {
  const found = core.find($('find').value, state.view.n);
  if (found.error) {
    $('find-message').textContent = found.error;
    return;
  }
  $('find-message').textContent = '';
  select(found.index, found.encoding, found.n);
  announce(found.said);
  $('card-title').focus();
}

function wire() {
  $('find-form').addEventListener('submit', (event) => event.preventDefault());
  $('find').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') { event.preventDefault(); find(); }
  });
  $('find-go').addEventListener('click', find);
}

export const find_view = {show() {}, wire};
