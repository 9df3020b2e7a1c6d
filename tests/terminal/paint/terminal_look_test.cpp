#include "terminal_look.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalLookTest, CellsOnTerminalsWithAndWithoutColours) {
  struct Case {
    const char* Name;
    Cell Shown;
    Palette Kind;
    bool FullBlock;  // the terminal can show the full-block character
    CellLook Look;
    bool OwnColours = false;   // the terminal can be asked for its own colours
    bool ReverseBold = false;  // it has reverse video and bold
  };
  using P = Palette;
  using L = LineGlyph;
  const Case cases[] = {
      // 16 colours: the PC's own colours, in ANSI numbering (red and blue swap places).
      {"interior", {' ', 0x70}, P::Sixteen, true, {0, 7, false, false, U' ', ' ', L::None}},
      {"frame corner",
       {0xD5, 0x1E},
       P::Sixteen,
       true,
       {11, 4, false, false, U'\u2552', '?', L::UpperLeft}},
      {"header", {'T', 0x1C}, P::Sixteen, true, {9, 4, false, false, U'T', 'T', L::None}},
      {"light blue gem",
       {0xDB, 0x09},
       P::Sixteen,
       true,
       {12, 12, false, false, U' ', ' ', L::None}},
      {"yellow gem", {0xDB, 0x0E}, P::Sixteen, true, {11, 11, false, false, U' ', ' ', L::None}},
      {"empty cell", {0xDB, 0x00}, P::Sixteen, true, {0, 0, false, false, U' ', ' ', L::None}},
      // Direct colour: the VGA colours as RGB values.
      {"frame corner, RGB",
       {0xD5, 0x1E},
       P::Direct,
       true,
       {0xFFFF55, 0x0000AA, false, false, U'\u2552', '?', L::UpperLeft}},
      {"brown on grey, RGB",
       {'b', 0x76},
       P::Direct,
       true,
       {0xAA5500, 0xAAAAAA, false, false, U'b', 'b', L::None}},
      {"light blue gem, RGB",
       {0xDB, 0x09},
       P::Direct,
       true,
       {0x5555FF, 0x5555FF, false, false, U' ', ' ', L::None}},
      {"empty cell, RGB", {0xDB, 0x00}, P::Direct, true, {0, 0, false, false, U' ', ' ', L::None}},
      // 8 colours: bright foregrounds through bold, no bright backgrounds; a gem is
      // the block glyph in its foreground where the terminal has that glyph.
      {"frame line, 8",
       {0xCD, 0x1E},
       P::Eight,
       true,
       {3, 4, true, false, U'\u2550', '?', L::Horizontal}},
      {"light red, 8", {'R', 0x0C}, P::Eight, true, {1, 0, true, false, U'R', 'R', L::None}},
      {"light blue gem, 8",
       {0xDB, 0x09},
       P::Eight,
       true,
       {4, 0, true, false, U'\u2588', '#', L::Block}},
      {"green gem, 8",
       {0xDB, 0x02},
       P::Eight,
       true,
       {2, 0, false, false, U'\u2588', '#', L::Block}},
      {"empty cell, 8", {0xDB, 0x00}, P::Eight, true, {0, 0, false, false, U' ', ' ', L::None}},
      // Without it, a bright gem is a bold space in reverse video, which shows its
      // bright foreground as the background; a dark one a space on its colour; and
      // where the terminal lacks reverse video or bold, a bright one is dark.
      {"light blue gem, 8, no block glyph",
       {0xDB, 0x09},
       P::Eight,
       false,
       {4, 0, true, true, U' ', ' ', L::None},
       false,
       true},
      {"blue gem, 8, no block glyph",
       {0xDB, 0x01},
       P::Eight,
       false,
       {4, 4, false, false, U' ', ' ', L::None},
       false,
       true},
      {"empty cell, 8, no block glyph",
       {0xDB, 0x00},
       P::Eight,
       false,
       {0, 0, false, false, U' ', ' ', L::None},
       false,
       true},
      {"light blue gem, 8, no block glyph, no reverse and bold",
       {0xDB, 0x09},
       P::Eight,
       false,
       {4, 4, false, false, U' ', ' ', L::None}},
      {"light blue gem, 16, reverse and bold",
       {0xDB, 0x09},
       P::Sixteen,
       false,
       {12, 12, false, false, U' ', ' ', L::None},
       false,
       true},
      // none: grey backgrounds reversed, bright bold; a gem a block, bold if bright,
      // or without the block a shade, and a solid reversed cell if bright.
      {"interior, mono", {'x', 0x70}, P::None, true, {7, 0, false, true, U'x', 'x', L::None}},
      {"bright, mono",
       {0xB3, 0x0F},
       P::None,
       true,
       {7, 0, true, false, U'\u2502', '?', L::Vertical}},
      {"gem, mono", {0xDB, 0x07}, P::None, true, {7, 0, false, false, U'\u2588', '#', L::Block}},
      {"bright gem, mono",
       {0xDB, 0x0F},
       P::None,
       true,
       {7, 0, true, false, U'\u2588', '#', L::Block}},
      {"gem, mono, no block glyph",
       {0xDB, 0x07},
       P::None,
       false,
       {7, 0, false, false, U'\u2592', '#', L::Shade}},
      {"bright gem, mono, no block glyph",
       {0xDB, 0x0F},
       P::None,
       false,
       {7, 0, false, true, U' ', ' ', L::None}},
      {"empty cell, mono", {0xDB, 0x00}, P::None, true, {7, 0, false, false, U' ', ' ', L::None}},
      {"black on black, mono",
       {'q', 0x00},
       P::None,
       true,
       {7, 0, false, false, U' ', ' ', L::None}},
      // The start attribute in the terminal's own colours where it has them; every
      // other attribute, and a block (a gem's colour), in the VGA colours.
      {"outside, own colours",
       {' ', 0x07},
       P::Sixteen,
       true,
       {OwnColour, OwnColour, false, false, U' ', ' ', L::None},
       true},
      {"score digit, own colours, 8",
       {'7', 0x07},
       P::Eight,
       true,
       {OwnColour, OwnColour, false, false, U'7', '7', L::None},
       true},
      {"outside, RGB, own colours",
       {' ', 0x07},
       P::Direct,
       true,
       {OwnColour, OwnColour, false, false, U' ', ' ', L::None},
       true},
      {"outside, no op", {' ', 0x07}, P::Sixteen, true, {7, 0, false, false, U' ', ' ', L::None}},
      {"grey on black block, own colours",
       {0xDB, 0x07},
       P::Sixteen,
       true,
       {7, 7, false, false, U' ', ' ', L::None},
       true},
      {"bright white, own colours",
       {'x', 0x0F},
       P::Sixteen,
       true,
       {15, 0, false, false, U'x', 'x', L::None},
       true},
      {"mono, own colours",
       {'x', 0x07},
       P::None,
       true,
       {7, 0, false, false, U'x', 'x', L::None},
       true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LookOf(c.Shown, {c.Kind, c.FullBlock, c.OwnColours, c.ReverseBold}), c.Look)
        << c.Name;
}

TEST(TerminalLookTest, OlderColourCapabilitiesNumberColoursInThePcOrder) {
  // ANSI red 1 is the PC's 4, cyan 6 the PC's 3; green, grey and the bright bit stay.
  const uint32_t ansi[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 14};
  const uint32_t pc[] = {0, 4, 2, 6, 1, 5, 3, 7, 12, 11};
  for (size_t i = 0; i < std::size(ansi); ++i) EXPECT_EQ(InPcOrder(ansi[i]), pc[i]) << ansi[i];
}

}  // namespace
