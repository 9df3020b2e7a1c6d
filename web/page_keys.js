// The keyboard: key events become the keystrokes a PC keyboard gives. The arrows,
// Esc and the other extended keys go by their key codes, so any layout plays the same;
// a character key gives the character it types; Alt with a key gives 0 and the key's
// scan code (Alt-] is 0 then 27, which ends play as on the PC); Ctrl-C and Ctrl-Pause
// are Ctrl-Break. Keys are taken from the moment the page loads, and the ones the
// game takes do nothing else (an arrow does not scroll the page).
var PageKeys = (function () {
  var Break = {};
  var queue = [];  // [character, scan code] pairs not yet read
  var breaks = 0;  // Ctrl-Breaks not yet taken
  var QueueLimit = 64;

  // Extended keys by code: the scan code alone, with Shift, with Ctrl, with Alt.
  var Extended = {
    ArrowUp: [72, 72, 141, 152], ArrowDown: [80, 80, 145, 160], ArrowRight: [77, 77, 116, 157],
    ArrowLeft: [75, 75, 115, 155], Home: [71, 71, 119, 151], End: [79, 79, 117, 159],
    Insert: [82, 82, 146, 162], Delete: [83, 83, 147, 163], PageUp: [73, 73, 132, 153],
    PageDown: [81, 81, 118, 161], F11: [133, 135, 137, 139], F12: [134, 136, 138, 140],
  };
  for (var f = 1; f <= 10; ++f) Extended['F' + f] = [58 + f, 83 + f, 93 + f, 103 + f];

  // Scan codes of the main block, for Alt with a character key.
  var Rows = [[2, '1234567890'], [16, 'QWERTYUIOP'], [30, 'ASDFGHJKL'], [44, 'ZXCVBNM']];
  var Named = {
    Minus: 12, Equal: 13, Backspace: 14, Tab: 15, BracketLeft: 26, BracketRight: 27, Enter: 28,
    Semicolon: 39, Quote: 40, Backquote: 41, Backslash: 43, Comma: 51, Period: 52, Slash: 53,
    Space: 57,
  };
  function ScanCode(code) {
    if (Named[code]) return Named[code];
    var name = code.replace(/^(Key|Digit)/, '');
    for (var row = 0; row < Rows.length; ++row) {
      var at = Rows[row][1].indexOf(name);
      if (name.length === 1 && at >= 0) return Rows[row][0] + at;
    }
    return 0;
  }

  // The keystroke of an event, Break, or null for a key the game does not take (a
  // lone modifier, a browser shortcut such as Ctrl-R).
  function Translate(event) {
    var ctrl = event.ctrlKey, alt = event.altKey && !event.getModifierState('AltGraph');
    var extended = Extended[event.code] || Extended[event.key];
    if (extended) {
      var scan = extended[alt ? 3 : ctrl ? 2 : event.shiftKey ? 1 : 0];
      return scan ? [0, scan] : null;
    }
    if (ctrl && (event.code === 'Pause' || event.key === 'Pause' || event.key === 'Cancel')) return Break;
    if (ctrl && !alt && (event.code === 'KeyC' || event.key === 'c' || event.key === 'C')) return Break;
    if (event.code === 'Escape' || event.key === 'Escape') return [27, 0];
    if (alt && !ctrl) {
      var code = ScanCode(event.code);
      return code ? [0, code >= 2 && code <= 13 ? code + 118 : code] : null;
    }
    if (ctrl || event.metaKey) return null;
    if (event.key === 'Enter') return [13, 0];
    if (event.key === 'Backspace') return [8, 0];
    if (event.key === 'Tab') return event.shiftKey ? [0, 15] : [9, 0];
    var character = event.key.codePointAt(0);
    return event.key.length === String.fromCodePoint(character).length ? [character, 0] : null;
  }

  var stopped = false;  // the game has ended: nothing reads keys any more

  // Hands a keystroke (or Break) to the game, from the keyboard, a touch or a pad.
  function Push(key, event) {
    if (stopped) return;
    PageTimeline.Key(event);
    if (key === Break) ++breaks;
    else if (queue.length < QueueLimit) queue.push(key);
    PageClock.Wake();
    PageSound.Wake();  // after the key is drawn: making the audio context takes a while
  }

  function OnKey(event) {
    if (event.isComposing) return;
    var key = Translate(event);
    if (!key) return;
    if (!/^F\d/.test(event.code)) event.preventDefault();  // F5 still reloads
    Push(key, event);
  }
  window.addEventListener('keydown', OnKey);

  return {
    Waiting: function () { return queue.length > 0 || breaks > 0; },
    // The next keystroke as character | scan code << 21, -1 when none waits.
    Next: function () {
      var key = queue.shift();
      return key ? key[0] | (key[1] << 21) : -1;
    },
    TakeBreak: function () {
      if (!breaks) return false;
      --breaks;
      return true;
    },
    Push: Push,
    Stop: function () {
      stopped = true;
      window.removeEventListener('keydown', OnKey);
    },
  };
})();
