// The functions of page.h, over the page's parts (page_*.js).
mergeInto(LibraryManager.library, {
  PageSetPalette: function (rgb) { PageScreen.SetPalette(HEAPU32.subarray(rgb >> 2, (rgb >> 2) + 16)); },
  PageNow: function () { return PageClock.Now() * 1000; },
  PageDraw: function (cells, count, column, row) {
    PageScreen.Draw(HEAPU32.subarray(cells >> 2, (cells >> 2) + 2 * count), column, row);
  },
  PageSleep__deps: ['$Asyncify'],
  // Resumed at once, without unwinding, when a key waits or the deadline is past; the
  // same call made again as the program is rewound ends the rewinding. A sleep with no
  // deadline waits for the player alone, and the status line says so.
  PageSleep: function (until) {
    return Asyncify.handleSleep(function (resume) {
      if (PageKeys.Waiting() || (until >= 0 && until <= PageClock.Now() * 1000)) return resume();
      if (until >= 0) return PageClock.Sleep(until / 1000, resume);
      PageStatus.Waiting(true);
      PageClock.Sleep(Infinity, function () {
        PageStatus.Waiting(false);
        resume();
      });
    });
  },
  PageNextKey: function (code, capacity) {
    var key = PageKeys.Next();
    if (!key) return -1;
    var length = Math.min(key.code.length, capacity - 1);
    for (var at = 0; at < length; ++at) HEAPU8[code + at] = key.code.charCodeAt(at) & 0x7f;
    HEAPU8[code + length] = 0;
    return (key.character << 3) | key.modifiers;
  },
  PageTakeBreak: function () { return PageKeys.TakeBreak() ? 1 : 0; },
  PageStartTone: function (hertz) { return PageSound.Start(hertz) * 1e6; },
  PageStopTone: function (at) { PageSound.Stop(at / 1e6); },
  PageRandom: function () { return crypto.getRandomValues(new Uint32Array(1))[0]; },
  PageExit__deps: ['$Asyncify'],
  PageExit: function (code) {
    PageKeys.Stop();
    PageStatus.Exited(code);
    return Asyncify.handleSleep(function () {});  // the program stays where it ended
  },
});
