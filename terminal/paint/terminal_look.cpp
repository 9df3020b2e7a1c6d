#include "terminal_look.h"

#include "cp437.h"
#include "vga_palette.h"

namespace {

constexpr uint8_t FullBlock = 0xDB;

// The PC orders colours blue-green-red by bit; ANSI orders them red-green-blue.
constexpr uint8_t AnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

LineGlyph LineOf(uint8_t glyph) {
  switch (glyph) {
    case 0xB3:
    case 0xBA: return LineGlyph::Vertical;
    case 0xC4:
    case 0xCD: return LineGlyph::Horizontal;
    case 0xDA:
    case 0xC9:
    case 0xD5:
    case 0xD6: return LineGlyph::UpperLeft;
    case 0xBF:
    case 0xBB:
    case 0xB8:
    case 0xB7: return LineGlyph::UpperRight;
    case 0xC0:
    case 0xC8:
    case 0xD4:
    case 0xD3: return LineGlyph::LowerLeft;
    case 0xD9:
    case 0xBC:
    case 0xBE:
    case 0xBD: return LineGlyph::LowerRight;
    case 0xC3:
    case 0xCC:
    case 0xC6:
    case 0xC7: return LineGlyph::TeeLeft;
    case 0xB4:
    case 0xB9:
    case 0xB5:
    case 0xB6: return LineGlyph::TeeRight;
    case 0xC1:
    case 0xCA:
    case 0xCF:
    case 0xD0: return LineGlyph::TeeUp;
    case 0xC2:
    case 0xCB:
    case 0xD1:
    case 0xD2: return LineGlyph::TeeDown;
    case 0xC5:
    case 0xCE:
    case 0xD7:
    case 0xD8: return LineGlyph::Cross;
    case 0xB0:
    case 0xB1:
    case 0xB2: return LineGlyph::Shade;
    default: return LineGlyph::None;
  }
}

void SetGlyph(CellLook& look, uint8_t glyph) {
  look.Glyph = Cp437ToUnicode(glyph);
  look.Line = LineOf(glyph);
  look.Ascii = glyph >= 0x20 && glyph < 0x7F ? static_cast<char>(glyph) : '?';
}

void SetBlock(CellLook& look) {
  look.Glyph = U'\u2588';
  look.Line = LineGlyph::Block;
  look.Ascii = '#';
}

// Draws without colours: light grey backgrounds in reverse video, bright foregrounds
// bold, black on black blank. The window kit has already mapped what it writes.
CellLook MonochromeLook(Cell cell, bool blockGlyph) {
  CellLook look;
  const uint8_t fore = cell.Attr & 0x0F, back = static_cast<uint8_t>(cell.Attr >> 4);
  look.Bold = (fore & 8) != 0;
  if (cell.Glyph == FullBlock) {
    // Bold shows only on a glyph: a bright gem is a bold block. Without the block,
    // a solid reversed cell stands for the bright level and a shade for the other.
    if (fore == 0) {
      look.Bold = false;
    } else if (blockGlyph) {
      SetBlock(look);
    } else if (look.Bold) {
      look.Bold = false;
      look.Reverse = true;
    } else {
      look.Glyph = U'\u2592';
      look.Line = LineGlyph::Shade;
      look.Ascii = '#';
    }
    return look;
  }
  look.Reverse = (back & 7) == 7;
  if (fore != back) SetGlyph(look, cell.Glyph);
  return look;
}

}  // namespace

uint32_t TerminalColour(uint8_t pcColour, Palette palette) {
  if (palette == Palette::Direct) return VgaRgb[pcColour & 15];
  const uint32_t base = AnsiOrder[pcColour & 7];
  return palette == Palette::Sixteen && (pcColour & 8) ? base + 8 : base;
}

uint32_t InPcOrder(uint32_t terminalColour) {
  return (terminalColour & ~7u) | AnsiOrder[terminalColour & 7];  // the swap is its own inverse
}

CellLook LookOf(Cell cell, const LookRules& rules) {
  const Palette palette = rules.Colours;
  if (palette == Palette::None) return MonochromeLook(cell, rules.BlockGlyph);
  CellLook look;
  const uint8_t fore = cell.Attr & 0x0F, back = static_cast<uint8_t>(cell.Attr >> 4);
  if (rules.OwnColours && cell.Attr == StartAttribute && cell.Glyph != FullBlock) {
    look.Fore = look.Back = OwnColour;
    SetGlyph(look, cell.Glyph);
    return look;
  }
  look.Fore = TerminalColour(fore, palette);
  look.Back = TerminalColour(back, palette);
  if (palette == Palette::Eight) look.Bold = (fore & 8) != 0;
  if (cell.Glyph == FullBlock) {
    // Show a bold foreground with the block glyph: with 8 colours only it is bright.
    if (palette == Palette::Eight && rules.BlockGlyph && fore != back) {
      SetBlock(look);
      return look;
    }
    // Without the glyph, reverse the cell: its bold foreground shows as the background.
    if (look.Bold && rules.ReverseBold && fore != back) {
      look.Reverse = true;
      return look;
    }
    // Elsewhere draw a space on the block's colour, solid in every font.
    look.Back = look.Fore;
    look.Bold = false;
    return look;
  }
  SetGlyph(look, cell.Glyph);
  return look;
}

char VtLineLetter(LineGlyph line) {
  switch (line) {
    case LineGlyph::Vertical: return 'x';
    case LineGlyph::Horizontal: return 'q';
    case LineGlyph::UpperLeft: return 'l';
    case LineGlyph::UpperRight: return 'k';
    case LineGlyph::LowerLeft: return 'm';
    case LineGlyph::LowerRight: return 'j';
    case LineGlyph::TeeLeft: return 't';
    case LineGlyph::TeeRight: return 'u';
    case LineGlyph::TeeUp: return 'v';
    case LineGlyph::TeeDown: return 'w';
    case LineGlyph::Cross: return 'n';
    case LineGlyph::Shade: return 'a';
    case LineGlyph::Block: return '0';
    case LineGlyph::None: break;
  }
  return '\0';
}

char AsciiLine(LineGlyph line) {
  switch (line) {
    case LineGlyph::Vertical: return '|';
    case LineGlyph::Horizontal: return '-';
    case LineGlyph::Shade:
    case LineGlyph::Block: return '#';
    case LineGlyph::None: return ' ';
    default: return '+';
  }
}
