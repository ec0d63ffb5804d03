// The explorer's page: asks the C++ core (explorer-core.wasm) for every
// page, record, step, message and file, and shows what it answers. Nothing
// here decodes, names or lays out a tree.
'use strict';

(function() {
  var $ = function(id) { return document.getElementById(id); };
  var core = null;              // the module, once loaded
  var facts = null;             // explorer_facts(): n range, sizes, counts
  var view = null;              // what is shown: {n, page, tree, step, encoding, only}
                                // only: null, or the trees of one kind alone,
                                // {kind: 1|2, value, key, words, trees, pages}
  var kinds = null, kind = null;   // the lists of n, and the chosen one: {kind: 1|2, value}
  var cells = null;             // explorer_cells() of the page shown
  var cursor = -1;              // the cell the keyboard is on, 0..
  var cursor_after_turn = null; // where it goes when it runs off the page
  var steps_text = [];          // the explanation's step sentences
  var playing = null;           // the play timer while playing
  var timings = window.explorer_timings = {first_page_ms: null};
  var asked_at = null;          // when the last key or click came, for the timings

  function text_of(name, args, types) {
    return core.ccall(name, 'string', types || args.map(function() { return 'number'; }), args);
  }
  function json_of(name, args, types) {
    var text = text_of(name, args, types);
    return text ? JSON.parse(text) : null;
  }
  // The core's last answer as bytes, for files that must match the tool's.
  function answer_bytes() {
    var at = core._explorer_text(), length = core._explorer_text_length();
    return core.HEAPU8.slice(at, at + length);   // HEAPU8 read again: memory may have grown
  }

  function say(id, text) { $(id).textContent = text; }

  // ---- the address ----

  function address_of(v) {
    var text = '#n=' + v.n;
    if (v.only) text += '&' + v.only.key;
    text += '&page=' + v.page;
    if (v.tree !== null) {
      text += '&tree=' + v.tree;
      if (v.step > 1) text += '&step=' + v.step;
      if (v.encoding) text += '&explain=edges';
    }
    return text;
  }

  // The view an address asks for, made valid; `fixed` says what was changed.
  function read_address() {
    var fields = {}, fixed = [];
    location.hash.replace(/^#/, '').split('&').forEach(function(pair) {
      var at = pair.indexOf('=');
      if (at > 0) fields[decodeURIComponent(pair.slice(0, at))] = decodeURIComponent(pair.slice(at + 1));
    });
    function whole(name, low, high, fallback) {
      if (!(name in fields)) return fallback;
      var value = /^-?\d+$/.test(fields[name]) ? parseInt(fields[name], 10) : NaN;
      if (isNaN(value)) { fixed.push(name + ' "' + fields[name] + '" is not a number'); return fallback; }
      if (value < low || value > high) {
        var near = value < low ? low : high;
        fixed.push(name + ' ' + value + ' is out of range ' + low + '..' + high + ', so ' + near);
        return near;
      }
      return value;
    }
    var n = whole('n', facts.min_n, facts.max_n, facts.default_n);
    var only = null;
    if ('shape' in fields) {
      var shape = core.ccall('explorer_shape_named', 'number', ['number', 'string'], [n, fields.shape]);
      if (shape < 0) fixed.push('no shape on ' + n + ' vertices is called "' + fields.shape + '"');
      else only = only_of(n, 1, shape);
    } else if ('leaves' in fields) {
      var leaves = whole('leaves', 0, n, -1);
      only = leaves >= 0 ? only_of(n, 2, leaves) : null;
      if (!only && leaves >= 0) fixed.push('no tree on ' + n + ' vertices has ' + leaves + ' leaves');
    }
    if (only) {
      if ('tree' in fields) fixed.push('a tree is shown among all trees, not among ' + only.words);
      return {view: {n: n, page: whole('page', 1, only.pages, 1), tree: null, step: 1, encoding: false, only: only},
              fixed: fixed};
    }
    var tree = 'tree' in fields ? whole('tree', 0, facts.trees[n] - 1, null) : null;
    var page_of_tree = tree === null ? 1 : Math.floor(tree / facts.per_page) + 1;
    var page = whole('page', 1, facts.pages[n], page_of_tree);
    if (tree !== null && page_of_tree !== page) {
      fixed.push('tree ' + tree + ' is on page ' + page_of_tree + ', not ' + page);
      page = page_of_tree;
    }
    var step = tree === null ? 1 : whole('step', 1, n - 1, 1);
    return {view: {n: n, page: page, tree: tree, step: step, encoding: tree !== null && fields.explain === 'edges',
                   only: null}, fixed: fixed};
  }

  // The trees of shape `value` (kind 1) or with `value` leaves (kind 2)
  // alone, or null where there are none.
  function only_of(n, kind, value) {
    var chosen = json_of('explorer_chosen', [n, kind, value]);
    if (!chosen) return null;
    var key = kind === 1 ? 'shape=' + encodeURIComponent(text_of('explorer_shape_name', [n, value]))
                         : 'leaves=' + value;
    return {kind: kind, value: value, key: key, words: chosen.words, trees: chosen.trees, pages: chosen.pages};
  }

  function same_only(a, b) {
    return a === b || !!a && !!b && a.kind === b.kind && a.value === b.value;
  }

  function pages_of(v) {
    return v.only ? v.only.pages : facts.pages[v.n];
  }

  // Every change is written into the address, a history entry each, so that
  // back and forward walk through what was shown (their hashchange shows
  // it); steps while playing replace the entry instead. pushState fires no
  // event, so the view is drawn here, in the task of the key or click.
  function go(next, replace) {
    var address = address_of(next);
    if (replace)
      history.replaceState(null, '', address);
    else if (address !== location.hash)
      history.pushState(null, '', address);
    say('notice', '');
    show(next);
  }

  function copy(v, changes) {
    var next = {n: v.n, page: v.page, tree: v.tree, step: v.step, encoding: v.encoding, only: v.only};
    for (var key in changes) next[key] = changes[key];
    return next;
  }

  // ---- showing a view ----

  function show(next) {
    var started = performance.now();
    var old = view;
    view = next;
    // The lists need every tree's shape, 262,144 of them at n = 8: after
    // the page is on the screen.
    if (!old || old.n !== next.n) {
      kinds = null;
      kind = null;
      setTimeout(function() { if (view.n === next.n && !kinds) show_kinds(); }, 0);
      if ($('counts').open) setTimeout(show_counts, 0);
    }
    $('only-kind').disabled = !kind || same_only(kind, next.only);
    $('all-trees').disabled = !next.only;
    if (!old || old.n !== next.n || old.page !== next.page || !same_only(old.only, next.only)) {
      draw_page();
      cursor = cursor_after_turn !== null ? cursor_after_turn : next.tree === null ? 0 : next.tree % facts.per_page;
      cursor_after_turn = null;
    }
    draw_marks();
    show_card(old);
    // From the key or click that asked for it, where one did, to the view drawn.
    var recent = asked_at !== null && started - asked_at < 1000;
    var spent = performance.now() - (recent ? asked_at : started);
    asked_at = null;
    timings.last_ms = spent;
  }

  function draw_page() {
    var n = view.n, page = view.page, only = view.only;
    var at = only ? core._explorer_chosen_page(n, only.kind, only.value, page) : core._explorer_page(n, page);
    var canvas = $('page-canvas');
    if (!at) {
      say('notice', 'The page cannot be drawn: ' + text_of('explorer_text', []));
      return;
    }
    var pixels = new Uint8ClampedArray(core.HEAPU8.buffer, at, facts.width * facts.height * 4);
    canvas.getContext('2d').putImageData(new ImageData(pixels, facts.width, facts.height), 0, 0);
    if (timings.first_page_ms === null) timings.first_page_ms = performance.now();
    var title = only ? text_of('explorer_chosen_title', [n, only.kind, only.value, page])
                     : text_of('explorer_page_title', [n, page]);
    say('page-title', title);
    document.title = title + ' - Tree explorer';
    var total = only ? only.trees : facts.trees[n], pages = pages_of(view);
    var first = (page - 1) * facts.per_page, last = Math.min(first + facts.per_page, total) - 1;
    canvas.setAttribute('aria-label', title + ': ' + (only ? only.words : 'trees') + ' ' + (first + 1) + ' to ' +
                        (last + 1) + ' of ' + total + ', each a small figure in its cell, ' + facts.columns + ' to a row');
    $('n').value = String(n);
    $('page').value = String(page);
    $('page').max = String(pages);
    say('page-total', 'of ' + pages);
    $('first').disabled = $('previous').disabled = page === 1;
    $('next').disabled = $('last').disabled = page === pages;
  }

  // The marks over the page: the trees not of the chosen kind dimmed, the
  // selected tree's cell outlined, and the keyboard's cell when the page has
  // the focus.
  function draw_marks() {
    var only = view.only;
    cells = only ? json_of('explorer_chosen_cells', [view.n, only.kind, only.value, view.page])
                 : json_of('explorer_cells', [view.n, view.page, kind ? kind.kind : 0, kind ? kind.value : -1]);
    var canvas = $('marks'), g = canvas.getContext('2d'), half = facts.cell / 2;
    g.clearRect(0, 0, canvas.width, canvas.height);
    if (only) {
      say('kind-said', 'Only the ' + only.words + ': ' + cells.on_page + ' on this page, ' + only.trees + ' of all ' +
          facts.trees[view.n] + ' trees on ' + view.n + ' vertices. Choosing one shows it among all trees.');
    } else if (kind) {
      g.fillStyle = 'rgba(255, 255, 255, 0.8)';
      cells.cells.forEach(function(c) { if (!c[3]) g.fillRect(c[1] - half, c[2] - half, facts.cell, facts.cell); });
      say('kind-said', kind.name + ': ' + cells.on_page + ' of the ' + cells.cells.length + ' trees on this page, ' +
          cells.all + ' of all ' + facts.trees[view.n] + ' trees on ' + view.n + ' vertices.');
    }
    function box(index, colour, width) {
      var c = cells.cells[index];
      if (!c) return;
      g.strokeStyle = colour;
      g.lineWidth = width;
      g.strokeRect(c[1] - half + width / 2, c[2] - half + width / 2, facts.cell - width, facts.cell - width);
    }
    if (view.tree !== null) box(view.tree % facts.per_page, 'rgb(235, 130, 0)', 3);
    if (document.activeElement === $('figures') && cursor >= 0) box(cursor, 'rgb(11, 79, 138)', 2);
  }

  function show_kinds() {
    kinds = json_of('explorer_kinds', [view.n]);
    $('clear-kind').disabled = true;
    say('kind-said', 'Choose a shape or a leaf count to mark its trees on the page.');
    var shapes = $('shapes'), leaves = $('leaves');
    shapes.textContent = leaves.textContent = '';
    kinds.shapes.forEach(function(s, number) {
      var button = add_kind(shapes, s.name + ' (' + s.trees + ' trees): ' + s.formula + ', ' + view.n + '!/|Aut|',
                            {kind: 1, value: number, name: 'Shape ' + s.name});
      button.insertBefore(drawing_of(s.layout), button.firstChild);
    });
    kinds.leaves.forEach(function(l) {
      var button = add_kind(leaves, l.leaves + ' leaves, ' + l.colour + ' (' + l.trees + ' trees)',
                            {kind: 2, value: l.leaves, name: l.leaves + ' leaves (' + l.colour + ')'});
      var swatch = document.createElement('span');
      swatch.className = 'swatch';
      swatch.style.background = 'rgb(' + l.rgb.join(',') + ')';
      button.insertBefore(swatch, button.firstChild);
    });
  }

  // A shape's drawing from the core's layout, scaled into a small canvas.
  function drawing_of(layout) {
    var canvas = document.createElement('canvas'), ratio = window.devicePixelRatio || 1;
    var width = 72, height = 48, room = 8;
    canvas.className = 'shape-drawing';
    canvas.setAttribute('aria-hidden', 'true');
    canvas.dataset.layout = JSON.stringify(layout);
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    var left = Math.min.apply(null, layout.x), right = Math.max.apply(null, layout.x);
    var top = Math.min.apply(null, layout.y), bottom = Math.max.apply(null, layout.y);
    var scale = Math.min((width - 2 * room) / Math.max(right - left, 1e-9), (height - 2 * room) / Math.max(bottom - top, 1e-9), 16);
    var dx = (width - scale * (right - left)) / 2 - scale * left, dy = (height - scale * (bottom - top)) / 2 - scale * top;
    var g = canvas.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    function at(v) { return [dx + scale * layout.x[v - 1], dy + scale * layout.y[v - 1]]; }
    g.strokeStyle = '#1a1a1a';
    g.lineWidth = 1.5;
    layout.edges.forEach(function(e) {
      var a = at(e[0]), b = at(e[1]);
      g.beginPath();
      g.moveTo(a[0], a[1]);
      g.lineTo(b[0], b[1]);
      g.stroke();
    });
    g.fillStyle = '#1f4e79';
    for (var v = 1; v <= layout.x.length; ++v) {
      var p = at(v);
      g.beginPath();
      g.arc(p[0], p[1], 3, 0, 2 * Math.PI);
      g.fill();
    }
    return canvas;
  }

  // The counts report of n, as --counts writes it.
  function show_counts() {
    var text = $('counts-text');
    if (text.dataset.n === String(view.n)) return;
    text.textContent = text_of('explorer_counts', [view.n]);
    text.dataset.n = String(view.n);
    say('counts-said', 'The counts of the labelled trees on ' + view.n + ' vertices, each beside its formula.');
  }

  // Marks the trees of `chosen` (null: none), its button pressed.
  function mark(chosen, button) {
    kind = chosen;
    document.querySelectorAll('.kind-list button').forEach(function(b) { b.setAttribute('aria-pressed', 'false'); });
    if (kind && button) button.setAttribute('aria-pressed', 'true');
    $('clear-kind').disabled = !kind;
    $('only-kind').disabled = !kind || same_only(kind, view.only);
    if (!kind) say('kind-said', 'Nothing is marked.');
    draw_marks();
  }

  function add_kind(list, label, chosen) {
    var item = document.createElement('li'), button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.setAttribute('aria-pressed', 'false');
    var n = view.n;
    button.addEventListener('click', function() {
      if (view.n !== n) return;   // a list of another n, about to go
      var same = kind && kind.kind === chosen.kind && kind.value === chosen.value;
      mark(same ? null : chosen, button);
    });
    item.appendChild(button);
    list.appendChild(item);
    return button;
  }

  // ---- the card ----

  function show_card(old) {
    var card = $('card');
    if (view.tree === null) {
      card.hidden = true;
      $('save-text').disabled = true;
      stop_playing();
      return;
    }
    var fresh = !old || old.tree !== view.tree || old.n !== view.n || old.encoding !== view.encoding || card.hidden;
    if (fresh) {
      var record = json_of('explorer_record', [view.n, view.tree]);
      var list = $('record');
      list.textContent = '';
      record.names.forEach(function(name, k) {
        var term = document.createElement('dt'), value = document.createElement('dd');
        term.textContent = name;
        value.textContent = record.values[k] === '' ? '(empty)' : record.values[k];
        list.appendChild(term);
        list.appendChild(value);
      });
      var sequence = record.values[record.names.indexOf('pruefer')];
      say('card-title', 'Tree ' + view.tree + (sequence ? ': (' + sequence + ')' : ': the empty sequence'));
      $('encoding').checked = view.encoding;
      steps_text = text_of('explorer_explanation', [view.n, view.tree, view.encoding ? 1 : 0]).split('\n')
        .filter(function(line) { return /^step \d+: /.test(line); });
      var steps = $('steps');
      steps.textContent = '';
      steps_text.forEach(function(line) {
        var item = document.createElement('li');
        item.textContent = line;
        steps.appendChild(item);
      });
      card.hidden = false;
      $('save-text').disabled = false;
    }
    show_step(fresh);
  }

  function show_step(fresh) {
    var s = json_of('explorer_step', [view.n, view.tree, view.encoding ? 1 : 0, view.step]);
    say('step-heading', s.heading);
    say('step-count', 'Step ' + s.step + ' of ' + s.steps);
    $('step-back').disabled = s.step === 1;
    $('step-on').disabled = s.step === s.steps;
    var sequence = $('sequence');
    sequence.textContent = '';
    var caption = document.createElement('span');
    caption.className = 'help';
    caption.textContent = s.caption + (s.numbers.length ? ': ' : '');
    sequence.appendChild(caption);
    s.numbers.forEach(function(number, k) {
      if (k) sequence.appendChild(document.createTextNode(' '));
      var span = document.createElement('span');
      span.className = number.look;
      span.textContent = number.text;
      if (number.look === 'current') span.setAttribute('aria-label', number.text + ' (this step)');
      sequence.appendChild(span);
    });
    document.querySelectorAll('#steps li').forEach(function(item, k) {
      item.className = k + 1 === s.step ? 'now' : '';
      if (k + 1 === s.step) item.setAttribute('aria-current', 'step'); else item.removeAttribute('aria-current');
    });
    draw_panel(s);
    var sentence = steps_text[s.step - 1] || '';
    $('panel').setAttribute('aria-label', s.heading + '. ' + sentence);
    say('card-said', (fresh ? $('card-title').textContent + '. ' : '') + sentence);
  }

  // The ring of the step, from the core's geometry: edges by their look, the
  // dots and labels, the faded leaves and the ringed one.
  function draw_panel(s) {
    var canvas = $('panel'), g = canvas.getContext('2d');
    var ratio = window.devicePixelRatio || 1;
    // Just the ring: from the highest label to the lowest, with room for the text.
    var top = Infinity, bottom = -Infinity;
    s.dots.forEach(function(d) { top = Math.min(top, d.label_y); bottom = Math.max(bottom, d.label_y); });
    top -= s.label_size; bottom += s.label_size;
    var height = Math.ceil(bottom - top);
    canvas.width = Math.round(s.width * ratio);
    canvas.height = Math.round(height * ratio);
    canvas.style.aspectRatio = s.width + ' / ' + height;
    g.setTransform(ratio, 0, 0, ratio, 0, -top * ratio);
    g.fillStyle = '#ffffff';
    g.fillRect(0, top, s.width, height);
    var dot = {};
    s.dots.forEach(function(d) { dot[d.label] = d; });
    function rgb(c) { return 'rgb(' + c.join(',') + ')'; }
    function stroke(e, colour, width) {
      g.strokeStyle = colour;
      g.lineWidth = width;
      g.lineCap = 'round';
      g.beginPath();
      g.moveTo(dot[e.from].x, dot[e.from].y);
      g.lineTo(dot[e.to].x, dot[e.to].y);
      g.stroke();
    }
    s.edges.forEach(function(e) {
      if (e.look === 'finished') stroke(e, rgb(s.colours.finished), s.edge_width);
      else if (e.look === 'found') stroke(e, rgb(s.colours.found), s.edge_width);
      else if (e.look === 'faint') stroke(e, rgb(s.colours.faint), s.faint_edge_width);
    });
    s.edges.forEach(function(e) { if (e.look === 'current') stroke(e, rgb(s.colours.highlight), s.edge_width); });
    g.font = 'bold ' + s.label_size + 'px sans-serif';
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    s.dots.forEach(function(d) {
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
    });
    if (s.ringed) {
      g.strokeStyle = rgb(s.colours.highlight);
      g.lineWidth = 3;
      g.beginPath();
      g.arc(dot[s.ringed].x, dot[s.ringed].y, s.dot_radius + 5, 0, 2 * Math.PI);
      g.stroke();
    }
  }

  function stop_playing() {
    if (playing !== null) clearTimeout(playing);
    playing = null;
    $('play').setAttribute('aria-pressed', 'false');
    say('play', 'Play');
  }

  // One step a second while shown; stops at the end and when the tab is hidden.
  function play_on() {
    playing = null;
    if (!view || view.tree === null || view.step >= view.n - 1 || document.hidden) {
      stop_playing();
      return;
    }
    go(copy(view, {step: view.step + 1}), true);
    if (view.step >= view.n - 1) stop_playing();
    else playing = setTimeout(play_on, 1000);
  }

  // ---- acting on what the user does ----

  function turn(page) {
    if (!view) return;
    page = Math.max(1, Math.min(pages_of(view), page));
    if (page !== view.page) go(copy(view, {page: page, tree: null, step: 1, encoding: false}));
  }

  // Tree `index` of n (the n shown when not given) on its page, its card open.
  function select(index, encoding, n) {
    stop_playing();
    go({n: n === undefined ? view.n : n, page: Math.floor(index / facts.per_page) + 1, tree: index, step: 1,
        encoding: !!encoding, only: null});
  }

  function cell_of_event(event) {
    var rect = $('marks').getBoundingClientRect();
    var x = Math.floor((event.clientX - rect.left) * facts.width / rect.width);
    var y = Math.floor((event.clientY - rect.top) * facts.height / rect.height);
    var only = view.only;
    return only ? core._explorer_chosen_tree_at(view.n, only.kind, only.value, view.page, x, y)
                : core._explorer_tree_at(view.n, view.page, x, y);
  }

  function say_cursor() {
    var c = cells && cells.cells[cursor];
    if (!c) return;
    var record = json_of('explorer_record', [view.n, c[0]]);
    var sequence = record.values[1];
    say('figure-said', 'Tree ' + c[0] + ', sequence ' + (sequence || 'empty') + ', edges ' + record.values[2] +
        '. Enter explains it.');
  }

  function move_cursor(by) {
    var count = cells.cells.length, next = cursor + by;
    // Off either end of the page onto the next one, at its near end.
    if (next < 0 && view.page > 1) { cursor_after_turn = facts.per_page - 1; turn(view.page - 1); say_cursor(); return; }
    if (next >= count && view.page < pages_of(view)) {
      cursor_after_turn = 0;
      turn(view.page + 1);
      say_cursor();
      return;
    }
    cursor = Math.max(0, Math.min(count - 1, next));
    draw_marks();
    say_cursor();
  }

  function typing_in(element) {
    return element && (element.tagName === 'INPUT' && element.type !== 'checkbox' || element.tagName === 'SELECT' ||
                       element.tagName === 'TEXTAREA');
  }

  function on_key(event) {
    if (!view || event.ctrlKey || event.altKey || event.metaKey) return;
    var on_figures = document.activeElement === $('figures');
    var keys = {PageUp: -1, PageDown: 1, ArrowLeft: -1, ArrowRight: 1};
    if (on_figures) {
      var moves = {ArrowLeft: -1, ArrowRight: 1, ArrowUp: -facts.columns, ArrowDown: facts.columns};
      if (event.key in moves) { move_cursor(moves[event.key]); event.preventDefault(); return; }
      if (event.key === 'Enter' || event.key === ' ') {
        var c = cells.cells[cursor];
        if (c) select(c[0]);
        event.preventDefault();
        return;
      }
    }
    if (typing_in(document.activeElement)) return;
    if (event.key in keys) turn(view.page + keys[event.key]);
    else if (event.key === 'Home') turn(1);
    else if (event.key === 'End') turn(pages_of(view));
    else return;
    event.preventDefault();
  }

  function find() {
    var typed = $('find').value;
    var found = json_of('explorer_find', [typed], ['string']);
    if (found.error) {
      say('find-message', found.error);
      return;
    }
    say('find-message', '');
    select(found.index, found.encoding, found.n);
    $('card-title').focus();
  }

  function download(name, type, bytes) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(bytes instanceof Blob ? bytes : new Blob([bytes], {type: type}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  }

  function wire() {
    var select_n = $('n');
    for (var n = facts.min_n; n <= facts.max_n; ++n) {
      var option = document.createElement('option');
      option.value = option.textContent = String(n);
      select_n.appendChild(option);
    }
    select_n.addEventListener('change', function() {
      go({n: parseInt(select_n.value, 10), page: 1, tree: null, step: 1, encoding: false, only: null});
    });
    $('first').addEventListener('click', function() { turn(1); });
    $('previous').addEventListener('click', function() { turn(view.page - 1); });
    $('next').addEventListener('click', function() { turn(view.page + 1); });
    $('last').addEventListener('click', function() { turn(pages_of(view)); });
    $('page').addEventListener('change', function() {
      var page = parseInt($('page').value, 10);
      if (isNaN(page)) $('page').value = String(view.page); else turn(page);
    });
    $('page').addEventListener('keydown', function(event) {
      if (event.key === 'Enter') $('page').dispatchEvent(new Event('change'));
    });
    $('find').addEventListener('keydown', function(event) {
      if (event.key === 'Enter') { event.preventDefault(); find(); }
    });
    $('find-go').addEventListener('click', find);
    $('marks').addEventListener('click', function(event) {
      var index = cell_of_event(event);
      if (index >= 0) { cursor = index % facts.per_page; select(index); }
    });
    var figures = $('figures');
    figures.addEventListener('focus', function() { draw_marks(); say_cursor(); });
    // The words on the marked tree stay: clearing them on blur would move
    // what is below between a press and its release, losing the click.
    figures.addEventListener('blur', function() { draw_marks(); });
    document.addEventListener('keydown', on_key);
    $('encoding').addEventListener('change', function() {
      stop_playing();
      go(copy(view, {encoding: $('encoding').checked, step: 1}));
    });
    $('step-back').addEventListener('click', function() { stop_playing(); go(copy(view, {step: view.step - 1})); });
    $('step-on').addEventListener('click', function() { stop_playing(); go(copy(view, {step: view.step + 1})); });
    $('play').addEventListener('click', function() {
      if (playing !== null) { stop_playing(); return; }
      if (view.step >= view.n - 1) go(copy(view, {step: 1}), true);
      $('play').setAttribute('aria-pressed', 'true');
      say('play', 'Pause');
      playing = setTimeout(play_on, 1000);
    });
    document.addEventListener('visibilitychange', function() { if (document.hidden) stop_playing(); });
    $('close-card').addEventListener('click', function() {
      stop_playing();
      go(copy(view, {tree: null, step: 1, encoding: false}));
      $('figures').focus();
    });
    $('only-kind').addEventListener('click', function() {
      var only = kind && only_of(view.n, kind.kind, kind.value);
      if (only) go({n: view.n, page: 1, tree: null, step: 1, encoding: false, only: only});
    });
    $('all-trees').addEventListener('click', function() {
      go({n: view.n, page: 1, tree: null, step: 1, encoding: false, only: null});
    });
    $('counts').addEventListener('toggle', function() { if ($('counts').open) show_counts(); });
    $('clear-kind').addEventListener('click', function() { mark(null); });
    $('save-png').addEventListener('click', function() {
      $('page-canvas').toBlob(function(blob) {
        var only = view.only ? '-' + view.only.key.replace(/=/, '-').replace(/%20/g, '-') : '';
        download('trees-' + view.n + only + '-page-' + view.page + '.png', 'image/png', blob);
      }, 'image/png');
    });
    $('save-csv').addEventListener('click', function() {
      core._explorer_catalogue(view.n);
      download('trees-' + view.n + '.csv', 'text/csv', answer_bytes());
    });
    $('save-text').addEventListener('click', function() {
      if (view.tree === null) return;
      core._explorer_explanation(view.n, view.tree, view.encoding ? 1 : 0);
      download('tree-' + view.n + '-' + view.tree + (view.encoding ? '-encoding' : '-decoding') + '.txt',
               'text/plain', answer_bytes());
    });
    window.addEventListener('hashchange', function() { show_address(); });
    ['keydown', 'click'].forEach(function(type) {
      window.addEventListener(type, function(event) { asked_at = event.timeStamp; }, true);
    });
  }

  // The address shown, or the nearest valid view with a word on what changed.
  function show_address() {
    var asked = read_address();
    if (asked.fixed.length) {
      say('notice', 'The address asked for what is not there (' + asked.fixed.join('; ') + '): showing the nearest view.');
      history.replaceState(null, '', address_of(asked.view));
    } else {
      say('notice', '');
    }
    show(asked.view);
  }

  function start() {
    if (location.protocol === 'file:') {
      say('page-title', 'Serve this folder to use the explorer');
      say('notice', 'Opened as a file, the page cannot load its WebAssembly. Serve the folder, for instance with ' +
          'python3 -m http.server -d build-web --bind 127.0.0.1, and open http://127.0.0.1:8000/.');
      return;
    }
    if (typeof explorer_core !== 'function') {
      say('notice', 'The explorer could not load explorer-core.js.');
      return;
    }
    explorer_core({
      printErr: function(text) { console.error(text); },
      onAbort: function(what) { say('notice', 'The explorer stopped: ' + what); }
    }).then(function(module) {
      core = module;
      if (!core._explorer_start()) {
        say('notice', 'The explorer cannot draw: ' + text_of('explorer_text', []));
        return;
      }
      facts = json_of('explorer_facts', []);
      wire();
      show_address();
      fit();
      window.addEventListener('resize', fit);
    }, function(error) {
      say('notice', 'The explorer could not load its WebAssembly (' + error + ').');
    });
    if ('serviceWorker' in navigator)
      navigator.serviceWorker.register('service-worker.js').catch(function(error) {
        console.warn('no offline copy: ' + error);
      });
  }

  // The page as large as fits: a whole number of device pixels per pixel
  // where at least one fits, scaled down (never smoothed) where not.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var room = $('stage').clientWidth;
    var high = Math.max(300, window.innerHeight - 40);
    var device = Math.min(room, high * facts.width / facts.height) * ratio;
    var whole = Math.floor(device / facts.width);
    var width = whole >= 1 ? whole * facts.width / ratio : room;
    $('figures').style.width = width + 'px';
  }

  start();
})();
