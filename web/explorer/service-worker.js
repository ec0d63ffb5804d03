// Keeps the site's own files so that the explorer and the gallery open with
// the server gone. The network comes first, so a changed site is seen at
// once; the copy answers only when the network cannot.
'use strict';

var CACHE = 'tree-explorer';
var FILES = ['./', 'index.html', 'explorer.css', 'explorer.js', 'explorer-core.js', 'explorer-core.wasm',
             'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
             'gallery.html', 'key.png', 'tree-gallery.js', 'tree-gallery.wasm'];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    // One missing file must not leave the rest uncached.
    return Promise.all(FILES.map(function(file) {
      return cache.add(file).catch(function() {});
    }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
    return;
  event.respondWith(fetch(request).then(function(response) {
    if (response.ok) {
      var kept = response.clone();
      caches.open(CACHE).then(function(cache) { cache.put(request, kept); });
    }
    return response;
  }, function() {
    return caches.match(request, {ignoreSearch: true}).then(function(kept) {
      if (kept) return kept;
      // A page not kept: the explorer, which is.
      if (request.mode === 'navigate') return caches.match('index.html');
      return new Response('offline, and not kept: ' + request.url, {status: 503, statusText: 'offline'});
    });
  }));
});
