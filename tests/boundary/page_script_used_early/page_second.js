// PageFirst's Go, named in a comment only: not a use.
var PageSecond = (function () {
  return { Go: function () { PageFirst.Go(); } };
})();
