// Blinks the cursor in Firefox with a timer, on and off every 265 ms as the CSS
// animation of index.html does elsewhere, and holds it still while the system asks for
// reduced motion. Firefox spends twice the CPU on the CSS animation that a timer
// costs, where Chromium runs that animation off its main thread and a timer would cost
// the main thread a frame at each flip (bench/web_measure.mjs measures both).
(function () {
  if (!/\bGecko\/\d/.test(navigator.userAgent)) return;  // "like Gecko" is another engine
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
  cursor.style.animation = 'none';
  if (still) still.addEventListener('change', Start);
  Start();
})();
