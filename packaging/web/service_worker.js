// The page's files for playing offline, cached under the build's name; a new build replaces the old cache.
const CACHE = 'quorvel-@QUORVEL_WEB_BUILD@';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'quorvel.js', 'quorvel.wasm',
               'quorvel.data', 'late-assets.js', 'late.json', 'late.bin', 'icons/icon-192.png',
               'icons/icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

// Only the page's own files are answered from the cache; anything else (a board server) goes to the network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(event.request, {ignoreSearch: true})
                                                           .then((hit) => hit || fetch(event.request))));
});
