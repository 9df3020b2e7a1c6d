// Show the game's screen in the console's window: write the 80x25 cells from the cell
// that was the window's top-left when the game started, or when the window last
// changed its size, as they change, and keep every other cell of the window blank. In
// a window too small for them, show what fits above a line that says so.
#pragma once

#include <windows.h>

#include "screen_rectangles.h"
#include "shown_cells.h"
#include "text_screen.h"

class ConsoleWindow {
 public:
  explicit ConsoleWindow(HANDLE buffer) : Buffer(buffer) {}

  // Look at the window's size; true when it changed (or on the first look), and then
  // move the screen to the window's top-left and write the whole window with the next
  // changes. A window scrolled through the buffer leaves the screen where it was.
  bool LookAtSize();
  // Tell whether the window is smaller than the 80x25 screen.
  bool TooSmall() const { return Columns < ScreenColumns || Rows < ScreenRows; }

  // Write what changed since the last call, and put the cursor where the screen has
  // it, when that cell is shown.
  void WriteChanges(const TextScreen& screen);

 private:
  COORD Place(int column, int row) const;
  void ClearOutside(int rows, int columns);
  void WriteBlank(int left, int top, int width, int height);
  void WriteRectangle(const TextScreen& screen, const Region& rectangle);
  void WriteMessage();
  void ClearMessage();
  void WriteText(const char* text, WORD attr);

  HANDLE Buffer;                          // the console's screen buffer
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
