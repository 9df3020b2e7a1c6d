// trivel in a web page: the same game on the browser's device. One game a page load;
// a new game is a reload.
#include "game_loop.h"
#include "open_browser.h"

int main() {
  StartConsole(OpenBrowser());
  RunGame();
}
