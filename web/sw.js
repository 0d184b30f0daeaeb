// Keeps the game for offline play. The site step writes this build's version
// and file list in; a new build is a new cache, and the old one is dropped
// once the new one is complete, so a half-downloaded update never mixes in.
'use strict';
var VERSION = '__VERSION__';
var FILES = __FILES__;
var CACHE = 'clawcrane-' + VERSION;
// Fetched fresh when the network answers, so a new build is seen at once.
var FRESH_FIRST = ['./', 'index.html', 'page.js', 'site.json', 'manifest.webmanifest'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('clawcrane-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

function freshFirst(request, fallback) {
  return fetch(request).then(function (res) {
    if (res.ok) {
      var copy = res.clone();
      caches.open(CACHE).then(function (cache) { cache.put(fallback || request, copy); });
    }
    return res;
  }).catch(function () {
    return caches.match(fallback || request, { cacheName: CACHE, ignoreSearch: !!fallback }).then(function (hit) {
      return hit || caches.match(fallback || request, { ignoreSearch: !!fallback });
    }).then(function (hit) { return hit || Response.error(); });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var scope = new URL(self.registration.scope);
  var path = url.pathname.indexOf(scope.pathname) === 0 ? url.pathname.slice(scope.pathname.length) : url.pathname;
  if (request.mode === 'navigate') {
    var page = new URL('index.html', scope).href;
    // Only the game's page is kept as the page: another address of the site
    // opened in the tab (a file, a wrong link) must not take its place offline.
    if (path === '' || path === 'index.html') event.respondWith(freshFirst(request, page));
    else event.respondWith(fetch(request).catch(function () { return caches.match(page, { cacheName: CACHE }); })
      .then(function (res) { return res || Response.error(); }));
    return;
  }
  if (FRESH_FIRST.indexOf(path || './') >= 0) {
    event.respondWith(freshFirst(new Request(url.origin + url.pathname)));
    return;
  }
  // The game's files carry their build's version in the address: a cached
  // copy is always the right one.
  event.respondWith(caches.match(request, { cacheName: CACHE }).then(function (hit) {
    return hit || caches.match(request).then(function (old) { return old || fetch(request); });
  }));
});
