// The shapes and leaf counts of n: buttons that mark their trees on the
// page or show them alone, page by page; and the counts report.
import * as core from './core.js';
import {$, state, go} from './app.js';

let lists_n = null;

// The buttons pressed as the address marks their trees.
function show_pressed() {
  const v = state.view;
  document.querySelectorAll('.kind-list button').forEach((b) => {
    const pressed = v.mark_kind === Number(b.dataset.kind) && v.mark_value === Number(b.dataset.value);
    b.setAttribute('aria-pressed', String(pressed));
  });
}

function show(old) {
  const v = state.view;
  if (!old || old.n !== v.n) {
    lists_n = null;
    // The shapes need every tree's shape, 262,144 of them at n = 8: after
    // the page is on the screen.
    setTimeout(() => { if (state.view.n === v.n && lists_n === null) show_lists(); }, 0);
    if ($('counts').open) setTimeout(show_counts, 0);
  }
  if (!old || old.mark_kind !== v.mark_kind || old.mark_value !== v.mark_value) show_pressed();
  const marking = !!v.mark_kind;
  $('only-kind').disabled = !marking;
  $('all-trees').disabled = v.kind === 0;
  $('clear-kind').disabled = !marking;
}

function show_lists() {
  const n = state.view.n;
  lists_n = n;
  const shapes = $('shapes'), leaves = $('leaves');
  shapes.textContent = leaves.textContent = '';
  core.answer('explorer_shapes', n).shapes.forEach((s, number) => {
    const button = add_kind(shapes, s.label, {kind: 1, value: number});
    button.insertBefore(drawing_of(s.layout), button.firstChild);
  });
  for (const l of core.answer('explorer_leaves', n).leaves) {
    const button = add_kind(leaves, l.label, {kind: 2, value: l.leaves});
    const swatch = document.createElement('span');
    swatch.className = 'swatch';
    swatch.style.background = 'rgb(' + l.rgb.join(',') + ')';
    button.insertBefore(swatch, button.firstChild);
  }
  show_pressed();
}

// A shape's drawing from the core's layout, scaled into a small canvas.
function drawing_of(layout) {
  const canvas = document.createElement('canvas'), ratio = window.devicePixelRatio || 1;
  const width = 72, height = 48, room = 8;
  canvas.className = 'shape-drawing';
  canvas.setAttribute('aria-hidden', 'true');
  canvas.dataset.layout = JSON.stringify(layout);
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  const left = Math.min(...layout.x), right = Math.max(...layout.x);
  const top = Math.min(...layout.y), bottom = Math.max(...layout.y);
  const scale = Math.min((width - 2 * room) / Math.max(right - left, 1e-9),
                         (height - 2 * room) / Math.max(bottom - top, 1e-9), 16);
  const dx = (width - scale * (right - left)) / 2 - scale * left, dy = (height - scale * (bottom - top)) / 2 - scale * top;
  const g = canvas.getContext('2d');
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  const at = (v) => [dx + scale * layout.x[v - 1], dy + scale * layout.y[v - 1]];
  g.strokeStyle = '#1a1a1a';
  g.lineWidth = 1.5;
  for (const e of layout.edges) {
    const a = at(e[0]), b = at(e[1]);
    g.beginPath();
    g.moveTo(a[0], a[1]);
    g.lineTo(b[0], b[1]);
    g.stroke();
  }
  g.fillStyle = '#1f4e79';
  for (let v = 1; v <= layout.x.length; ++v) {
    const p = at(v);
    g.beginPath();
    g.arc(p[0], p[1], 3, 0, 2 * Math.PI);
    g.fill();
  }
  return canvas;
}

// Marks the trees of `chosen` (null: none) on the page, through the address;
// trees are marked among all trees, so from one kind's pages it goes back there.
function mark(chosen) {
  const marks = chosen ? {mark_kind: chosen.kind, mark_value: chosen.value} : {mark_kind: 0, mark_value: -1};
  if (state.view.kind !== 0) Object.assign(marks, {kind: 0, value: -1, page: 1, tree: -1, step: 1, encoding: false});
  go(marks);
}

function add_kind(list, label, chosen) {
  const item = document.createElement('li'), button = document.createElement('button');
  button.type = 'button';
  button.textContent = label;
  button.dataset.kind = String(chosen.kind);
  button.dataset.value = String(chosen.value);
  const n = state.view.n;
  button.addEventListener('click', () => {
    if (state.view.n !== n) return;   // a list of another n, about to go
    const v = state.view;
    mark(v.mark_kind === chosen.kind && v.mark_value === chosen.value ? null : chosen);
  });
  item.appendChild(button);
  list.appendChild(item);
  return button;
}

// The counts report of n, as --counts writes it.
function show_counts() {
  const text = $('counts-text'), n = state.view.n;
  if (text.dataset.n === String(n)) return;
  text.textContent = core.text('explorer_counts', n);
  text.dataset.n = String(n);
}

function wire() {
  $('only-kind').addEventListener('click', () => {
    const v = state.view;
    if (v.mark_kind) go({kind: v.mark_kind, value: v.mark_value, mark_kind: 0, page: 1, tree: -1, step: 1,
                         encoding: false});
  });
  $('all-trees').addEventListener('click', () => go({kind: 0, value: -1, page: 1, tree: -1, step: 1, encoding: false}));
  $('counts').addEventListener('toggle', () => { if ($('counts').open) show_counts(); });
  $('clear-kind').addEventListener('click', () => mark(null));
}

export const kinds_view = {show, wire};
