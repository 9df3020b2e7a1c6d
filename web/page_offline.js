// The site's service worker (sw.js) keeps its files so that the game starts with no
// network after one visit. Served from a web server only: a page opened as a file has
// none. It is registered after the page has loaded, so the first picture does not wait,
// under the sum of its bytes as the server has them now, fetched past the browser's
// HTTP cache: a new build's worker is a new script, which the browser fetches whole and
// installs, whatever the host's caching headers and times say. Offline, the fetch
// fails and the kept build plays.
(function () {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    PageWatch.WorkerChange();
  });
  window.addEventListener('load', function () {
    fetch('sw.js', { cache: 'no-store' }).then(function (response) {
      if (!response.ok) throw new Error('sw.js: ' + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      return crypto.subtle.digest('SHA-256', bytes);
    }).then(function (sum) {
      var build = Array.prototype.map.call(new Uint8Array(sum, 0, 8), function (byte) {
        return (byte + 0x100).toString(16).slice(1);
      }).join('');
      return navigator.serviceWorker.register('sw.js?' + build, { updateViaCache: 'none' });
    }).catch(function () {});
  });
})();
