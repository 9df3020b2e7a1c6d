// The site's service worker (sw.js) keeps its files so that the game starts with no
// network after one visit. Served from a web server only: a page opened as a file has
// none. It is registered after the page has loaded, so the first picture does not wait,
// and asked to look for a new build at each load.
(function () {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    PageWatch.WorkerChange();
  });
  window.addEventListener('load', function () {
    // Offline, the look for a new build fails, and the kept one plays.
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      return registration.update();
    }).catch(function () {});
  });
})();
