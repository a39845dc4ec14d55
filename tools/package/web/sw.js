// sw.js — the service worker that keeps one version of the arcade's pages
// for playing without a network. ./package web writes the version (a hash
// of every file it wrote) and the list of files. A new version installs
// beside the old one, keeping all its files first, then takes over at once
// and deletes the old version's cache: a page that is open has loaded all
// of its files already (the game's .js and .wasm at its start), so it plays
// on, and the next page loaded is the new version's.
'use strict';
const version = '@VERSION@';
const files = [@FILES@];
// Another copy of the arcade on the same host keeps its own caches.
const prefix = 'arcade ' + self.registration.scope + ' ';
const cacheName = prefix + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((name) => name.startsWith(prefix) && name !== cacheName).map((name) => caches.delete(name)))));
});

// This version's files come from its cache, anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(request)));
});
