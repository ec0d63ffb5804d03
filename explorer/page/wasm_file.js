// The core's .wasm, fetched and compiled from the moment the page starts to
// be read: an async module, run as soon as it arrives, while the page's
// other modules still load; core.js takes the compiled module from here.
export const compiled = fetch('explorer-core.wasm').then((response) => {
  if (!response.ok) throw new Error('HTTP status ' + response.status);
  return WebAssembly.compileStreaming(response);
});
// Looked at only when the core is made: not an unhandled failure before then.
compiled.catch(() => {});
