// What the browser tests hear of the page, run in it before its own scripts (as
// OpenPage's `before`): records in window.trivelTones each oscillator the page starts,
// with its wave, frequency and the audio context's times of its start and its stop as
// the page asked for them.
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
    // The stop the page asks for, and how late it asked (the audio clock already past
    // that moment: a busy machine ran the page's code late, and the tone ran on).
    oscillator.stop = function (...rest) {
      tone.stop = rest[0] ?? context.currentTime;
      tone.late = Math.max(0, context.currentTime - tone.stop);
      return Stop.apply(this, rest);
    };
    return oscillator;
  };
}
