// What the browser tests hear of the page, run in it before its own scripts (as
// OpenPage's `before`): records in window.trivelTones each oscillator the page starts,
// with its wave, frequency and the audio context's times of its start and its stop.
export function RecordTones() {
  window.trivelTones = [];
  const Create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    const context = this, oscillator = Create.call(this), tone = {};
    window.trivelTones.push(tone);
    const Start = oscillator.start, Stop = oscillator.stop;
    oscillator.start = function (...rest) {
      Object.assign(tone, { wave: oscillator.type, hertz: oscillator.frequency.value,
                            state: context.state, start: rest[0] ?? context.currentTime });
      return Start.apply(this, rest);
    };
    oscillator.stop = function (...rest) {
      tone.stop = Math.max(rest[0] ?? 0, context.currentTime);
      return Stop.apply(this, rest);
    };
    return oscillator;
  };
}
