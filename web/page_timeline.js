// The page's own record of what it did and when (performance.now() milliseconds), for
// the browser tests and the measuring script: the presents (when each began) with the
// cells each drew, the keys with the animation frame that followed each, and the
// wake-ups of the game, and where the screen is drawn on the canvas. Each list keeps
// its latest entries only.
var PageTimeline = (function () {
  var Kept = 512;
  var timeline = { presents: [], keys: [], wakes: 0, firstPresent: -1, layout: null, workerChanges: 0 };
  window.trivelTimeline = timeline;
  function Keep(list, entry) {
    list.push(entry);
    if (list.length > Kept) list.shift();
  }
  return {
    Present: function (cells) {
      var now = performance.now();
      if (timeline.firstPresent < 0) timeline.firstPresent = now;
      Keep(timeline.presents, { time: now, cells: cells });
    },
    // A key event, and when the next animation frame ran its callbacks: what was drawn
    // before then is painted in that frame.
    Key: function (event) {
      var entry = { time: event.timeStamp, frame: -1, type: event.type };
      Keep(timeline.keys, entry);
      requestAnimationFrame(function () { entry.frame = performance.now(); });
    },
    Wake: function () { ++timeline.wakes; },
    // The screen's top-left shown cell in canvas pixels, canvas pixels a font pixel,
    // CSS pixels a canvas pixel, and the cells shown.
    Layout: function (layout) { timeline.layout = layout; },
  };
})();
