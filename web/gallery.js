// The six-vertex gallery's page: fits the picture to the window, follows the
// program's caption, and reports how the program ended or why it could not
// run. A plain script, not a module: the program's runtime reads Module.
'use strict';

var heading = document.getElementById('heading');
var canvas = document.getElementById('canvas');
var controls = document.getElementById('controls');
var status_line = document.getElementById('status');
var next_page = document.getElementById('next-page');
var start_again = document.getElementById('start-again');
var last_error = '';
var pages_shown = 0;

// The whole picture, and the Next page button under it, fit the window:
// enlarged by whole device pixels where there is room, so that every pixel
// stays a square block, and scaled down to fit where there is not. The
// status beside the button may wrap below it, out of view.
function fit_canvas() {
  var ratio = window.devicePixelRatio || 1;
  var body = getComputedStyle(document.body);
  var room_width = document.documentElement.clientWidth - parseFloat(body.paddingLeft) -
                   parseFloat(body.paddingRight);
  var room_height = window.innerHeight - (canvas.getBoundingClientRect().top + window.scrollY) -
                    parseFloat(getComputedStyle(controls).marginTop) - next_page.offsetHeight -
                    parseFloat(body.paddingBottom);
  var scale = Math.min(room_width / canvas.width, room_height / canvas.height) * ratio;
  var width = (scale >= 1 ? Math.floor(scale) * canvas.width : Math.max(1, Math.floor(scale * canvas.width))) /
              ratio;
  canvas.style.maxWidth = 'none';
  canvas.style.width = width + 'px';
  canvas.style.height = width * canvas.height / canvas.width + 'px';
  document.querySelector('main').style.maxWidth = Math.max(width, canvas.width) + 'px';
}
window.addEventListener('resize', fit_canvas);
fit_canvas();

// The program sets the window caption, which is the document's title; the
// heading, the picture's description and the announcement follow it.
new MutationObserver(function() {
  var title = document.title;
  var said = Module._gallery_said ? JSON.parse(Module.UTF8ToString(Module._gallery_said())) : {};
  heading.textContent = title;
  ++pages_shown;
  if (said.page) {
    canvas.setAttribute('aria-label', said.label);
    status_line.textContent = said.status;
  } else {
    status_line.textContent = title;
  }
  fit_canvas();
  // The picture takes the keys once it is there, unless the user has gone elsewhere.
  if (pages_shown === 1 && document.activeElement === document.body)
    canvas.focus({preventScroll: true});
}).observe(document.querySelector('title'), {childList: true, characterData: true, subtree: true});

start_again.addEventListener('click', function() { location.reload(); });

var finished = false;

// Once only: the first report of how the program ended is the one to show.
function finish(message, offer_restart) {
  if (finished)
    return;
  finished = true;
  next_page.hidden = true;
  start_again.hidden = offer_restart === false;
  if (typeof message === 'string')
    status_line.textContent = message;
  else
    status_line.replaceChildren.apply(status_line, message);
  // SDL's listeners stay and cancel every key; from here keys belong to the page.
  ['keydown', 'keyup', 'keypress'].forEach(function(type) {
    window.addEventListener(type, function(event) { event.stopImmediatePropagation(); }, true);
  });
  if (!start_again.hidden)
    start_again.focus();
}

var Module = {
  canvas: document.getElementById('canvas'),
  print: function(text) { console.log(text); },
  printErr: function(text) { console.error(text); last_error = text; },
  onExit: function(status) {
    if (status === 0)
      finish('The gallery has ended (exit status 0).');
    else
      finish('The gallery stopped (exit status ' + status + ')' + (last_error ? ': ' + last_error : '.'));
  },
  onAbort: function(what) { failed(what); },
  // Fetched here rather than by the runtime, which leaves a failed fetch
  // unreported and the page loading for ever.
  instantiateWasm: function(imports, receive) {
    fetch('tree-gallery.wasm').then(function(response) {
      if (!response.ok)
        throw new Error('HTTP status ' + response.status);
      return response.arrayBuffer();
    }).then(function(bytes) {
      return WebAssembly.instantiate(bytes, imports);
    }).then(function(result) {
      receive(result.instance);
    }, function(error) {
      failed('cannot load tree-gallery.wasm (' + error + ')');
    });
    return {};
  }
};

function failed(what) {
  var reason = 'The gallery could not run: ' + (last_error || what);
  // A blank box would only stand for a picture that never came.
  if (pages_shown === 0)
    canvas.hidden = true;
  if (location.protocol !== 'file:') {
    finish(reason);
    return;
  }
  // Loading again from the file fails again: the way out is a server.
  var command = document.createElement('code');
  command.textContent = 'python3 -m http.server -d build-web --bind 127.0.0.1';
  var address = document.createElement('code');
  address.textContent = 'http://127.0.0.1:8000/gallery.html';
  finish([reason + '. A page opened straight from the disk cannot load its .wasm: serve its folder with a ' +
          'web server, for example from the folder that holds build-web with ', command, ', then open ',
          address, '.'], false);
}

// exit() ends the program by throwing, from a promise once the waits have
// begun; onExit has shown the status, so there is nothing left to report.
// Anything else thrown has stopped the program, and the page says what.
window.addEventListener('unhandledrejection', function(event) {
  if (event.reason && event.reason.name === 'ExitStatus')
    event.preventDefault();
  else
    failed(String(event.reason));
});
window.addEventListener('error', function(event) { failed(event.message); });

// The program itself, loaded from here so that a failed load is reported
// without an inline handler.
var program = document.createElement('script');
program.src = 'tree-gallery.js';
program.addEventListener('error', function() { finish('The gallery could not load tree-gallery.js.'); });
document.body.appendChild(program);
