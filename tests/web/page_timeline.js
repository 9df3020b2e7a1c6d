// The page's record of what it did and when (performance.now() milliseconds), for the
// browser tests and the measuring script, which add it before the page loads: the
// frames the page drew (when each began) with the cells each drew, the keys with the
// animation frame that followed each, the wake-ups of the game, where the screen is
// drawn on the canvas, and how often a service worker took the page over. Each list
// keeps its latest entries only. The page calls it through window.trivelWatch.
(function () {
  var Kept = 512;
  var timeline = { frames: [], keys: [], wakes: 0, firstFrame: -1, layout: null, workerChanges: 0 };
  window.trivelTimeline = timeline;
  function Keep(list, entry) {
    list.push(entry);
    if (list.length > Kept) list.shift();
  }
  window.trivelWatch = {
    Frame: function (cells) {
      var now = performance.now();
      if (timeline.firstFrame < 0) timeline.firstFrame = now;
      Keep(timeline.frames, { time: now, cells: cells });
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
    WorkerChange: function () { ++timeline.workerChanges; },
  };
})();
