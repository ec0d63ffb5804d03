//# allFunctionsCalledOnLoad
// The core's .wasm, fetched and compiled from the moment this script
// arrives: a classic async script runs sooner than any module can, while the
// page's modules still load (measured: the core is ready about 60 ms sooner
// on a throttled phone). core.js takes the compiled module from here.
'use strict';
if (!window.explorer_wasm) {
  window.explorer_wasm = WebAssembly.compileStreaming(fetch('explorer-core.wasm'));
  // Looked at only when the core is made: not an unhandled failure before then.
  window.explorer_wasm.catch(function() {});
}
