// trivel: columns of three gems fall into a well; lines of three vanish.
// The program takes no arguments and reads no files.
#include "device.h"
#include "game_loop.h"

int main() {
  StartConsole(OpenTerminal());
  RunGame();
}
