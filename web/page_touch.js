// Fingers: the buttons of #left-controls and #right-controls are the keys their names
// say, handed on as the keyboard's keys are, the moment each is pressed; Esc only after
// it is held for a second, so that a finger that slips does not end the game. A tap
// anywhere else is a Space: it answers the wait at the end and does nothing in play.
// The buttons show on a device whose main pointer is a finger, and on any other once
// it has been touched.
var PageTouch = (function () {
  var HoldFor = 1000;  // milliseconds Esc must be held
  function Key(code, character) { return { code: code, modifiers: 0, character: character || 0 }; }
  var Keys = { Left: Key('ArrowLeft'), Right: Key('ArrowRight'), Up: Key('ArrowUp'), Down: Key('ArrowDown'),
              Esc: Key('Escape') };
  var Space = Key('Space', 32);
  var shown = false;

  function Show() {
    if (shown) return;
    shown = true;
    document.body.classList.add('touch');
    PageScreen.Crop(true);
  }

  function Finger(event) { return event.pointerType === 'touch' || event.pointerType === 'pen'; }

  Array.prototype.forEach.call(document.querySelectorAll('.controls button'), function (button) {
    var key = Keys[button.dataset.key], timer = 0;
    function Release() {
      clearTimeout(timer);
      timer = 0;
      button.classList.remove('holding');
    }
    button.addEventListener('pointerdown', function (event) {
      event.preventDefault();  // no focus, no emulated mouse
      event.stopPropagation();
      if (Finger(event)) Show();
      if (!button.classList.contains('hold')) return PageKeys.Push(key, event);
      Release();
      button.classList.add('holding');
      timer = setTimeout(function () {
        Release();
        PageKeys.Push(key, { type: 'hold', timeStamp: performance.now() });
      }, HoldFor);
    });
    ['pointerup', 'pointercancel', 'pointerleave'].forEach(function (type) { button.addEventListener(type, Release); });
    button.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  });

  // A tap off the controls; the status line's own button keeps its click.
  document.addEventListener('pointerdown', function (event) {
    if (!Finger(event) || (event.target.closest && event.target.closest('button'))) return;
    Show();
    PageKeys.Push(Space, event);
  });
  document.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  if (window.matchMedia && matchMedia('(pointer: coarse)').matches) Show();
  return { Shown: function () { return shown; } };
})();
