//# allFunctionsCalledOnLoad
// The core's .wasm, fetched and compiled from the moment this script
// arrives: a classic script in the head runs before the parser goes on, so
// the core compiles while the page's modules still load (measured on a
// throttled phone: ready about 60 ms sooner than from an async module, and
// the first page in a new tab about 35 ms sooner than from an async script).
// core.js takes the compiled module from here.
'use strict';
if (!window.explorer_wasm) {
  window.explorer_wasm = WebAssembly.compileStreaming(fetch('explorer-core.wasm'));
  // Looked at only when the core is made: not an unhandled failure before then.
  window.explorer_wasm.catch(function() {});
}
