// The page's files for playing offline, cached under the build's name; a new build replaces the old cache.
// Only the small files are fetched when the worker installs; the game, its packages and the late package
// are kept as the page itself fetches them (the page starts the game once this worker answers its
// requests), so nothing is downloaded twice.
const CACHE = 'quorvel-@QUORVEL_WEB_BUILD@';
const SHELL = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'late-assets.js',
               'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SHELL)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

// The page's own files come from the cache, and what is not there yet is kept once the network sent it
// whole; anything else (a board server) goes to the network untouched.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(event.request, {ignoreSearch: true})
                                                           .then((hit) => hit || fetchAndKeep(cache, event.request))));
});

function fetchAndKeep(cache, request) {
  return fetch(request).then((response) => {
    if (response.ok && response.status === 200 && response.type === 'basic')
      cache.put(request, response.clone()).catch(() => {});
    return response;
  });
}
