// Gamepads of the standard mapping: the d-pad and the left stick move (left, right),
// cycle (up) and drop (down); the bottom face button cycles too; Back (Select) is Esc;
// every other button is a Space, which answers the wait at the end and does nothing in
// play. A key is given when a button goes down or the stick leans into a new direction.
// Pads are read from navigator.getGamepads() once a frame, and only while one is
// connected; with none, nothing runs.
var PagePads = (function () {
  var Lean = 0.5;  // how far the stick leans before it counts
  function Key(code, character) { return { code: code, modifiers: 0, character: character || 0 }; }
  var Left = Key('ArrowLeft'), Right = Key('ArrowRight'), Up = Key('ArrowUp'), Down = Key('ArrowDown');
  var Esc = Key('Escape'), Space = Key('Space', 32);
  var ByButton = { 0: Up, 8: Esc, 12: Up, 13: Down, 14: Left, 15: Right };
  var before = {};  // by pad index: { buttons: [pressed...], stick: the key it leaned to }
  var polling = false, connected = false;

  function Pads() { return navigator.getGamepads ? Array.prototype.slice.call(navigator.getGamepads()) : []; }

  function StickKey(axes) {
    var x = axes[0] || 0, y = axes[1] || 0;
    if (Math.max(Math.abs(x), Math.abs(y)) < Lean) return null;
    return Math.abs(x) >= Math.abs(y) ? (x < 0 ? Left : Right) : y < 0 ? Up : Down;
  }

  function Read(pad) {
    var was = before[pad.index] || { buttons: [], stick: null };
    var now = { buttons: [], stick: StickKey(pad.axes) };
    var event = { type: 'gamepad', timeStamp: performance.now() };
    pad.buttons.forEach(function (button, index) {
      now.buttons[index] = button.pressed;
      if (button.pressed && !was.buttons[index]) PageKeys.Push(ByButton[index] || Space, event);
    });
    if (now.stick && now.stick !== was.stick) PageKeys.Push(now.stick, event);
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
  return { Connected: function () { return connected; } };
})();
