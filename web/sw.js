// Keeps the site so the app starts without the network after the first visit, and brings a new
// build in without downloading what did not change.
//
// The build writes in the names of its start set and of its pictures; every name but the page's
// carries its content's hash. Installing takes each start file from an older build's cache when
// that build had the same name (same bytes), and from the network otherwise: the page, manifest and
// icons past the HTTP cache (cache: 'reload'), so a host's max-age cannot hand a new worker an old
// page. A new worker waits
// until the page asks it to take over ("A new version is ready — reload") or the app starts again.
// Pictures are cached as the app fetches them, in a cache all builds share; requests elsewhere (map
// tiles, the maps service) go to the network.
'use strict';

var BUILD = '@BRELMO_BUILD@';
var START = @BRELMO_START@;
var PICTURES = @BRELMO_PICTURES@;
var CACHE = 'brelmo-' + BUILD;
var PICTURE_CACHE = 'brelmo-pictures';

function fromOlderBuilds(url) {
  return caches.keys().then(function(names) {
    var older = names.filter(function(name) { return name.startsWith('brelmo-') && name !== CACHE && name !== PICTURE_CACHE; });
    return older.reduce(function(found, name) {
      return found.then(function(response) {
        return response || caches.open(name).then(function(cache) { return cache.match(url); });
      });
    }, Promise.resolve(undefined));
  });
}

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return Promise.all(START.map(function(url) {
      // The page has no hash in its name: always the server's.
      var kept = url === './' ? Promise.resolve(undefined) : fromOlderBuilds(url);
      return kept.then(function(response) {
        if (response) return cache.put(url, response);
        // A hashed name's bytes never change, so the HTTP cache may answer (the first visit has just
        // fetched them); the rest comes from the server whatever a host's max-age says.
        var hashed = /\.[0-9a-f]{10}\.[a-z]+$/.test(url);
        return fetch(new Request(url, {cache: hashed ? 'default' : 'reload'})).then(function(answer) {
          if (!answer.ok) throw new Error(url + ': HTTP ' + answer.status);
          return cache.put(url, answer);
        });
      });
    }));
  }));
});

self.addEventListener('activate', function(event) {
  var wanted = new Set(PICTURES.map(function(url) { return new URL(url, self.registration.scope).href; }));
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) { return name.startsWith('brelmo-') && name !== CACHE && name !== PICTURE_CACHE; })
        .map(function(name) { return caches.delete(name); }));
  }).then(function() {
    return caches.open(PICTURE_CACHE).then(function(cache) {
      return cache.keys().then(function(requests) {
        return Promise.all(requests.filter(function(request) { return !wanted.has(request.url); })
            .map(function(request) { return cache.delete(request); }));
      });
    });
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('message', function(event) {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(caches.open(CACHE).then(function(cache) {
      return cache.match('./').then(function(page) { return page || fetch(request); });
    }));
    return;
  }
  var path = url.pathname.slice(new URL(self.registration.scope).pathname.length);
  if (path.startsWith('pictures/')) {
    event.respondWith(caches.open(PICTURE_CACHE).then(function(cache) {
      return cache.match(request).then(function(cached) {
        return cached || fetch(request).then(function(answer) {
          if (answer.ok) cache.put(request, answer.clone());
          return answer;
        });
      });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request, {ignoreSearch: true}).then(function(cached) { return cached || fetch(request); });
  }));
});
