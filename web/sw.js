// The service worker: the toy plays without a network once it has been opened.
// Every file of the build is kept in a cache named for the build (src/web/gather_site.py
// writes BUILD and FILES in); a request is answered from there first, the network only
// for what the cache lacks; the page matches whatever query it is opened with
// (index.html?args=…, and the folder's own address). A new build's worker waits until
// no page of the old build is open (one still playing may yet fetch its late pack from
// the old cache), then takes over and drops the caches of the builds before it.
"use strict";

const BUILD = @BUILD@;
const FILES = @FILES@;
const PREFIX = "elevator-toy-";
const CACHE = PREFIX + BUILD;

self.addEventListener("install", (event) => {
    event.waitUntil(
        caches.open(CACHE).then((cache) => cache.addAll(FILES)),
    );
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) =>
                Promise.all(
                    names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n)),
                ),
            )
            .then(() => self.clients.claim()),
    );
});

// The page, whatever its query: the scope's own address is index.html too.
function cacheKey(request) {
    const url = new URL(request.url);
    const scope = new URL(self.registration.scope);
    if (url.pathname === scope.pathname || url.pathname === scope.pathname + "index.html")
        return { key: new URL("index.html", scope).href, ignoreSearch: true };
    return { key: request, ignoreSearch: false };
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    const { key, ignoreSearch } = cacheKey(request);
    event.respondWith(
        caches
            .open(CACHE)
            .then((cache) => cache.match(key, { ignoreSearch }))
            .then((hit) => hit || fetch(request)),
    );
});
