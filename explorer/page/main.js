// The explorer's page: loads the core, adds each view and shows the
// address. A new view is a module with show(old) and wire(), added here.
// The build joins this module and every one it imports into explorer.js.
import * as core from './core.js';
import {$, state, add_view, wire_all, show_address, timings} from './app.js';
import {page_view} from './page_view.js';
import {card_view, redraw_panel} from './card_view.js';
import {kinds_view} from './kinds_view.js';
import {find_view} from './find_view.js';
import {downloads} from './downloads.js';
import {projector_view} from './projector_view.js';
import {board_view} from './board_view.js';
import {practice_view} from './practice_view.js';
import {symmetry_view} from './symmetry_view.js';
import {follow_screen} from './fit.js';
import {keep_offline} from './offline.js';

function loaded() {
  document.documentElement.classList.remove('loading');
}

function stopped(sentence) {
  loaded();
  keep_offline();
  $('page-title').textContent = 'The explorer cannot start';
  $('notice').textContent = sentence;
}

async function start() {
  try {
    await core.load();
  } catch (error) {
    console.error(error);
    stopped('The explorer\'s program, explorer-core.wasm, could not be loaded: reload the page, and if that fails, ' +
            'build the site again with scripts/web-build and serve the whole folder.');
    return;
  }
  if (!core.number('explorer_start')) {
    stopped('The explorer cannot draw: ' + core.text('explorer_text'));
    return;
  }
  state.facts = core.answer('explorer_facts');
  page_view.gallery_only = kinds_view.gallery_only = true;
  // For the benchmarks: what the core holds, and the memory it has grown to.
  timings.heap = () => core.number('explorer_heap_in_use');
  timings.memory = () => core.memory_bytes();
  for (const view of [page_view, card_view, kinds_view, find_view, downloads, projector_view, board_view, practice_view, symmetry_view]) add_view(view);
  wire_all();
  loaded();
  show_address(location.hash, true);
  follow_screen(redraw_panel);
  // The offline copy once the first page is on the screen: the worker's
  // start and its downloads would otherwise share the phone with it.
  requestAnimationFrame(() => setTimeout(keep_offline, 0));
}

start();
