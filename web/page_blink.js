// Blinks the cursor as the PC's does, on and off every 265 ms, and holds it still while
// the system asks for reduced motion. A timer flips its visibility: Firefox runs a CSS
// animation at its frame rate and pays for every frame, where a timer costs two style
// changes a blink.
(function () {
  var Half = 265;  // milliseconds shown, then hidden
  var cursor = document.getElementById('cursor');
  var still = window.matchMedia ? matchMedia('(prefers-reduced-motion: reduce)') : null;
  var timer = 0;

  function Flip() { cursor.style.visibility = cursor.style.visibility ? '' : 'hidden'; }

  function Start() {
    clearInterval(timer);
    timer = 0;
    cursor.style.visibility = '';
    if (!(still && still.matches)) timer = setInterval(Flip, Half);
  }
  if (still) still.addEventListener('change', Start);
  Start();
})();
