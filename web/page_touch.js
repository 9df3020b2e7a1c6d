// Fingers: the buttons of the touch controls are the keys their data-key names, handed
// on as the keyboard's keys are, the moment each is pressed. Left, Right and Down
// repeat while held, as a PC keyboard's keys do: after half a second, then about eleven
// times a second. Esc comes only once held for a second, so that a finger that slips
// does not end the game; a finger that slides off a button lets it go. Drop, or a swipe
// down off the buttons, hands the game two Downs at once: when the first already lands
// the column, the second is discarded with it, as a keyboard's would be, and never
// reaches the next column. A tap anywhere else is a Space: it answers the wait at the
// end and does nothing in play. A button answers a click too (a screen reader's, a
// switch's) when no pointer pressed it. The buttons show on a device whose main pointer
// is a finger, and on any other once it has been touched.
var PageTouch = (function () {
  var HoldFor = 1000;                  // milliseconds Esc must be held
  var RepeatAfter = 500;               // milliseconds a key is held before it repeats
  var RepeatEvery = 1000 / 10.9;       // milliseconds between repeats
  var SwipeFor = 40;                   // CSS pixels down that make a swipe a drop
  var ClickAfter = 500;                // milliseconds after a press its own click may come
  function Key(code, character) { return { code: code, modifiers: 0, character: character || 0 }; }
  var Down = Key('ArrowDown'), Space = Key('Space', 32);
  var Keys = { Left: [Key('ArrowLeft')], Right: [Key('ArrowRight')], Up: [Key('ArrowUp')], Down: [Down],
               Drop: [Down, Down], Esc: [Key('Escape')] };
  var Repeating = { Left: true, Right: true, Down: true };
  var shown = false;

  function Show() {
    if (shown) return;
    shown = true;
    document.body.classList.add('touch');
    PageScreen.Crop(true);
  }

  function Finger(event) { return event.pointerType === 'touch' || event.pointerType === 'pen'; }
  function Now(type) { return { type: type, timeStamp: performance.now() }; }

  // Hands the keys to the game one after the other in this task, with no timer between
  // them: the game takes them as keys typed together.
  function Give(keys, event) {
    keys.forEach(function (key) { PageKeys.Push(key, event); });
  }

  function Bind(button) {
    var name = button.dataset.key, keys = Keys[name], timer = 0;
    var pressedUntil = 0;  // until then a click is the pointer's own and is passed over
    function Release() {
      clearTimeout(timer);
      timer = 0;
      button.classList.remove('holding');
      if (pressedUntil === Infinity) pressedUntil = performance.now() + ClickAfter;
    }
    // Gives the keys again at `at` (page milliseconds), and so on every RepeatEvery.
    function Repeat(at) {
      timer = setTimeout(function () {
        Give(keys, Now('repeat'));
        var next = at + RepeatEvery, now = performance.now();  // a late timer shifts the repeats
        Repeat(next > now ? next : now + RepeatEvery);
      }, Math.max(0, at - performance.now()));
    }
    button.addEventListener('pointerdown', function (event) {
      event.preventDefault();  // no focus, no emulated mouse
      event.stopPropagation();
      // A finger is captured by the button it lands on: let it go, so that leaving the
      // button ends the press.
      if (button.hasPointerCapture(event.pointerId)) button.releasePointerCapture(event.pointerId);
      if (Finger(event)) Show();
      Release();
      pressedUntil = Infinity;
      if (name === 'Esc') {
        button.classList.add('holding');
        timer = setTimeout(function () {
          Release();
          Give(keys, Now('hold'));
        }, HoldFor);
        return;
      }
      Give(keys, event);
      if (Repeating[name]) Repeat(performance.now() + RepeatAfter);
    });
    ['pointerup', 'pointercancel', 'pointerleave'].forEach(function (type) { button.addEventListener(type, Release); });
    button.addEventListener('pointermove', function (event) {
      var box = button.getBoundingClientRect();
      if (event.clientX < box.left || event.clientX >= box.right || event.clientY < box.top || event.clientY >= box.bottom)
        Release();
    });
    button.addEventListener('click', function (event) {
      var own = performance.now() < pressedUntil;
      pressedUntil = 0;
      if (!own) Give(keys, event);
    });
    button.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  }
  Array.prototype.forEach.call(document.querySelectorAll('.controls button[data-key]'), Bind);

  // A tap off the controls, and a swipe down from there; the status line's own button
  // keeps its click.
  var swipes = {};  // by pointer: where it came down, until it drops or lifts
  document.addEventListener('pointerdown', function (event) {
    if (!Finger(event) || (event.target.closest && event.target.closest('button'))) return;
    Show();
    swipes[event.pointerId] = { x: event.clientX, y: event.clientY };
    PageKeys.Push(Space, event);
  });
  document.addEventListener('pointermove', function (event) {
    var swipe = swipes[event.pointerId];
    if (!swipe) return;
    var down = event.clientY - swipe.y;
    if (down < SwipeFor || down < 2 * Math.abs(event.clientX - swipe.x)) return;
    delete swipes[event.pointerId];
    Give(Keys.Drop, event);
  });
  ['pointerup', 'pointercancel'].forEach(function (type) {
    document.addEventListener(type, function (event) { delete swipes[event.pointerId]; });
  });
  document.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // Full screen, where the browser offers it; the button says which way it goes.
  var full = document.getElementById('fullscreen');
  if (document.fullscreenEnabled && document.documentElement.requestFullscreen) {
    full.hidden = false;
    full.addEventListener('click', function () {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(function () {});
    });
    document.addEventListener('fullscreenchange', function () {
      full.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    });
  }

  if (window.matchMedia && matchMedia('(pointer: coarse)').matches) Show();
  return { Shown: function () { return shown; } };
})();
