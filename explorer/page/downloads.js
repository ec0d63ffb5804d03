// The downloads, each the tool's bytes: the page, the catalogue of n and
// the explanation of the tree shown.
import * as core from './core.js';
import {$, state} from './app.js';

function download(name, bytes, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(bytes instanceof Blob ? bytes : new Blob([bytes], {type: type}));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function wire() {
  $('save-png').addEventListener('click', async () => {
    const v = state.view, name = state.page.file;
    const bytes = await core.page_png(v.n, v.kind, v.value, v.page);
    if (bytes) download(name, bytes, 'image/png');
    else $('notice').textContent = 'The page cannot be made into a PNG: ' + core.text('explorer_text');
  });
  $('save-csv').addEventListener('click', () => {
    const name = core.text('explorer_catalogue_name', state.view.n);
    core.text('explorer_catalogue', state.view.n);
    download(name, core.answer_bytes(), 'text/csv');
  });
  $('save-text').addEventListener('click', () => {
    const v = state.view;
    if (v.tree < 0) return;
    const name = core.answer('explorer_card', v.n, String(v.tree), v.encoding ? 1 : 0).file;
    core.text('explorer_explanation', v.n, String(v.tree), v.encoding ? 1 : 0);
    download(name, core.answer_bytes(), 'text/plain');
  });
}

export const downloads = {show() {}, wire};
