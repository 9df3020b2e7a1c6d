// trivel in a Windows console: the game over the console's own cells and key events.
// The program takes no arguments and reads no files.
#include "device.h"
#include "game_loop.h"
#include "open_windows_console.h"

int main() {
  StartConsole(OpenWindowsConsole());
  RunGame();
}
