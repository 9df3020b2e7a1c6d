// Keep the 80x25 PC text screen in memory: cells of a code-page-437 byte and an
// attribute, a cursor, an active region, a current attribute, and the framed windows
// drawn on it. Do no I/O: a device shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console.h"  // WindowHandle

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;
constexpr int ScreenCells = ScreenColumns * ScreenRows;
constexpr int WindowLimit = 8;                         // windows that can be made in one run
constexpr uint32_t EveryRow = (1u << ScreenRows) - 1;  // a bit a row, row 1 the lowest

struct Cell {
  uint8_t Glyph = ' ';  // code-page-437 character
  uint8_t Attr = 0x07;  // foreground in the low four bits, background in the high four
  bool operator==(const Cell&) const = default;
};

// A rectangle in screen positions, edges included.
struct Region {
  uint8_t Left = 1, Top = 1, Right = ScreenColumns, Bottom = ScreenRows;
  bool operator==(const Region&) const = default;
};

struct Window {
  Region Outer;               // frame included
  bool Framed = false;        // the outer cells are a frame
  bool Cleared = false;       // the interior is blanked when shown
  bool Shown = false;         // on screen
  uint8_t WindowAttr = 0x07;  // interior
  uint8_t FrameAttr = 0x07;   // frame lines and corners
  uint8_t HeaderAttr = 0x07;  // header text
  uint8_t HeaderLength = 0;   // characters of Header in use, already cut to fit
  char Header[ScreenColumns] = {};
};

// Map an attribute as the window kit does on a monochrome display.
uint8_t MonochromeAttr(uint8_t attr);

struct TextScreen {
  std::array<Cell, ScreenCells> Cells;      // row by row from the top-left
  uint8_t CursorColumn = 1, CursorRow = 1;  // screen position
  Region Active;                            // where window positions count from
  uint8_t CurrentAttr = 0x07;               // used by clearing and by text at the cursor
  bool Monochrome = false;                  // window writes map their attributes
  std::array<Window, WindowLimit> Windows;
  uint8_t WindowCount = 0;  // windows made so far
  // Mark the rows written since the console last presented, a bit a row (row 1 the
  // lowest), so that a device compares only these with what it shows. A new screen is
  // all new.
  uint32_t WrittenRows = EveryRow;

  // Return a cell to write, and count its row as written.
  Cell& At(int column, int row) {
    WrittenRows |= 1u << (row - 1);
    return Cells[static_cast<size_t>((row - 1) * ScreenColumns + column - 1)];
  }
  const Cell& At(int column, int row) const {
    return Cells[static_cast<size_t>((row - 1) * ScreenColumns + column - 1)];
  }

  // Write text from a screen position onwards, running on into the next row past
  // column 80 like video memory; drop what would fall off the end of the screen.
  void Write(int column, int row, std::string_view text, uint8_t attr);
  // Fill a rectangle with spaces in attr.
  void Fill(const Region& area, uint8_t attr);
  // Write text at the cursor in the current attribute: '\r' and '\n' move the cursor
  // as on a teletype, and the active region scrolls up when the cursor leaves its bottom.
  void WriteAtCursor(std::string_view text);

  bool RowWritten(int row) const { return (WrittenRows >> (row - 1) & 1) != 0; }
  // Forget the written rows after a present: only rows written again count from now on.
  void ForgetWrittenRows() { WrittenRows = 0; }

  uint8_t MapAttr(uint8_t attr) const { return Monochrome ? MonochromeAttr(attr) : attr; }
  bool Open(WindowHandle& handle, const Window& window);
  bool Show(WindowHandle handle);

  // For tests only: a counter a cell, row by row, that every write to the cell bumps
  // (a test counts redraws that change nothing on the screen); null in the game.
  uint32_t* WriteCounts = nullptr;

 private:
  void DrawFrame(const Window& window);
  void ScrollActiveUp();
};
