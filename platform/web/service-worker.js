// The browser build's offline copy: this worker keeps every file of its build
// in a cache of its own and serves the page from there, network or not.
// tools/web-offline.js fills in the build's name and files at build time.
'use strict';

// A hash of the build's files: a new build is a new worker with a new cache.
const kBuild = '@BUILD@';
// Each file, relative to this worker, with the SHA-256 it must arrive with
// (none for the page itself).
const kFiles = '@FILES@';

// The folder the worker serves. Caches belong to the whole host, so their
// names carry the folder: copies in other folders keep their own.
const kScope = new URL('./', self.location).pathname;
const kCachePrefix = `molo ${kScope} `;
const kCache = kCachePrefix + kBuild;

// Install: all files or none. They are fetched past the browser's HTTP cache
// and checked against their hashes, so a server caught halfway through an
// upload gives no mix of two builds: the new worker fails, leaves no cache
// behind, and the old one stays.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
      .then((cache) => cache.addAll(kFiles.map(([name, integrity]) => new Request(name, {cache: 'reload', integrity}))))
      .catch((error) => caches.delete(kCache).then(() => {
        throw error;
      })));
});

// A new build waits until the page that runs the old one has all its files
// (it then says so); taking over earlier could hand it half of each build.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// Activate: the caches of older builds in this folder go; open pages are
// served from this one.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith(kCachePrefix) && name !== kCache)
                                        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The school's molo.conf is no file of the build: it is fetched afresh
// whenever the network answers and kept in a cache of its own (which a new
// build leaves alone) for the visits without one. A school that takes it
// away online takes it away offline too.
const kSettings = kScope + 'molo.conf';
const kSettingsCache = `molo-settings ${kScope}`;
function settingsFromNetworkElseCache(request) {
  return caches.open(kSettingsCache).then((cache) => fetch(request, {cache: 'no-cache'}).then((response) => {
    const kept = response.ok ? cache.put(kSettings, response.clone()) : cache.delete(kSettings);
    return kept.then(() => response);
  }, () => cache.match(kSettings).then((hit) => hit || Response.error())));
}

// Fetch: the build's own files from the cache, whatever the query (the page
// takes its choices there); the settings file as above; anything else from
// the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin || !url.pathname.startsWith(kScope)) return;
  if (url.pathname === kSettings) {
    event.respondWith(settingsFromNetworkElseCache(request));
    return;
  }
  url.search = '';
  if (url.pathname === kScope) url.pathname += 'index.html';
  event.respondWith(caches.open(kCache)
      .then((cache) => cache.match(url.href))
      .then((hit) => hit || fetch(request)));
});
