// Tells whoever watches the page what it does: the browser tests and the measuring
// script set window.trivelWatch before the page loads, with any of Frame(cells drawn),
// Key(event), Wake(), Layout(where the screen is drawn) and WorkerChange(). The page
// keeps no record of its own; with no watcher each of these does nothing.
var PageWatch = (function () {
  var watcher = window.trivelWatch || {};
  var watch = {};
  ['Frame', 'Key', 'Wake', 'Layout', 'WorkerChange'].forEach(function (name) {
    watch[name] = typeof watcher[name] === 'function' ? watcher[name].bind(watcher) : function () {};
  });
  return watch;
})();
