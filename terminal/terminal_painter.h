// Draws the 80x25 text screen on a real terminal with the sequences of its
// terminfo entry. It keeps what the terminal shows and the attributes it draws
// with, so that a present sends only the cells that changed, with only the
// attribute changes and cursor moves they need, built in storage of its own
// (nothing is allocated while playing). It never switches to the alternate screen
// and never touches the terminal's palette.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "attribute_changes.h"
#include "cursor_moves.h"
#include "terminal_bytes.h"
#include "terminal_look.h"
#include "terminfo_capabilities.h"
#include "text_screen.h"

class TerminalPainter {
 public:
  enum class Fit : uint8_t { Usable, NoEntry, NoCursorAddressing };

  // Reads the terminfo entry of the terminal on `fd`; sends nothing.
  Fit Load(int fd);
  // A terminal described by hand, for tests.
  Fit Use(const Capabilities& caps);
  const Capabilities& Terminal() const { return Caps; }

  // Chooses colours and characters; the next present paints everything.
  // `utf8`: the locale can show the line and block characters.
  void Open(bool utf8);
  Palette Colours() const { return Kind; }

  // The terminal's size now; the next present clears it and paints everything.
  void SetSize(uint16_t columns, uint16_t rows);
  bool BigEnough() const { return Columns >= ScreenColumns && Rows >= ScreenRows; }
  // The next present clears the screen and paints everything (after a stop).
  void PaintAllNext();

  // The bytes that take the terminal from what it shows to `screen`, the cursor
  // placed; empty when nothing changed. Valid until the next call.
  std::string_view Present(const TextScreen& screen);
  // Rings the bell with the next present, so that it sounds with the picture.
  void RingBell() { Bell = true; }

  // Appends the bytes that give the terminal back with the cursor at a screen
  // position: attributes and line set off, cursor visible. What the terminal shows
  // is left as it is, and so is what the painter knows of it.
  void GiveBack(TerminalBytes& out, uint8_t cursorColumn, uint8_t cursorRow) const;

 private:
  void Begin();
  void PaintRows(const TextScreen& screen, uint16_t rows, uint16_t columns);
  void PaintCell(uint16_t column, uint16_t row, Cell cell);
  size_t RewriteCost(const TextScreen& screen, uint16_t row, uint16_t from, uint16_t to);
  void DrawGlyph(const CellLook& look);
  void SetLineSet(bool on);
  void MoveTo(uint16_t column, uint16_t row);
  void PaintTooSmall();
  CellLook LookAt(Cell cell) const;
  char LineChar(LineGlyph line) const;

  Capabilities Caps;
  CursorMoves Moves;
  AttributeChanges Attributes;
  bool IsOpen = false;
  bool Utf8 = false;
  bool Bell = false;        // a bell waits for the next present
  bool Whole = true;        // the next present clears and paints everything
  bool ShownKnown = false;  // Shown is what the terminal shows
  Palette Kind = Palette::None;
  uint16_t Columns = 0, Rows = 0;                // the terminal's size, 0 when unknown
  std::array<Cell, ScreenCells> Shown{};         // what the terminal shows
  Pen Drawing;                                   // the attributes the terminal draws with
  bool LineSetKnown = false, LineSetOn = false;  // the line-drawing set, in force or not
  CursorPlace Cursor;                            // where the terminal's cursor is
  std::array<char, 192 * 1024> Storage;          // the bytes of one present; a
                                                 // whole paint takes a few KiB
  TerminalBytes Out{Storage.data(), Storage.size()};
};
