// A ring of vertex buttons (the board, decoding practice): each button, and its keys:
// the arrows move round it, a vertex's number moves to it (two digits where
// there are ten vertices or more), and Enter or Space choose, as buttons do.
let typed = '';

// One vertex's button at its label's place on a ring `width` by `height`;
// the focused one (or vertex 1) is the ring's one Tab stop.
export function vertex_button(d, chosen, focused, width, height) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'board-vertex';
  button.dataset.label = String(d.label);
  button.textContent = String(d.label);
  button.setAttribute('aria-pressed', d.label === chosen ? 'true' : 'false');
  button.style.left = (100 * d.label_x / width) + '%';
  button.style.top = (100 * d.label_y / height) + '%';
  button.tabIndex = (focused ? focused === String(d.label) : d.label === 1) ? 0 : -1;
  return button;
}

export function ring_key(event, group, n) {
  const button = event.target.closest('.board-vertex');
  if (!button || event.ctrlKey || event.altKey || event.metaKey) return;
  const label = parseInt(button.dataset.label, 10);
  let next = 0;
  if (event.key === 'ArrowRight' || event.key === 'ArrowDown') next = label % n + 1;
  else if (event.key === 'ArrowLeft' || event.key === 'ArrowUp') next = (label + n - 2) % n + 1;
  else if (/^[0-9]$/.test(event.key)) {
    typed = parseInt(typed + event.key, 10) <= n ? typed + event.key : event.key;
    next = parseInt(typed, 10);
    if (next < 1 || next > n) { next = 0; typed = ''; }
  } else {
    if (event.key === 'Enter' || event.key === ' ') typed = '';
    return;
  }
  event.preventDefault();
  if (!next) return;
  for (const b of group.children) b.tabIndex = b.dataset.label === String(next) ? 0 : -1;
  group.querySelector('[data-label="' + next + '"]').focus();
}
