// The line under the screen that says how the game ended, with its exit status as a
// shell would see it, and offers a new game: a reload of the page.
var PageStatus = (function () {
  var status = document.getElementById('status');
  return {
    Exited: function (code) {
      status.textContent = 'exit status ' + code + ' ';
      var again = document.createElement('button');
      again.textContent = 'New game';
      again.addEventListener('click', function () { location.reload(); });
      status.appendChild(again);
      again.focus();
    },
  };
})();
