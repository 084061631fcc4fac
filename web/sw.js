// Keeps the bundle so the app starts without the network after the first visit. The cache is named
// by the build (the bundle's hash, written in at build time): a new build fetches everything again
// and drops the old cache. Pages are answered from the cache first; other requests (map tiles, the
// maps service) go to the network.
'use strict';

var CACHE = 'brelmo-@BRELMO_BUNDLE_HASH@';
var FILES = ['./', 'index.html', 'page.js', 'brelmo.js', 'brelmo.wasm', 'brelmo.data', 'manifest.webmanifest',
             'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(FILES); })
      .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) { return name.startsWith('brelmo-') && name !== CACHE; })
        .map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function(cached) {
      return cached || fetch(event.request);
    });
  }));
});
