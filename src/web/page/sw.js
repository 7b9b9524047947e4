// Keeps every file of the game so a second visit plays offline. The list is the
// whole site; SKY_BUILD changes with each build so a new one replaces the old cache.
'use strict';
const CACHE = 'skyborne-@SKY_BUILD@';
const FILES = ['./', 'index.html', 'shell.js', 'skyborne.js', 'skyborne.wasm', 'skyborne.data',
               'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The cache first (offline), the network for what it does not hold (test scripts).
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});
