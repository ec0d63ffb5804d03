// A tree's card: its record by field name, its steps, the step's panel drawn
// from the core's geometry, Play, and the keys that step and close it.
import * as core from './core.js';
import {$, state, go, typing_in, keep} from './app.js';

let card = null;      // the core's card of the tree shown
let step = null;      // and of its step
let playing = null;   // the play timer while playing
let pressed = false;  // Play pressed: its button says Pause
let panel_width = 0;  // the panel's CSS width, as last laid out (0: not yet)

// The list's children made or dropped to `count`, `tag_of(k)` the kind of
// the k-th: the elements of the last card are kept, only their text changed,
// since each element made or dropped is more for the browser to lay out.
function sized(list, count, tag_of) {
  while (list.children.length > count) list.lastElementChild.remove();
  while (list.children.length < count) list.appendChild(document.createElement(tag_of(list.children.length)));
  return list.children;
}

// Once, while the first page is idle: a card asked for and its panel drawn,
// out of sight. The browser compiles each of the core's functions, and the
// panel's, at its first call, which the first click would otherwise wait
// through (measured on a throttled phone: the first card 30 to 50 ms, the
// next ones 13 to 16).
function warm_up() {
  const v = state.view;
  if (card || v.tree >= 0) return;   // a card came first
  core.answer('explorer_card', v.n, '0', 0);
  draw_panel(core.answer('explorer_step', v.n, '0', 0, 1));
}

function show(old) {
  const v = state.view, section = $('card');
  if (v.tree < 0) {
    if (!section.hidden && section.contains(document.activeElement)) $('figures').focus();
    section.hidden = true;
    $('save-text').disabled = true;
    card = null;
    stop_playing();
    return;
  }
  const fresh = !card || !old || old.tree !== v.tree || old.n !== v.n || old.encoding !== v.encoding;
  if (fresh) {
    card = core.answer('explorer_card', v.n, String(v.tree), v.encoding ? 1 : 0);
    const record = sized($('record'), 2 * card.fields.length, (k) => (k % 2 ? 'dd' : 'dt'));
    card.fields.forEach((name, k) => {
      keep(record[2 * k], 'textContent', name);
      keep(record[2 * k + 1], 'textContent', card.record[name] === '' ? '(empty)' : card.record[name]);
    });
    $('card-title').textContent = card.title;
    $('card-digits').textContent = card.digits;
    $('encoding').checked = v.encoding;
    const steps = sized($('steps'), card.steps.length, () => 'li');
    card.steps.forEach((sentence, k) => keep(steps[k], 'textContent', sentence));
    section.hidden = false;
    $('save-text').disabled = false;
  }
  show_step(fresh);
  // A card opened below the fold (a zoomed or short screen) is brought up
  // into view; on a phone it is a sheet, in view already. Looked at as the
  // frame is drawn, when the page is laid out once for both.
  if (fresh && v.view !== 'projector') {
    requestAnimationFrame(() => {
      if (section.hidden) return;
      const at = section.getBoundingClientRect();
      if (at.top >= window.innerHeight - 40 || at.bottom <= 0) section.scrollIntoView({block: 'nearest'});
    });
  }
}

function show_step(fresh) {
  const v = state.view;
  step = core.answer('explorer_step', v.n, String(v.tree), v.encoding ? 1 : 0, v.step);
  $('step-heading').textContent = step.heading;
  $('step-count').textContent = step.count;
  $('step-sentence').textContent = step.sentence;
  $('step-back').disabled = step.step === 1;
  $('step-on').disabled = step.last;
  show_sequence(step);
  Array.prototype.forEach.call($('steps').children, (item, k) => {
    const now = k + 1 === step.step;
    if (now === item.hasAttribute('aria-current')) return;
    item.className = now ? 'now' : '';
    if (now) item.setAttribute('aria-current', 'step'); else item.removeAttribute('aria-current');
  });
  draw_panel(step);
  $('panel').setAttribute('aria-label', step.label);
  $('card-said').textContent = (fresh ? card.title + '. ' : '') + step.sentence;
}

// The sequence with its numbers marked used, current or coming. Its spans
// are kept from step to step, only their looks and text changed.
let caption_shown = null, numbers_shown = [];
const this_step = document.createElement('span');
this_step.className = 'visually-hidden';
this_step.textContent = ' (this step)';

function show_sequence(s) {
  const sequence = $('sequence');
  if (!caption_shown || numbers_shown.length !== s.numbers.length) {
    caption_shown = document.createElement('span');
    caption_shown.className = 'help';
    sequence.replaceChildren(caption_shown);
    numbers_shown = s.numbers.map((_, k) => {
      if (k) sequence.append(' ');
      return sequence.appendChild(document.createElement('span'));
    });
  }
  keep(caption_shown, 'textContent', s.caption + (s.numbers.length ? ': ' : ''));
  let current = null;
  s.numbers.forEach((number, k) => {
    keep(numbers_shown[k], 'className', number.look);
    keep(numbers_shown[k], 'textContent', number.text);
    if (number.look === 'current') current = numbers_shown[k];
  });
  if (!current) this_step.remove();
  else if (current.nextSibling !== this_step) current.after(this_step);
}

// The ring of the step: edges by their look, the dots and labels, the faded
// leaves and the ringed one.
// The panel is drawn through the OffscreenCanvas it hands its control to:
// text drawn on a canvas of the page makes the browser work out the page's
// styles at once, in the middle of a step's changes, where an offscreen one
// has none; and the frame shows what it holds, with no bitmap made and
// handed over for each step.
let drawing = null;

function draw_panel(s) {
  const canvas = $('panel');
  const ratio = window.devicePixelRatio || 1;
  // Just the ring: from the highest label to the lowest, with room for the text.
  let top = Infinity, bottom = -Infinity;
  for (const d of s.dots) { top = Math.min(top, d.label_y); bottom = Math.max(bottom, d.label_y); }
  top -= s.label_size;
  bottom += s.label_size;
  const height = Math.ceil(bottom - top);
  // The width the panel was last laid out at: read here, it would lay the
  // page out again on every step.
  const scale = ratio * Math.max(1, (panel_width || s.width) / s.width);
  const wide = Math.round(s.width * scale), high = Math.round(height * scale);
  if (!drawing) drawing = canvas.transferControlToOffscreen();
  // A canvas given its size, even its own, is made anew.
  if (drawing.width !== wide) drawing.width = wide;
  if (drawing.height !== high) drawing.height = high;
  const aspect = s.width + ' / ' + height;
  if (canvas.style.aspectRatio !== aspect) canvas.style.aspectRatio = aspect;
  const g = drawing.getContext('2d');
  g.setTransform(scale, 0, 0, scale, 0, -top * scale);
  g.fillStyle = '#ffffff';
  g.fillRect(0, top, s.width, height);
  const dot = {};
  for (const d of s.dots) dot[d.label] = d;
  const rgb = (c) => 'rgb(' + c.join(',') + ')';
  // The edges of one look in one path: under them the faint, then the
  // finished and found, the current one over them all.
  g.lineCap = 'round';
  const looks = [['faint', s.colours.faint, s.faint_edge_width], ['finished', s.colours.finished, s.edge_width],
                 ['found', s.colours.found, s.edge_width], ['current', s.colours.highlight, s.edge_width]];
  for (const [look, colour, width] of looks) {
    const edges = s.edges.filter((e) => e.look === look);
    if (!edges.length) continue;
    g.strokeStyle = rgb(colour);
    g.lineWidth = width;
    g.beginPath();
    for (const e of edges) {
      g.moveTo(dot[e.from].x, dot[e.from].y);
      g.lineTo(dot[e.to].x, dot[e.to].y);
    }
    g.stroke();
  }
  g.font = 'bold ' + s.label_size + 'px sans-serif';
  g.textAlign = 'center';
  g.textBaseline = 'middle';
  for (const d of s.dots) {
    g.fillStyle = '#000000';
    g.beginPath();
    g.arc(d.x, d.y, s.dot_radius, 0, 2 * Math.PI);
    g.fill();
    g.fillText(String(d.label), d.label_x, d.label_y);
    if (d.faded) {
      g.fillStyle = rgb(s.colours.faint);
      g.beginPath();
      g.arc(d.x, d.y, s.dot_radius - 1.5, 0, 2 * Math.PI);
      g.fill();
    }
  }
  if (s.ringed) {
    g.strokeStyle = rgb(s.colours.highlight);
    g.lineWidth = 3;
    g.beginPath();
    g.arc(dot[s.ringed].x, dot[s.ringed].y, s.dot_radius + 5, 0, 2 * Math.PI);
    g.stroke();
  }
}

export function redraw_panel() {
  if (step && !$('card').hidden) draw_panel(step);
}

function stop_playing() {
  if (playing !== null) clearTimeout(playing);
  playing = null;
  if (!pressed) return;   // the button is touched only when it changes
  pressed = false;
  $('play').setAttribute('aria-pressed', 'false');
  $('play').textContent = 'Play';
}

function speed() {
  return parseInt($('speed').value, 10);
}

// One step at the chosen speed while shown; stops at the last step and
// when the tab is hidden.
function play_on() {
  playing = null;
  if (!step || state.view.tree < 0 || step.last || document.hidden) {
    stop_playing();
    return;
  }
  go({step: step.step + 1}, true);
  if (step.last) stop_playing();
  else playing = setTimeout(play_on, speed());
}

function step_by(by) {
  if (!step) return;
  const next = step.step + by;
  if (next >= 1 && next <= step.steps) {
    stop_playing();
    go({step: next});
  }
}

function close() {
  stop_playing();
  go({tree: -1, step: 1, encoding: false});
  $('figures').focus();
}

// The arrows step while the card has the focus; in the projector view,
// where the step fills the screen, they and PageUp and PageDown (what
// presentation clickers send) step from anywhere but a field.
function step_key(event) {
  const v = state.view;
  if (!v || v.tree < 0 || event.ctrlKey || event.altKey || event.metaKey || typing_in(event.target)) return;
  const projector = v.view === 'projector';
  if (!projector && !$('card').contains(event.target)) return;
  if (event.key === 'ArrowLeft' || (projector && event.key === 'PageUp')) step_by(-1);
  else if (event.key === 'ArrowRight' || (projector && event.key === 'PageDown')) step_by(1);
  else return;
  event.preventDefault();
}

function wire() {
  requestIdleCallback(warm_up, {timeout: 1000});
  // Drawn again, sharp, whenever the panel is laid out at another width
  // (the projector view, a phone turned).
  new ResizeObserver((entries) => {
    const width = entries[entries.length - 1].contentRect.width;
    if (width > 0 && width !== panel_width) {
      panel_width = width;
      redraw_panel();
    }
  }).observe($('panel'));
  document.addEventListener('keydown', step_key);
  // Escape closes the card from wherever the focus is, and the focus goes
  // back to the tree's cell.
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && state.view && state.view.tree >= 0) {
      event.preventDefault();
      close();
    }
  });
  $('encoding').addEventListener('change', () => {
    stop_playing();
    go({encoding: $('encoding').checked, step: 1});
  });
  $('step-back').addEventListener('click', () => step_by(-1));
  $('step-on').addEventListener('click', () => step_by(1));
  $('play').addEventListener('click', () => {
    if (pressed) { stop_playing(); return; }
    if (step.last) go({step: 1}, true);
    pressed = true;
    $('play').setAttribute('aria-pressed', 'true');
    $('play').textContent = 'Pause';
    playing = setTimeout(play_on, speed());
  });
  document.addEventListener('visibilitychange', () => { if (document.hidden) stop_playing(); });
  $('close-card').addEventListener('click', close);
  $('print-card').addEventListener('click', () => window.print());
}

export const card_view = {show, wire};
