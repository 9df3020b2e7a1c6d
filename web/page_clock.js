// The game's clock and its sleep. The clock is performance.now() less the time the
// page was hidden: it stands still in another tab or a minimised window, as a stopped
// program's does, and the game goes on where it was. The sleep gives the browser its
// event loop back until the clock reaches the deadline or a key comes. A long wait
// is two timeouts, the first ending 100 ms early: a browser that fires a long timeout
// tens of milliseconds late (Firefox does, every few seconds) then wakes the game a
// few milliseconds late at most, and every step of the fall lands on its tick.
var PageClock = (function () {
  var Early = 100;                                       // milliseconds
  var hiddenFor = 0;                                     // milliseconds hidden, before now
  var hiddenAt = document.hidden ? performance.now() : -1;  // while hidden: since when
  var wake = null, deadline = Infinity, timer = 0;

  function Now() { return (hiddenAt >= 0 ? hiddenAt : performance.now()) - hiddenFor; }

  function Wake() {
    clearTimeout(timer);
    timer = 0;
    var resume = wake;
    wake = null;
    if (!resume) return;
    PageWatch.Wake();
    resume();
  }

  // A timer only while the page shows: hidden, the deadline waits with the clock.
  function Arm() {
    clearTimeout(timer);
    timer = 0;
    if (!wake || hiddenAt >= 0 || deadline === Infinity) return;
    var left = Math.max(0, Math.ceil(deadline - Now()));
    timer = setTimeout(Due, left > 2 * Early ? left - Early : left);
  }

  // Wakes the game at its deadline, or waits the rest of the way to it.
  function Due() {
    if (Now() >= deadline) Wake();
    else Arm();
  }

  document.addEventListener('visibilitychange', function () {
    if (document.hidden && hiddenAt < 0) hiddenAt = performance.now();
    if (!document.hidden && hiddenAt >= 0) {
      hiddenFor += performance.now() - hiddenAt;
      hiddenAt = -1;
    }
    Arm();
  });

  return {
    Now: Now,
    // Calls `resume` at `until` on the clock (Infinity: never), or sooner from Wake.
    Sleep: function (until, resume) {
      wake = resume;
      deadline = until;
      Arm();
    },
    Wake: Wake,
  };
})();
