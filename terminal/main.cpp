// trivel: columns of three gems fall into a well; lines of three vanish.
// The program takes no arguments and reads no files.
#include "game_loop.h"
#include "open_terminal.h"

int main() {
  StartConsole(OpenTerminal());
  RunGame();
}
