// How a cell of the PC text screen looks on a terminal: colours in the terminal's
// numbering, bold and reverse video, and the character, for the kinds of terminal
// we meet (colours as RGB values, 16 colours or more, 8 colours, none) with or
// without UTF-8. Pure: no terminfo here, so the choices can be tested as tables.
#pragma once

#include <cstdint>

#include "text_screen.h"

enum class Palette : uint8_t {
  Direct,   // a colour is its RGB value, 0xRRGGBB
  Sixteen,  // the eight colours and their bright halves
  Eight,    // the eight colours; bright foregrounds from bold
  None
};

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
  Shade,
  Block  // the full block
};

// A colour that is the terminal's own default, foreground or background (op).
constexpr uint32_t OwnColour = 0xFFFFFFFF;
// The attribute the game finds on the screen at start; on a terminal that is the
// terminal's own pair of colours, whatever they are.
constexpr uint8_t StartAttribute = 0x07;

// What the terminal can show, as far as the look of a cell depends on it.
struct LookRules {
  Palette Colours = Palette::None;
  bool BlockGlyph = false;   // the full block, in UTF-8 or from the line-drawing set
  bool OwnColours = false;   // its own default colours can be asked for (op)
  bool ReverseBold = false;  // it has both reverse video and bold
};

struct CellLook {
  uint32_t Fore = 7, Back = 0;  // terminal colour numbers (ANSI order), RGB values, or OwnColour
  bool Bold = false;            // brightness from bold, or a bright monochrome cell
  bool Reverse = false;         // a light background: monochrome, or a bright gem with 8 colours
  char32_t Glyph = U' ';        // what a UTF-8 terminal shows
  char Ascii = ' ';             // what another terminal shows, unless Line says otherwise
  LineGlyph Line = LineGlyph::None;

  bool operator==(const CellLook&) const = default;
};

// Give a PC colour (0 black ... 7 light grey, 8 to 15 bright) the terminal's number:
// ANSI order, or the PC's own colours as RGB on a direct-colour terminal.
uint32_t TerminalColour(uint8_t pcColour, Palette palette);

// Give an ANSI colour number in the PC's blue-green-red order, as the older setf and
// setb capabilities number colours. The two orders swap red and blue.
uint32_t InPcOrder(uint32_t terminalColour);

// Give cells in the start attribute the terminal's own colours where it has them
// (they stand for the screen as it was), every other attribute its VGA colours.
// With 8 colours a bright gem is a bold block, or without the block glyph a bold
// space in reverse video, which shows the bright foreground as its background.
CellLook LookOf(Cell cell, const LookRules& rules);
// Tell whether any look by these rules is bold: only with 8 colours or none.
inline bool LooksMayBeBold(const LookRules& rules) {
  return rules.Colours == Palette::Eight || rules.Colours == Palette::None;
}

// Give the VT100 line-drawing letter of a line character, as the acsc capability
// lists them ('q' across, 'x' down, 'l' upper left ...); '\0' for none.
char VtLineLetter(LineGlyph line);

// Give what a terminal without the line character shows instead: '|', '-', '+' or '#'.
char AsciiLine(LineGlyph line);
