// The page at a whole number k of device pixels per page pixel: the
// canvas keeps its own pixels and its CSS size is 800k/DPR, preferring a k
// for which that is a whole number of CSS pixels (Chromium resamples other
// sizes), its edges on whole device pixels. On a narrow screen the page is
// shown large enough to tap a tree, in a frame that pans; in the projector
// view it is cropped to its figures and as large as the screen allows.
import * as core from './core.js';
import {$, state} from './app.js';

const tap_css = 24;   // the smallest tree a finger can tap, in CSS pixels

function whole_css(size, k, ratio) {
  const css = size * k / ratio;
  return Math.abs(css - Math.round(css)) < 1e-6;
}

// The largest k up to `most` (from `least`) with a whole CSS size, else `most`.
function best_k(size, least, most, ratio) {
  for (let k = most; k >= least; --k) if (whole_css(size, k, ratio)) return k;
  return most;
}

// The smallest k from `least` with a whole CSS size, within a few, else `least`.
function least_k(size, least, ratio) {
  for (let k = least; k <= least + 4; ++k) if (whole_css(size, k, ratio)) return k;
  return least;
}

// CSS pixels rounded up to Chromium's 1/64 layout unit, so that the canvas
// is never drawn smaller than its whole device pixels (a shrink blends).
function css(length) {
  return Math.ceil(length * 64 - 1e-6) / 64 + 'px';
}

export function fit() {
  const facts = state.facts;
  if (!facts || !state.view) return;
  const ratio = window.devicePixelRatio || 1;
  const projector = state.view.view === 'projector';
  // The box around the page's figures.
  const v = state.view;
  if (projector && !state.box) state.box = core.answer('explorer_drawn_box', v.n, v.kind, v.value, v.page);
  const box = projector && state.box && state.box.right > state.box.left ? state.box
    : {left: 0, top: 0, right: facts.width, bottom: facts.height};
  const width = box.right - box.left, height = box.bottom - box.top;
  const crop = $('crop'), figures = $('figures'), stage = $('stage');
  let k, pans = false;
  if (projector) {
    const room_width = document.documentElement.clientWidth - 16;
    const room_height = window.innerHeight - stage.getBoundingClientRect().top - 8;
    k = Math.max(1, Math.floor(Math.min(room_width / width, room_height / height) * ratio + 1e-9));
    k = best_k(facts.width, 1, k, ratio);
  } else {
    const row = $('page-row').clientWidth, key = $('key').offsetWidth + 16;
    const room_height = Math.max(300, window.innerHeight - 40);
    const most = (room) => Math.floor(Math.min(room / width, room_height / height) * ratio + 1e-9);
    const tap = Math.max(1, Math.ceil(tap_css * ratio / facts.cell - 1e-9));
    const beside = most(row - key);
    const fits = beside >= tap ? beside : most(row);
    if (fits >= tap) {
      k = best_k(facts.width, tap, fits, ratio);
    } else {
      k = least_k(facts.width, tap, ratio);
      pans = true;
    }
  }
  document.body.classList.toggle('pans', pans);
  figures.style.width = css(facts.width * k / ratio);
  figures.style.height = css(facts.height * k / ratio);
  crop.style.width = css(width * k / ratio);
  crop.style.height = css(height * k / ratio);
  figures.style.marginLeft = -box.left * k / ratio + 'px';
  figures.style.marginTop = -box.top * k / ratio + 'px';
  state.scale = k;
  align();
}

// The frame's edges on whole device pixels, again whenever what is above
// it moves (a notice, a scroll bar, text that wraps anew). Edges lie on
// Chromium's 1/64 CSS pixel grid, so the shift is the least one on that grid
// that reaches a whole device pixel: at 150 % only every other CSS pixel is one.
function align() {
  const crop = $('crop'), stage = $('stage'), ratio = window.devicePixelRatio || 1;
  crop.style.marginLeft = crop.style.marginTop = '0px';
  const at = crop.getBoundingClientRect();
  const whole = (x) => Math.abs(x - Math.round(x)) < 1e-6;
  const shift = (edge) => {
    for (let units = 0; units < 64 * 16; ++units) if (whole((edge + units / 64) * ratio)) return units / 64;
    return (Math.ceil(edge * ratio - 1e-6) - edge * ratio) / ratio;   // none near: the nearest above
  };
  crop.style.marginLeft = shift(at.left + window.scrollX + stage.scrollLeft) + 'px';
  crop.style.marginTop = shift(at.top + window.scrollY + stage.scrollTop) + 'px';
}

let watching = false;
function keep_aligned() {
  if (watching) return;
  watching = true;
  let queued = false;
  new ResizeObserver(() => {
    if (queued) return;
    queued = true;
    requestAnimationFrame(() => { queued = false; align(); });
  }).observe(document.body);
}

let resolution = null;

// Again on every resize and change of resolution (zoom, another screen).
export function follow_screen(redraw) {
  keep_aligned();
  const again = () => { fit(); redraw(); };
  window.addEventListener('resize', again);
  const watch = () => {
    if (resolution) resolution.removeEventListener('change', on_change);
    resolution = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    resolution.addEventListener('change', on_change);
  };
  const on_change = () => { watch(); again(); };
  watch();
}
