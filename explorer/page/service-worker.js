// Keeps the site's own files so that the explorer and the gallery open with
// the server gone or stalled. The copy answers first, at once; a changed site
// comes as a new worker with a new copy, which the page offers to load.
'use strict';

// Made from the site's files when it is installed: a new site, a new copy.
const VERSION = '@SITE_VERSION@';
const CACHE = 'tree-explorer-' + VERSION;
// Every file of the site but this one, listed when it is installed.
const FILES = ['./', @SITE_FILES@];

self.addEventListener('install', (event) => {
  // The page's files straight from the copy, without this worker's code run
  // for each: the page opens sooner. Pages themselves come through fetch below.
  if (event.addRoutes) event.addRoutes({condition: {not: {requestMode: 'navigate'}}, source: {cacheName: CACHE}});
  event.waitUntil(caches.open(CACHE).then((cache) =>
    // One missing file must not leave the rest uncached; the server's own
    // copy, not the browser's, so that a new site is kept whole.
    Promise.all(FILES.map((file) => cache.add(new Request(file, {cache: 'reload'})).catch(() => {})))
  ).then(() => {
    // The first copy takes over at once; a later one waits to be asked.
    if (!self.registration.active) return self.skipWaiting();
  }));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('tree-explorer') && name !== CACHE).map((name) => caches.delete(name))
  )).then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((kept) => {
      if (kept) return kept;
      return fetch(request).then((response) => {
        if (response.ok) cache.put(request, response.clone());
        return response;
      }, () => {
        // A page not kept: the explorer, which is.
        if (request.mode === 'navigate') return cache.match('index.html');
        return new Response('offline, and not kept: ' + request.url, {status: 503, statusText: 'offline'});
      });
    })));
});
