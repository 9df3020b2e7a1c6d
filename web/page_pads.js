// Gamepads of the standard mapping: the d-pad and the left stick move (left, right),
// cycle (up) and drop (down); the bottom face button cycles too; Back (Select) is Esc,
// once held for a second; every other button is a Space, which answers the wait at the
// end and does nothing in play. A key is given when a button goes down or the stick
// leans into a new direction; left, right and down repeat while held, as a PC
// keyboard's keys do, after half a second and then about eleven times a second. After
// the end, a button does what Answer says (a new game). Pads are read from
// navigator.getGamepads() once a frame, and only while one is connected; with none,
// nothing runs.
var PagePads = (function () {
  var Lean = 0.5;                // how far the stick leans before it counts
  var HoldFor = 1000;            // milliseconds Back must be held
  var RepeatAfter = 500, RepeatEvery = 1000 / 10.9;  // milliseconds
  function Key(code, character) { return { code: code, modifiers: 0, character: character || 0 }; }
  var Left = Key('ArrowLeft'), Right = Key('ArrowRight'), Up = Key('ArrowUp'), Down = Key('ArrowDown');
  var Esc = Key('Escape'), Space = Key('Space', 32);
  var ByButton = { 0: Up, 8: Esc, 12: Up, 13: Down, 14: Left, 15: Right };
  var before = {};  // by pad index: { buttons: [held...], stick: held } with held { key, due } or null
  var polling = false, connected = false;
  var answer = null;  // what a button does once the game has ended

  function Pads() { return navigator.getGamepads ? Array.prototype.slice.call(navigator.getGamepads()) : []; }

  function StickKey(axes) {
    var x = axes[0] || 0, y = axes[1] || 0;
    if (Math.max(Math.abs(x), Math.abs(y)) < Lean) return null;
    return Math.abs(x) >= Math.abs(y) ? (x < 0 ? Left : Right) : y < 0 ? Up : Down;
  }

  // One input (a button, the stick) from poll to poll: `key` is what it gives now, or
  // null; `was` what it held at the last poll. Gives the key when it comes, or for Esc
  // once held for a second; then again when due, if it repeats. Returns what it holds.
  function Hold(was, key, time, event) {
    if (!key) return null;
    if (!was || was.key !== key) {
      if (answer) {
        answer();
        return { key: key, due: Infinity };
      }
      if (key !== Esc) PageKeys.Push(key, event);
      return { key: key, due: key === Esc ? time + HoldFor : key === Up || key === Space ? Infinity : time + RepeatAfter };
    }
    if (time < was.due) return was;
    PageKeys.Push(key, event);
    var due = was.due + RepeatEvery;  // a late poll shifts the repeats rather than crowd them
    return { key: key, due: key === Esc ? Infinity : due > time ? due : time + RepeatEvery };
  }

  function Read(pad) {
    var was = before[pad.index] || { buttons: [], stick: null };
    var time = performance.now(), event = { type: 'gamepad', timeStamp: time };
    var now = { buttons: [], stick: Hold(was.stick, StickKey(pad.axes), time, event) };
    pad.buttons.forEach(function (button, index) {
      now.buttons[index] = Hold(was.buttons[index], button.pressed ? ByButton[index] || Space : null, time, event);
    });
    before[pad.index] = now;
  }

  function Poll() {
    var pads = Pads().filter(function (pad) { return pad && pad.connected; });
    connected = pads.length > 0;
    pads.forEach(function (pad) { if (pad.mapping === 'standard') Read(pad); });
    polling = connected;
    if (polling) requestAnimationFrame(Poll);
  }

  // The event's own pad is a snapshot some browsers never update: read the list.
  window.addEventListener('gamepadconnected', function () {
    if (polling) return;
    polling = true;
    requestAnimationFrame(Poll);
  });
  return {
    Connected: function () { return connected; },
    // Makes a button pressed from now on call `then` in place of giving a key.
    Answer: function (then) { answer = then; },
  };
})();
