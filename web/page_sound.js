// The PC speaker: a square wave from a Web Audio oscillator, on from StartTone to
// StopTone. Browsers start an audio context only after the user has done something
// on the page, so it is made, or resumed, at the first key (by the keyboard's
// listener) or click.
var PageSound = (function () {
  var Volume = 0.15;
  var context = null, oscillator = null;

  function Wake() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!context && Context) context = new Context();
    if (context && context.state === 'suspended') context.resume();
  }
  window.addEventListener('pointerdown', Wake, true);

  function Stop() {
    if (!oscillator) return;
    oscillator.stop();
    oscillator.disconnect();
    oscillator = null;
  }

  return {
    Start: function (hertz) {
      Stop();
      if (!context) return;  // nobody has touched the page yet: it may not sound
      var gain = context.createGain();
      gain.gain.value = Volume;
      gain.connect(context.destination);
      oscillator = context.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = hertz;
      oscillator.connect(gain);
      oscillator.start();
    },
    Stop: Stop,
    Wake: Wake,
  };
})();
