// Draws the text screen on a real terminal through ncursesw and owns the curses
// session: no alternate screen (the picture stays after exit), cbreak input with
// flow control off, colours as the terminal has them.
#pragma once

#include <array>

#include "terminal_look.h"
#include "text_screen.h"

class TerminalPainter {
 public:
  // Starts curses on standard input and output; false when the terminal cannot be
  // driven. `utf8`: the locale can show the line and block characters.
  bool Open(bool utf8);
  bool BigEnough() const;
  // The size curses will take the terminal to have: what it reports, or its
  // terminfo entry's when it reports none (a serial line). Found without writing
  // anything, so that a refusal leaves the terminal untouched. False if unknown.
  static bool ExpectedSize(int& width, int& height);
  Palette Colours() const { return Kind; }

  // Sends the cells that changed since the last paint, then places the cursor.
  void Paint(const TextScreen& screen);
  // Rings the bell with the next paint, so that it sounds with the picture.
  void RingBell() { Bell = true; }
  // Gives the terminal back for a stop; the next paint takes it again, whole.
  void Suspend();
  // Puts the game's terminal modes back after the process was continued; a Resize
  // then repaints everything.
  void Resume();
  // Takes the terminal's new size; the next paint draws everything.
  void Resize();
  // Ends curses, leaving the picture, the cursor at a screen position. Safe twice.
  void Close(uint8_t cursorColumn, uint8_t cursorRow);

 private:
  void DrawCell(int column, int row, Cell cell);
  void NoteCursor(uint8_t column, uint8_t row);

  bool IsOpen = false;
  bool Utf8 = false;
  bool Bell = false;  // a bell waits for the next paint
  bool Whole = true;  // the next paint draws every cell
  Palette Kind = Palette::None;
  std::array<Cell, ScreenCells> Painted{};    // what the terminal shows
  uint8_t PaintedColumn = 0, PaintedRow = 0;  // where its cursor is
};
