var PageFirst = (function () {
  return { Go: function () { PageSecond.Go(); } };
})();
