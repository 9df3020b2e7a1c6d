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
#include "line_set.h"
#include "terminal_bytes.h"
#include "terminal_look.h"
#include "terminfo_capabilities.h"
#include "text_screen.h"

class TerminalPainter {
 public:
  enum class Fit : uint8_t { Usable, NoEntry, NoCursorAddressing };

  TerminalPainter() = default;
  // Its parts and its bytes point into it.
  TerminalPainter(const TerminalPainter&) = delete;
  TerminalPainter& operator=(const TerminalPainter&) = delete;

  // Reads the terminfo entry of the terminal on `fd`; sends nothing.
  Fit Load(int fd);
  // A terminal described by hand (for tests), or the loaded one as the output's modes
  // leave it. One that cannot address every cell of the screen in MaxCapabilityBytes
  // cannot move the cursor as far as the painter knows. The moves are chosen when
  // the painter opens, or at once if it is open.
  Fit Use(const Capabilities& caps);
  const Capabilities& Terminal() const { return Caps; }

  // Chooses colours, characters and cursor moves; the next present paints everything.
  // Until then a present sends nothing.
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
  // Rings the bell with the next present, so that it sounds with the picture. Where
  // the terminal lets its bell be the PC's tone, every whole paint sets it first.
  void RingBell() { Bell = true; }

  // When the terminal is smaller than the screen and its cursor addressing is a CSI
  // sequence, the bytes that ask it to grow to the screen's size with neither side
  // made smaller (the window operation CSI 8 ; rows ; columns t: terminals that do not
  // take it ignore it); empty otherwise. Valid until the next call or present.
  std::string_view AskToGrow();

  // Appends the bytes that give the terminal back with the cursor at a screen
  // position: attributes, colours and line set off, the bell's own tone. What the terminal
  // shows is left as it is, and so is what the painter knows of it.
  void GiveBack(TerminalBytes& out, uint8_t cursorColumn, uint8_t cursorRow) const;

 private:
  void Begin();
  // `writtenOnly`: rows the screen has not written since the last present are as shown.
  void PaintRows(const TextScreen& screen, uint16_t rows, uint16_t columns, bool writtenOnly);
  void PaintCell(uint16_t column, uint16_t row, Cell cell);
  size_t RewriteCost(const TextScreen& screen, uint16_t row, uint16_t from, uint16_t to);
  void DrawGlyph(const CellLook& look);
  void SetLineSet(bool on);
  void FollowLineSet();  // takes in what was added to Out since the last look
  void ClearOut();
  void MoveTo(uint16_t column, uint16_t row);
  void PaintTooSmall();
  CellLook LookAt(Cell cell) const;
  void TakeRules();  // how cells look, from the capabilities, the palette and the locale
  char LineChar(LineGlyph line) const;

  // The most one present sends: every cell with a cursor move, each attribute set
  // (reset, reverse, bold, own colours, foreground, background), the line set
  // switched, and its glyph; around them, the bell's tone, the clear and its
  // attributes, and on a terminal too small the line that says so with its move and
  // attributes, then the cursor's move and the bell. A capability sends at most
  // MaxCapabilityBytes, a cursor move too.
  static constexpr size_t CapabilitiesPerCell = 1 + 6 + 1;
  static constexpr size_t GlyphBytes = 4;  // UTF-8
  static constexpr size_t CapabilitiesAround = (1 + 1 + 1 + 6 + 1) + (2 + 6 + 1) + 2 + 1;
  static constexpr size_t TooSmallBytes = 96;  // the line of a terminal too small
  static constexpr size_t MostPresentBytes =
      ScreenCells * (CapabilitiesPerCell * MaxCapabilityBytes + GlyphBytes) +
      CapabilitiesAround * MaxCapabilityBytes + TooSmallBytes;
  // The pages a present does not reach are never touched: a whole paint takes a few KiB.
  static_assert(MostPresentBytes < 1024 * 1024, "a present's storage stays in proportion");

  Capabilities Caps;
  CursorMoves Moves;  // chosen when the painter opens
  AttributeChanges Attributes{Caps};
  LineSet Lines;        // the line-drawing set, in force or not
  size_t Followed = 0;  // the bytes of Out that Lines has taken in
  bool IsOpen = false;
  bool Utf8 = false;
  bool Bell = false;        // a bell waits for the next present
  bool Whole = true;        // the next present clears and paints everything
  bool ShownKnown = false;  // Shown is what the terminal shows
  Palette Kind = Palette::None;
  LookRules Rules;
  uint16_t Columns = 0, Rows = 0;              // the terminal's size, 0 when unknown
  std::array<Cell, ScreenCells> Shown{};       // what the terminal shows
  Pen Drawing;                                 // the attributes the terminal draws with
  CursorPlace Cursor;                          // where the terminal's cursor is
  std::array<char, MostPresentBytes> Storage;  // the bytes of one present
  TerminalBytes Out{Storage.data(), Storage.size()};
};
