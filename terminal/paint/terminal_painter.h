// Paint the 80x25 text screen on a real terminal with the sequences of its terminfo
// entry. Keep what the terminal shows and the attributes it draws with, so that a
// frame sends only the cells that changed, with only the attribute changes and cursor
// moves they need, in storage of its own (nothing is allocated while playing). Never
// switch to the alternate screen, never touch the terminal's palette.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "attribute_changes.h"
#include "cursor_moves.h"
#include "line_set.h"
#include "shown_cells.h"
#include "terminal_bytes.h"
#include "terminal_look.h"
#include "terminfo_capabilities.h"
#include "text_screen.h"

// Tell whether the painter can draw on the terminal `caps` describes: its address
// reaches every cell of the screen in at most MaxCapabilityBytes.
bool Paintable(const Capabilities& caps);

class TerminalPainter {
 public:
  TerminalPainter() = default;
  // Its parts and its bytes point into it.
  TerminalPainter(const TerminalPainter&) = delete;
  TerminalPainter& operator=(const TerminalPainter&) = delete;

  // Open on the terminal `caps` describes, in its final form (loaded, without the
  // moves its output would translate, with only the settings it can leave): choose
  // colours, characters and cursor moves once. `utf8`: the locale can show the line
  // and block characters. The next frame paints everything; until then none is made.
  void Open(const Capabilities& caps, bool utf8);
  Palette Colours() const { return Kind; }

  // Take the terminal's size; the next frame clears it and paints everything.
  void SetSize(uint16_t columns, uint16_t rows);
  bool BigEnough() const { return Columns >= ScreenColumns && Rows >= ScreenRows; }
  // Clear the screen and paint everything in the next frame (after a stop).
  void PaintAllNext();

  // Compose the bytes that take the terminal from what it shows to `screen`, the
  // cursor placed, and send nothing; empty when nothing changed. Valid until the next
  // call.
  std::string_view ComposeFrame(const TextScreen& screen);
  // Ring the bell with the next frame, so that it sounds with the picture. Where the
  // terminal lets its bell be the PC's tone, every whole paint sets that tone first.
  void RingBell() { Bell = true; }

  // Compose the request to grow, when the terminal is smaller than the screen and its
  // cursor address is a CSI sequence: the window operation CSI 8 ; rows ; columns t,
  // which no side makes smaller and which terminals that do not take it ignore; empty
  // otherwise. Valid until the next call or frame.
  std::string_view AskToGrow();

  // Append the bytes that leave the terminal with the cursor at a screen position:
  // attributes, colours and line set off, the bell's own tone. Leave what the
  // terminal shows as it is, and what the painter knows of it.
  void AppendLeavingBytes(TerminalBytes& out, uint8_t cursorColumn, uint8_t cursorRow) const;

 private:
  void Begin();
  void PaintRuns(const TextScreen& screen, std::span<const CellRun> runs, uint16_t columns);
  void PaintCell(uint16_t column, uint16_t row, Cell cell);
  size_t RewriteCost(const TextScreen& screen, uint16_t row, uint16_t from, uint16_t to);
  void DrawGlyph(const CellLook& look);
  void SetLineSet(bool on);
  void FollowLineSet();  // take in what was added to Bytes since the last look
  void ClearBytes();
  void MoveTo(uint16_t column, uint16_t row);
  void PaintTooSmall();
  CellLook LookAt(Cell cell) const;
  char LineChar(LineGlyph line) const;

  // The most one frame sends: every cell with a cursor move, each attribute set
  // (reset, reverse, bold, own colours, foreground, background), the line set
  // switched, and its glyph; around them, the bell's tone, the clear and its
  // attributes, and on a terminal too small the line that says so with its move and
  // attributes, then the cursor's move and the bell. A capability sends at most
  // MaxCapabilityBytes, a cursor move too.
  static constexpr size_t CapabilitiesPerCell = 1 + 6 + 1;
  static constexpr size_t GlyphBytes = 4;  // UTF-8
  static constexpr size_t CapabilitiesAround = (1 + 1 + 1 + 6 + 1) + (2 + 6 + 1) + 2 + 1;
  static constexpr size_t TooSmallBytes = 96;  // the line of a terminal too small
  static constexpr size_t MostFrameBytes =
      ScreenCells * (CapabilitiesPerCell * MaxCapabilityBytes + GlyphBytes) +
      CapabilitiesAround * MaxCapabilityBytes + TooSmallBytes;
  // The pages a frame does not reach are never touched: a whole paint takes a few KiB.
  static_assert(MostFrameBytes < 1024 * 1024, "a frame's storage stays in proportion");

  Capabilities Caps;
  AttributeChanges Attributes{Caps};
  LineSet Lines;        // the line-drawing set, in force or not
  size_t Followed = 0;  // the bytes of Bytes that Lines has taken in
  bool IsOpen = false;
  bool Utf8 = false;
  bool Bell = false;     // a bell waits for the next frame
  bool PaintAll = true;  // the next frame clears and paints everything
  Palette Kind = Palette::None;
  LookRules Rules;
  uint16_t Columns = 0, Rows = 0;  // the terminal's size, 0 when unknown
  Pen Drawing;                     // the attributes the terminal draws with
  CursorPlace Cursor;              // where the terminal's cursor is
  TerminalBytes Bytes{Storage, sizeof Storage};
  // Last, in this order, those of which only a part is ever touched: the first few
  // hundred bytes of the moves' pool, the last few runs of what is shown, the first
  // few KiB of a frame's storage. The pages between and after them stay untouched.
  CursorMoves Moves;             // chosen when the painter opens
  ShownCells Shown;              // what the terminal shows
  char Storage[MostFrameBytes];  // the bytes of one frame
};
