var PageThird = (function () { return {}; })();
