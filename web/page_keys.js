// The keyboard: each key event the game takes is handed on as the browser names it,
// its code (its place on the keyboard, so any layout plays the same), the modifiers
// held and the character it types; the device turns it into the keystroke a PC
// keyboard gives, from the PC's table. Ctrl-C and Ctrl-Pause are Ctrl-Break. Keys are
// taken from the moment the page loads, and the ones the game takes do nothing else
// (an arrow does not scroll the page, F3 opens no find bar). What stays the browser's:
// F5 (reload), F11 (full screen) and F12 (its tools), with any modifier, and Ctrl or
// the system key with a character key (Ctrl-R, Ctrl-W). A lone modifier is no key, and
// its default is prevented going down and up, so a lone Alt opens no menu bar.
var PageKeys = (function () {
  var Break = {};
  var queue = [];  // { code, modifiers, character } not yet read
  var breaks = 0;  // Ctrl-Breaks not yet taken
  var QueueLimit = 64;
  var Lone = /^(Shift|Control|Alt|AltGraph|Meta|OS|CapsLock|NumLock|ScrollLock|Fn|FnLock|Hyper|Super)$/;
  var KeysWithCtrl = /^(Arrow|Page|Home|End|Insert|Delete|F\d|Tab|Escape|Enter|Backspace)/;
  var BrowserKeys = /^(F5|F11|F12)$/;

  // The key of an event, Break, or null for a key the game does not take.
  function Translate(event) {
    var ctrl = event.ctrlKey, alt = event.altKey && !event.getModifierState('AltGraph');
    // The keypad without Num Lock is the keys it names (End, ArrowDown, Clear ...).
    var code = /^Numpad/.test(event.code) && event.key.length > 1 && event.key !== 'Enter' ? event.key
             : event.code || event.key;
    if (event.metaKey || !code) return null;
    if (ctrl && (code === 'Pause' || event.key === 'Pause' || event.key === 'Cancel')) return Break;
    if (ctrl && !alt && (code === 'KeyC' || event.key === 'c' || event.key === 'C')) return Break;
    if (ctrl && !alt && !KeysWithCtrl.test(code)) return null;
    var character = event.key.codePointAt(0);
    var typed = event.key.length === String.fromCodePoint(character).length;  // one character
    return { code: code, modifiers: (event.shiftKey ? 1 : 0) | (ctrl ? 2 : 0) | (alt ? 4 : 0),
             character: typed && !ctrl ? character : 0 };
  }

  var stopped = false;  // the game has ended: nothing reads keys any more

  // Hands a key (or Break) to the game, from the keyboard, a touch or a pad.
  function Push(key, event) {
    if (stopped) return;
    PageWatch.Key(event);
    if (key === Break) ++breaks;
    else if (queue.length < QueueLimit) queue.push(key);
    PageClock.Wake();
    PageSound.Wake();  // after the key is drawn: making the audio context takes a while
  }

  function OnKey(event) {
    if (event.isComposing || BrowserKeys.test(event.code)) return;
    if (Lone.test(event.key)) return event.preventDefault();
    var key = Translate(event);
    if (!key) return;
    event.preventDefault();
    Push(key, event);
  }
  function OnKeyUp(event) {
    if (Lone.test(event.key)) event.preventDefault();
  }
  window.addEventListener('keydown', OnKey);
  window.addEventListener('keyup', OnKeyUp);

  return {
    Waiting: function () { return queue.length > 0 || breaks > 0; },
    // The next key, { code, modifiers (Shift 1, Ctrl 2, Alt 4), character }, or none.
    Next: function () { return queue.shift(); },
    TakeBreak: function () {
      if (!breaks) return false;
      --breaks;
      return true;
    },
    Push: Push,
    Stop: function () {
      stopped = true;
      window.removeEventListener('keydown', OnKey);
      window.removeEventListener('keyup', OnKeyUp);
    },
  };
})();
