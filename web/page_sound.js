// The PC speaker: a square wave from a Web Audio oscillator, on from StartTone to
// StopTone. Both come with their moment on the page's clock, and the oscillator is
// scheduled a little ahead on the audio clock, so that the tone lasts exactly as long
// as the game held it however late the browser ran the page's code. Browsers start an
// audio context only after the user has done something on the page, so it is made,
// or resumed, at the first key (by the keyboard's listener) or click.
var PageSound = (function () {
  var Volume = 0.15;
  var Lead = 0.04;  // seconds the audio is scheduled ahead of the page's code
  var context = null, oscillator = null;
  var startedAt = 0, startedAudio = 0;  // the tone's start: page clock, audio clock (s)

  function Wake() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!context && Context) context = new Context();
    if (context && context.state === 'suspended') context.resume();
  }
  window.addEventListener('pointerdown', Wake, true);

  function Stop(at) {
    if (!oscillator) return;
    var ending = oscillator;
    ending.onended = function () { ending.disconnect(); };
    ending.stop(startedAudio + Math.max(0, at - startedAt));
    oscillator = null;
  }

  return {
    Start: function (hertz, at) {
      Stop(at);
      if (!context) return;  // nobody has touched the page yet: it may not sound
      var gain = context.createGain();
      gain.gain.value = Volume;
      gain.connect(context.destination);
      oscillator = context.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = hertz;
      oscillator.connect(gain);
      startedAt = at;
      startedAudio = context.currentTime + Lead;
      oscillator.start(startedAudio);
    },
    Stop: Stop,
    Wake: Wake,
  };
})();
