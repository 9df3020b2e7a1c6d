// The PC speaker: a square wave from a Web Audio oscillator, on from Start to Stop.
// Start stamps the oscillator's start on the page's clock once it is made, and Stop
// comes with its moment on that clock; the oscillator is scheduled a little ahead on
// the audio clock and stopped as far after its own start as the game held the tone,
// however late the browser ran the page's code. Browsers start an
// audio context only after the user has done something on the page, so it is made,
// or resumed, after a key (the keyboard's, a button's) or the end of a touch; and only
// once the frame that answers the key is painted, since making it takes a while.
var PageSound = (function () {
  var Volume = 0.15;
  var Lead = 0.04;  // seconds the audio is scheduled ahead of the page's code
  var context = null, oscillator = null;
  var startedAt = 0, startedAudio = 0;  // the tone's start: page clock, audio clock (s)
  var waking = false;  // a wake waits for the next frame

  function Wake() {
    waking = false;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!context && Context) context = new Context();
    if (context && context.state === 'suspended') context.resume();
  }
  // Wakes the audio in the first task after the next frame.
  function WakeSoon() {
    if (waking || (context && context.state === 'running')) return;
    waking = true;
    requestAnimationFrame(function () { setTimeout(Wake, 0); });
  }
  window.addEventListener('touchend', WakeSoon);  // where only the end of a touch may start sound

  function Stop(at) {
    if (!oscillator) return;
    var ending = oscillator;
    ending.onended = function () { ending.disconnect(); };
    ending.stop(startedAudio + Math.max(0, at - startedAt));
    oscillator = null;
  }

  return {
    // Returns the moment (page clock, seconds) the tone counts from.
    Start: function (hertz) {
      Stop(PageClock.Now() / 1000);
      if (!context) return PageClock.Now() / 1000;  // nobody has touched the page yet: it may not sound
      var gain = context.createGain();
      gain.gain.value = Volume;
      gain.connect(context.destination);
      oscillator = context.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = hertz;
      oscillator.connect(gain);
      startedAt = PageClock.Now() / 1000;
      startedAudio = context.currentTime + Lead;
      oscillator.start(startedAudio);
      return startedAt;
    },
    Stop: Stop,
    Wake: WakeSoon,
  };
})();
