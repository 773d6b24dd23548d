// The browser build's offline copy: this worker keeps every file of its build
// in a cache of its own and serves the page from there, network or not.
// tools/web-offline.js fills in the build's name and files at build time.
'use strict';

// A hash of the build's files: a new build is a new worker with a new cache.
const kBuild = '@BUILD@';
// Each file, relative to this worker, with the SHA-256 it must arrive with
// (none for the page itself) and its role: "packed" for a gzipped file the
// page unpacks itself, "unpacked" for the same file as it is, for browsers
// that cannot unpack; "" for the rest.
const kFiles = '@FILES@';
// The files this browser's page loads: the packed ones where it can unpack.
const kUnpacks = typeof DecompressionStream === 'function';
const kKept = kFiles.filter(([, , role]) => role !== (kUnpacks ? 'unpacked' : 'packed'));

// The folder the worker serves. Caches belong to the whole host, so their
// names carry the folder: copies in other folders keep their own.
const kScope = new URL('./', self.location).pathname;
const kCachePrefix = `molo ${kScope} `;
const kCache = kCachePrefix + kBuild;

// The page's own address among the open pages of this folder, with its
// query: the browser holds the page under that address, so it is fetched
// again from there.
function pageAddress() {
  return self.clients.matchAll({type: 'window', includeUncontrolled: true}).then((pages) => {
    const page = pages.find((client) => {
      const url = new URL(client.url);
      return url.origin === self.location.origin && (url.pathname === kScope || url.pathname === `${kScope}index.html`);
    });
    return page ? page.url.split('#')[0] : 'index.html';
  });
}

// Install: all files or none, the languages the page did not fetch among
// them (the page registers this worker after its first picture). Each is
// asked for afresh (no-cache), so what the page fetched a moment ago costs
// only the server's word that it is unchanged, and checked against its
// hash, so a server caught halfway through an upload gives no mix of two
// builds: the new worker fails, leaves no cache behind, and the old one
// stays. The school's settings are kept from this first visit on.
self.addEventListener('install', (event) => {
  const settings = Promise.race([keepSettingsFrom(fetch(kSettings, {cache: 'no-cache'})),
                                 new Promise((resolve) => setTimeout(resolve, 10 * kSettingsWaitMs))]);
  event.waitUntil(Promise.all([caches.open(kCache), pageAddress(), settings])
      .then(([cache, page]) => Promise.all(kKept.map(([name, integrity]) => {
        const from = name === 'index.html' ? page : name;
        return fetch(new Request(from, {cache: 'no-cache', integrity})).then((response) => {
          if (!response.ok) throw new Error(`${name}: ${response.status}`);
          return [name, response];
        });
      })).then((answers) => Promise.all(answers.map(([name, response]) => cache.put(name, response)))))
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
// build leaves alone) for the visits without one. Only a good answer
// replaces the kept copy, and only its first 64 KB are kept (all the game
// reads); a school that takes the file away (404, 410) takes it away
// offline too; any other error, a web page instead of the file (a captive
// portal's), a network that fails or is slower than kSettingsWaitMs leaves
// the kept copy, which answers instead.
const kSettings = kScope + 'molo.conf';
const kSettingsCache = `molo-settings ${kScope}`;
const kSettingsBytes = 65537;
const kSettingsWaitMs = 1500;

// KeepSettingsFrom: the kept copy as the answer to come says (resolves to
// the answer's first 64 KB as a response, or null when it is not a good
// one); never rejects.
function keepSettingsFrom(answer) {
  return Promise.all([caches.open(kSettingsCache), answer]).then(([cache, response]) => {
    if (response.status === 404 || response.status === 410) return cache.delete(kSettings).then(() => null);
    if (!response.ok || /^text\/html/i.test(response.headers.get('Content-Type') || '')) return null;
    return firstBytes(response).then((bytes) => {
      const kept = new Response(bytes, {headers: {'Content-Type': 'text/plain; charset=utf-8'}});
      return cache.put(kSettings, kept.clone()).then(() => kept);
    });
  }).catch(() => null);
}

// The first kSettingsBytes of a response's body.
function firstBytes(response) {
  const reader = response.body.getReader();
  const chunks = [];
  let length = 0;
  const more = () => reader.read().then((step) => {
    if (step.done) return undefined;
    chunks.push(step.value);
    length += step.value.length;
    return length >= kSettingsBytes ? reader.cancel() : more();
  });
  return more().then(() => {
    const bytes = new Uint8Array(Math.min(length, kSettingsBytes));
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk.subarray(0, bytes.length - at), at);
      at = Math.min(bytes.length, at + chunk.length);
    }
    return bytes;
  });
}

function settingsFromNetworkElseCache(event) {
  const answer = fetch(event.request, {cache: 'no-cache'});
  const kept = keepSettingsFrom(answer);
  // A late good answer still replaces the copy for the next visit.
  event.waitUntil(kept);
  const fromCache = () => caches.open(kSettingsCache).then((cache) => cache.match(kSettings));
  const late = new Promise((resolve) => setTimeout(resolve, kSettingsWaitMs, 'late'));
  return Promise.race([answer.then(() => kept, () => null), late]).then((fresh) => {
    if (fresh && fresh !== 'late') return fresh;
    return fromCache().then((hit) => {
      if (hit) return hit;
      // Nothing kept: the network's own answer, whatever it is, when it comes.
      return kept.then((fresh) => fresh || answer.catch(() => Response.error()));
    });
  });
}

// The settings of a page address (?lang=nl&voice=0) as the installed app's
// start address keeps them: pairs of a short lower-case key (a key of a
// section has its dot: counting.numbers) and a short plain value, as the
// game's settings are written, each escaped again;
// anything else is left out, so nothing strange reaches the start address.
function startQuery(search) {
  if (search.length > 2048) return '';
  const kept = new URLSearchParams();
  let count = 0;
  for (const [key, value] of new URLSearchParams(search)) {
    if (count < 16 && /^[a-z][a-z0-9_.-]{0,31}$/.test(key) && /^[A-Za-z0-9_.,:-]{0,64}$/.test(value)) {
      kept.append(key, value);
      ++count;
    }
  }
  const text = kept.toString();
  return text ? `?${text}` : '';
}

// The manifest as the page asks for it, with the page's query: its start
// address carries the page's settings, so the app installed from
// ?lang=nl starts in Dutch.
function manifestFor(hit, search) {
  return hit.json().then((manifest) => {
    manifest.start_url = `./${startQuery(search)}`;
    return new Response(JSON.stringify(manifest), {headers: {'Content-Type': 'application/manifest+json'}});
  });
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
    event.respondWith(settingsFromNetworkElseCache(event));
    return;
  }
  const search = url.search;
  url.search = '';
  if (url.pathname === kScope) url.pathname += 'index.html';
  const manifest = url.pathname === `${kScope}manifest.webmanifest`;
  event.respondWith(caches.open(kCache)
      .then((cache) => cache.match(url.href))
      .then((hit) => (hit && manifest ? manifestFor(hit, search) : hit || fetch(request))));
});
