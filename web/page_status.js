// The line under the screen. While the game waits for a key with no end in sight (its
// last wait, once the well is full) it says what answers it; after the end it says how
// the game ended, with its exit status in small print as a shell would see it, and
// offers a new game: a reload of the page, by its button or any button of a pad. The
// score is said to screen readers each time it changes (#score, announced politely).
var PageStatus = (function () {
  var status = document.getElementById('status');
  var score = document.getElementById('score');
  var Ends = {
    0: 'Game over: the game was played to its end.',
    2: 'You quit the game with Esc.',
    255: 'The game was stopped with Ctrl-C.',
  };
  PageScreen.WatchScore(function (text) { score.textContent = 'Score ' + text; });
  return {
    Waiting: function (waiting) {
      if (!waiting) return (status.textContent = '');
      var ways = ['press a key'];
      if (PageTouch.Shown()) ways.push('tap the screen');
      if (PagePads.Connected()) ways.push('press a button');
      status.textContent = 'Game over: ' + ways.join(', ').replace(/, ([^,]*)$/, ' or $1') + '.';
    },
    Exited: function (code) {
      status.textContent = (Ends[code] || 'The game ended.') + ' ';
      var small = document.createElement('small');
      small.textContent = 'exit status ' + code;
      var again = document.createElement('button');
      again.type = 'button';
      again.textContent = 'New game';
      again.addEventListener('click', function () { location.reload(); });
      status.appendChild(small);
      status.appendChild(again);
      again.focus();
      PagePads.Answer(function () { location.reload(); });
    },
  };
})();
