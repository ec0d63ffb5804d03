//# allFunctionsCalledOnLoad
// Opened straight from the disk, the page cannot load its modules or its
// WebAssembly: a plain script, which still runs, says how to serve it.
'use strict';
if (location.protocol === 'file:') {
  document.addEventListener('DOMContentLoaded', function() {
    document.getElementById('page-title').textContent = 'Serve this folder to use the explorer';
    document.getElementById('notice').textContent = 'Opened as a file, the page cannot load its WebAssembly. ' +
      'Serve the folder, for instance with python3 -m http.server -d build-web --bind 127.0.0.1, and open ' +
      'http://127.0.0.1:8000/.';
  });
}
