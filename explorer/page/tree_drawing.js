// A labelled tree drawn as its shape into an <svg>, from the core's layout:
// {x, y, labels, edges}, neighbours about one unit apart.
const svg_ns = 'http://www.w3.org/2000/svg';

function svg(name, attributes) {
  const element = document.createElementNS(svg_ns, name);
  for (const key in attributes) element.setAttribute(key, attributes[key]);
  return element;
}

export function draw_labelled_tree(drawing, l) {
  const xs = l.x, ys = l.y;
  const left = Math.min(...xs) - 0.6, top = Math.min(...ys) - 0.6;
  const width = Math.max(...xs) - left + 0.6, height = Math.max(...ys) - top + 0.6;
  drawing.setAttribute('viewBox', [left, top, width, height].join(' '));
  drawing.textContent = '';
  for (const [from, to] of l.edges)
    drawing.appendChild(svg('line', {x1: xs[from - 1], y1: ys[from - 1], x2: xs[to - 1], y2: ys[to - 1],
                                     class: 'shape-edge'}));
  l.labels.forEach((label, k) => {
    drawing.appendChild(svg('circle', {cx: xs[k], cy: ys[k], r: 0.28, class: 'shape-dot'}));
    const text = svg('text', {x: xs[k], y: ys[k], class: 'shape-label', 'text-anchor': 'middle',
                              'dominant-baseline': 'central'});
    text.textContent = String(label);
    drawing.appendChild(text);
  });
}
