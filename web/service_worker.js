// The site's service worker: it keeps every file of the build by the SHA-256 of its
// bytes, and answers the site's requests from what it keeps, so the game starts with
// no network after one visit. A new build comes with a new list here: the browser
// installs it beside the old one, which goes on serving until the new build's files
// are all fetched and match their sums; from then on the new one serves. Files that
// did not change are not fetched again. A file is kept as its bytes alone, never as
// the redirect a host answered with, so a page load is never answered by a redirect.
// A file missing from what is kept (the browser's storage cleared) is served from the
// network, and every missing file is kept again. Nothing outside the site is ever
// asked for.
var Files = @SITE_FILES@;  // the path of each file of the site, and the sum of its bytes
var Store = 'trivel-files';
var filling = null;        // the fetch of the files not kept, while it runs

function Hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (byte) {
    return (byte + 0x100).toString(16).slice(1);
  }).join('');
}

// Where a file's bytes are kept: under their sum, so two builds share what they share.
function Key(path) { return new URL('.content/' + Files[path], self.registration.scope).href; }

// Kept and usable: a response an older worker kept as a redirect is not.
function Kept(cache, path) {
  return cache.match(Key(path)).then(function (kept) { return kept && !kept.redirected ? kept : null; });
}

function Keep(cache, path) {
  return Kept(cache, path).then(function (kept) {
    if (kept) return;
    // Past the browser's HTTP cache, asking for the whole file: a host may answer 304
    // to a new file that has the old one's time.
    return fetch(new URL(path, self.registration.scope).href, { cache: 'no-store' }).then(function (response) {
      if (!response.ok) throw new Error(path + ': ' + response.status);
      return response.arrayBuffer().then(function (bytes) {
        return crypto.subtle.digest('SHA-256', bytes).then(function (sum) {
          if (Hex(sum) !== Files[path]) throw new Error(path + ' is not the file of this build');
          var headers = { 'Content-Type': response.headers.get('Content-Type') || '' };
          return cache.put(Key(path), new Response(bytes, { headers: headers }));
        });
      });
    });
  });
}

// Keeps every file of the build not kept yet; one run at a time.
function Fill() {
  if (!filling) {
    filling = caches.open(Store).then(function (cache) {
      return Promise.all(Object.keys(Files).map(function (path) { return Keep(cache, path); }));
    }).finally(function () { filling = null; });
  }
  return filling;
}

self.addEventListener('install', function (event) {
  self.skipWaiting();
  event.waitUntil(Fill());
});

// The files of older builds go once this one serves.
self.addEventListener('activate', function (event) {
  var wanted = Object.keys(Files).map(Key);
  event.waitUntil(caches.open(Store).then(function (cache) {
    return cache.keys().then(function (requests) {
      return Promise.all(requests.map(function (request) {
        return wanted.indexOf(request.url) < 0 ? cache.delete(request) : null;
      }));
    });
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  var scope = self.registration.scope, url = event.request.url.split(/[?#]/)[0];
  if (url.indexOf(scope) !== 0) return;
  var path = url.slice(scope.length) || 'index.html';
  if (!Files[path]) return;
  event.respondWith(caches.open(Store).then(function (cache) {
    return Kept(cache, path);
  }).then(function (kept) {
    if (kept) return kept;
    event.waitUntil(Fill().catch(function () {}));  // offline, or a newer build on the server
    return fetch(event.request);
  }));
});
