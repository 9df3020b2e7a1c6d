// The console's window as the game's screen: the 80x25 cells from the cell that was
// the window's top-left when the game started, or when the window last changed its
// size, sent as they change; every other cell of the window blank. A window too small
// for them shows what fits above a line that says so.
#pragma once

#include <windows.h>

#include "screen_changes.h"
#include "text_screen.h"

class ConsoleWindow {
 public:
  explicit ConsoleWindow(HANDLE out) : Out(out) {}

  // Looks at the window's size; true when it changed (or on the first look), and then
  // the screen moves to the window's top-left and the next Present sends the whole
  // window again. A window scrolled through the buffer leaves the screen where it was.
  bool LookAtSize();
  // Smaller than the 80x25 screen.
  bool TooSmall() const { return Columns < ScreenColumns || Rows < ScreenRows; }

  // Sends what changed since the last Present, and puts the cursor where the screen
  // has it, when that cell is shown.
  void Present(const TextScreen& screen);

 private:
  COORD Place(int column, int row) const;
  void ClearOutside(int rows, int columns);
  void WriteBlank(int left, int top, int width, int height);
  void WriteChange(const TextScreen& screen, const ScreenChange& change);
  void WriteMessage();
  void ClearMessage();
  void WriteText(const char* text, WORD attr);

  HANDLE Out;                             // the console's screen buffer
  WORD BlankAttr = 0x07;                  // the console's own text attribute, for a cleared message
  int Columns = 0, Rows = 0;              // the window's size
  COORD Origin{-1, -1};                   // the buffer cell where the screen's top-left goes
  ShownCells Shown;                       // what the window shows of the screen
  int CursorColumn = -1, CursorRow = -1;  // where the cursor was put, from 0; -1 unknown
  bool MessageDue = false;                // the too-small line is to be written
  bool ClearDue = false;                  // the cells around the screen are to be blanked
  int MessageWidth = 0;                   // characters of it on the window; 0 when none
  COORD MessageAt{0, 0};                  // the buffer cell where it begins
};
