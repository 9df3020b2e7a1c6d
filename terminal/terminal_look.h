// How a cell of the PC text screen looks on a terminal: colours in the terminal's
// numbering, bold and reverse video, and the character, for the three kinds of
// terminal we meet (16 colours or more, 8 colours, none) with or without UTF-8.
// Pure: no curses here, so the choices can be tested as tables.
#pragma once

#include <cstdint>

#include "text_screen.h"

enum class Palette : uint8_t { Sixteen, Eight, None };

// A character the terminal draws from its line-drawing set when it lacks UTF-8.
enum class LineGlyph : uint8_t {
  None,
  Vertical,
  Horizontal,
  UpperLeft,
  UpperRight,
  LowerLeft,
  LowerRight,
  TeeLeft,
  TeeRight,
  TeeUp,
  TeeDown,
  Cross,
  Shade
};

struct CellLook {
  uint8_t Fore = 7, Back = 0;  // terminal colour numbers (curses order)
  bool Bold = false;           // brightness from bold, or a bright monochrome cell
  bool Reverse = false;        // monochrome: light background
  char32_t Glyph = U' ';       // what a UTF-8 terminal shows
  char Ascii = ' ';            // what another terminal shows, unless Line says otherwise
  LineGlyph Line = LineGlyph::None;

  bool operator==(const CellLook&) const = default;
};

// PC colour (0 black ... 7 light grey, 8 to 15 bright) to the terminal's number.
uint8_t TerminalColor(uint8_t pcColor, Palette palette);

// The colour pair for a look: numbered so that 256 (16 colours) or 64 (8 colours)
// pairs suffice and light grey on black is pair 0, the terminal's default.
int16_t PairOf(uint8_t fore, uint8_t back, Palette palette);

CellLook LookOf(Cell cell, Palette palette);
