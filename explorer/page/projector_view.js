// The projector view (&view=projector): the page alone, cropped to its
// figures and as large as the screen allows; a chosen tree's panel and
// sentence filling the screen. One button and the P key go in and out.
import {$, state, go, typing_in} from './app.js';
import {fit} from './fit.js';
import {redraw_panel} from './card_view.js';

function toggle() {
  go({view: state.view.view === 'projector' ? 'page' : 'projector'});
}

function show(old) {
  const on = state.view.view === 'projector';
  const explaining = on && state.view.tree >= 0;
  if (old && old.view === state.view.view && document.body.classList.contains('explaining') === explaining) return;
  document.body.classList.toggle('projector', on);
  document.body.classList.toggle('explaining', explaining);
  $('projector').setAttribute('aria-pressed', on ? 'true' : 'false');
  fit();
  redraw_panel();
}

function wire() {
  $('projector').addEventListener('click', toggle);
  document.addEventListener('keydown', (event) => {
    if ((event.key === 'p' || event.key === 'P') && !event.ctrlKey && !event.altKey && !event.metaKey &&
        !typing_in(document.activeElement)) {
      event.preventDefault();
      toggle();
    }
  });
}

export const projector_view = {show, wire};
