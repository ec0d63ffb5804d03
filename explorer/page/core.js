// The C++ core (explorer-core.wasm) called by name: every answer is JSON, the
// tool's own text, or a page's pixels. Nothing here decides what is shown.
import explorer_core from './explorer-core.js';

let module = null;

// The module, its .wasm compiled by wasm_file.js, so that a missing or broken
// file is reported as one plain sentence rather than the runtime's own words.
export function load() {
  // wasm_file.js runs before the modules, unless it failed to come: then fetched from here.
  const compiled = window.explorer_wasm || (window.explorer_wasm = WebAssembly.compileStreaming(fetch('explorer-core.wasm')));
  return new Promise((resolve, reject) => {
    explorer_core({
      printErr: (text) => console.error(text),
      instantiateWasm(imports, receive) {
        compiled.then((made) => WebAssembly.instantiate(made, imports))
          .then((instance) => receive(instance), reject);
        return {};
      },
    }).then((made) => { module = made; resolve(made); }, reject);
  });
}

function types_of(args) {
  return args.map((a) => (typeof a === 'string' ? 'string' : 'number'));
}

export function text(name, ...args) {
  return module.ccall(name, 'string', types_of(args), args);
}

export function answer(name, ...args) {
  const got = text(name, ...args);
  return got ? JSON.parse(got) : null;
}

export function number(name, ...args) {
  return module.ccall(name, 'number', types_of(args), args);
}

// The last answer as bytes, for files that must be the tool's byte for byte.
export function answer_bytes() {
  const at = module._explorer_text(), length = module._explorer_text_length();
  const bytes = module.HEAPU8.slice(at, at + length);   // HEAPU8 read again: memory may have grown
  module._explorer_forget();   // a catalogue's 26 MB go back to the heap at once
  return bytes;
}

// A page's RGBA pixels as a view of the core's memory, or null.
export function page_pixels(n, kind, value, page, width, height) {
  const at = module._explorer_page(n, kind, value, page);
  return at ? new Uint8ClampedArray(module.HEAPU8.buffer, at, width * height * 4) : null;
}

// What was typed, NULs and all, read by the core.
export function find(typed, shown_n) {
  const bytes = new TextEncoder().encode(typed);
  const at = module._explorer_input(bytes.length);
  module.HEAPU8.set(bytes, at);
  return answer('explorer_find', shown_n);
}

export function memory_bytes() {
  return module.HEAPU8.length;
}

// The page as the export tool's PNG: the core packs its rows, the browser
// deflates them, the core puts the chunks around them.
export async function page_png(n, kind, value, page) {
  const at = module._explorer_png_rows(n, kind, value, page);
  if (!at) return null;
  const rows = module.HEAPU8.slice(at, at + module._explorer_png_rows_length());
  const stream = new Blob([rows]).stream().pipeThrough(new CompressionStream('deflate'));
  const deflated = new Uint8Array(await new Response(stream).arrayBuffer());
  const into = module._explorer_input(deflated.length);
  module.HEAPU8.set(deflated, into);
  text('explorer_png_file', n, kind, value, page);
  return answer_bytes();
}
