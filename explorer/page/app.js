// The one state of the page and the one way it changes: the address says
// what is shown; every change is made an address and shown from it.
import * as core from './core.js';

export const $ = (id) => document.getElementById(id);

// A property set only when it changes: each write makes the browser look at
// the page's styles again.
export function keep(element, property, value) {
  if (element[property] !== value) element[property] = value;
}

export const state = {
  facts: null,   // explorer_facts(): the range of n, the page's size, the views
  view: null,    // the address read by the core: {n, kind, value, page, tree, step, encoding, view,
                 // mark_kind, mark_value}
  page: null,    // the core's answer for the page shown: title, pages, cells, sentences
  cursor: 0,     // the cell the keyboard is on, 0..
  kept_cursor: null,   // where it goes on the next page, when it ran off one
};

const views = [];

// A view is a module with show(old) and, optionally, wire(); each is shown
// after every change, in the order added.
export function add_view(view) {
  views.push(view);
}

export function same_page(a, b) {
  return !!a && !!b && a.n === b.n && a.kind === b.kind && a.value === b.value && a.page === b.page;
}

export function address_of(v) {
  return core.text('explorer_address_of', v.n, v.kind, v.value, v.page, String(v.tree), v.step, v.encoding ? 1 : 0, v.view,
                   typeof v.build === 'string' ? 1 : 0, v.build || '', v.hidden ? 1 : 0, v.mark_kind || 0,
                   v.mark_kind ? v.mark_value : -1);
}

// Every change is a history entry, so that back and forward walk through
// what was shown; steps while playing replace the entry instead. The core
// reads the new address and the view is shown from it at once; the entry is
// written once the frame that shows it is on the screen, since writing it
// costs the browser milliseconds the user would otherwise wait through.
export function go(changes, replace) {
  const next = Object.assign({}, state.view, changes);
  // The marked trees are of one n.
  if (next.n !== state.view.n && !('mark_kind' in changes)) next.mark_kind = 0;
  go_address(address_of(next), replace);
}

// A change the core already made the address of, shown the same way: at
// once, not on the hash change's event, which a quick next click can beat.
export function go_address(address, replace) {
  write_history();
  unwritten = {address, replace: !!replace};
  show_address(address, false);
}

// The change shown but not yet in the history. Any input, and a hidden
// page, write it first, so that each change is still its own entry; a move
// through the history made in the meantime leaves it out.
let unwritten = null;
function write_history() {
  if (!unwritten) return;
  const {address, replace} = unwritten;
  unwritten = null;
  if (replace) history.replaceState(null, '', address);
  else if (address !== location.hash) history.pushState(null, '', address);
}

// The address shown, or the nearest valid view with a word on what changed.
export function show_address(address, from_outside) {
  const asked = core.answer('explorer_address', address);
  if (asked.address !== address) {
    if (unwritten) unwritten.address = asked.address;
    else history.replaceState(null, '', asked.address);
  }
  $('notice').textContent = from_outside ? asked.notice : '';
  const old = state.view;
  state.view = asked.view;
  const started = performance.now();
  // Beyond the gallery's vertices one tree is shown alone: no page, no shapes.
  const alone = state.view.n > state.facts.max_n;
  document.body.classList.toggle('alone', alone);
  for (const view of views) if (!(alone && view.gallery_only)) view.show(old);
  keep_focus();
  const from = asked_at !== null && started - asked_at < 1000 ? asked_at : started;
  timings.last_ms = performance.now() - from;
  asked_at = null;
  // For the benchmarks, the time to the end of the frame that shows it too:
  // a task posted from the frame's animation callback runs once the frame
  // is laid out and painted.
  timings.painted_ms = null;
  requestAnimationFrame(() => {
    const after = new MessageChannel();
    after.port1.onmessage = () => {
      timings.painted_at = performance.now();
      timings.painted_ms = timings.painted_at - from;
      write_history();
    };
    after.port2.postMessage(null);
  });
}

// One polite sentence for what changed out of sight: a page turned, n changed.
export function announce(sentence) {
  $('announce').textContent = sentence;
}

// The focus never falls to the body: a control that disabled or hid itself
// hands it to the nearest control still there, else to the trees. Right
// after a change only what the change itself says is looked at (disabled,
// or inside a hidden part): asking what the styles hide would make the
// browser work its styles out before the frame does. Once a key or a click
// is over, the styles are asked too.
let last_focused = null;
function keep_focus(styles) {
  const at = document.activeElement;
  // The browser moves the focus off a disabled control only at its next
  // rendering, so a disabled one is as good as gone already.
  const shown = (e) => (styles ? e.checkVisibility() : !e.closest('[hidden]'));
  const lost = !at || at === document.body || at.disabled || !shown(at);
  if (!lost) return;
  const gone = at && at !== document.body ? at : last_focused;
  if (!gone) return;
  const group = gone.closest('.controls, #card, form');
  const usable = (e) => !e.disabled && shown(e);
  const all = group ? Array.from(group.querySelectorAll('button, select, input')) : [];
  const at_gone = all.indexOf(gone);
  const before = all.slice(0, Math.max(at_gone, 0)).reverse().filter(usable);
  const after = all.slice(at_gone + 1).filter(usable);
  const target = before[0] || after[0] || $('figures');
  target.focus();
}

export const timings = window.explorer_timings = {first_page_ms: null, last_ms: null, painted_ms: null,
                                                       painted_at: null};
let asked_at = null;

export function wire_all() {
  document.addEventListener('focusin', (event) => { last_focused = event.target; });
  // A control disabled under the focus leaves it on the body with no event:
  // looked at once the task is over.
  document.addEventListener('click', () => setTimeout(() => keep_focus(true), 0));
  document.addEventListener('keyup', () => setTimeout(() => keep_focus(true), 0));
  for (const type of ['keydown', 'click']) {
    window.addEventListener(type, (event) => { asked_at = event.timeStamp; write_history(); }, true);
  }
  for (const type of ['change', 'submit']) window.addEventListener(type, write_history, true);
  document.addEventListener('visibilitychange', write_history);
  for (const view of views) if (view.wire) view.wire();
  window.addEventListener('hashchange', () => {
    unwritten = null;
    show_address(location.hash, true);
  });
}

export function typing_in(element) {
  return !!element && ((element.tagName === 'INPUT' && element.type !== 'checkbox') ||
                       element.tagName === 'SELECT' || element.tagName === 'TEXTAREA');
}
