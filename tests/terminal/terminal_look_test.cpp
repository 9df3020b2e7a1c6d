/*
 * Checks how a character and its PC attribute byte become the look of a cell on terminals with
 * sixteen, eight or no colours, and how two colours become a pair number. The looks come from a
 * table compared whole through LookOf. The pair numbers are tried over the full range of both
 * colours.
 */
#include "terminal_look.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalLookTest, CellsOnTerminalsWithAndWithoutColours) {
  struct Case {
    const char* Name;
    Cell Shown;
    Palette Kind;
    CellLook Look;
  };
  using P = Palette;
  using L = LineGlyph;
  // Attribute 0x1E is foreground 14 on background 1; swapping the red and blue bits makes that 11
  // on 4. With eight colours, 11 loses its 8 and gains bold: 3 on 4. The block 0xDB becomes a
  // space whose background is the block's foreground, so 0x09 gives 12 on 12.
  const Case cases[] = {
      // 16 colours: the PC's own colours, in curses numbering (red and blue swap places).
      {"interior", {' ', 0x70}, P::Sixteen, {0, 7, false, false, U' ', ' ', L::None}},
      {"frame corner",
       {0xD5, 0x1E},
       P::Sixteen,
       {11, 4, false, false, U'\u2552', '?', L::UpperLeft}},
      {"header", {'T', 0x1C}, P::Sixteen, {9, 4, false, false, U'T', 'T', L::None}},
      {"light blue gem", {0xDB, 0x09}, P::Sixteen, {12, 12, false, false, U' ', ' ', L::None}},
      {"yellow gem", {0xDB, 0x0E}, P::Sixteen, {11, 11, false, false, U' ', ' ', L::None}},
      {"empty cell", {0xDB, 0x00}, P::Sixteen, {0, 0, false, false, U' ', ' ', L::None}},
      // 8 colours: bright foregrounds through bold, no bright backgrounds.
      {"frame line, 8", {0xCD, 0x1E}, P::Eight, {3, 4, true, false, U'\u2550', '?', L::Horizontal}},
      {"light red, 8", {'R', 0x0C}, P::Eight, {1, 0, true, false, U'R', 'R', L::None}},
      {"light blue gem, 8", {0xDB, 0x09}, P::Eight, {4, 4, false, false, U' ', ' ', L::None}},
      // none: grey backgrounds reversed, bright bold, blocks a reversed space.
      {"interior, mono", {'x', 0x70}, P::None, {7, 0, false, true, U'x', 'x', L::None}},
      {"bright, mono", {0xB3, 0x0F}, P::None, {7, 0, true, false, U'\u2502', '?', L::Vertical}},
      {"gem, mono", {0xDB, 0x07}, P::None, {7, 0, false, true, U' ', ' ', L::None}},
      {"bright gem, mono", {0xDB, 0x0F}, P::None, {7, 0, true, true, U' ', ' ', L::None}},
      {"empty cell, mono", {0xDB, 0x00}, P::None, {7, 0, false, false, U' ', ' ', L::None}},
      {"black on black, mono", {'q', 0x00}, P::None, {7, 0, false, false, U' ', ' ', L::None}},
  };
  for (const Case& c : cases) EXPECT_EQ(LookOf(c.Shown, c.Kind), c.Look) << c.Name;
}

TEST(TerminalLookTest, ColourPairsFitTheTerminalAndLightGreyOnBlackIsTheDefault) {
  EXPECT_EQ(PairOf(7, 0, Palette::Sixteen), 0);
  EXPECT_EQ(PairOf(7, 0, Palette::Eight), 0);
  bool used[256] = {};
  for (uint8_t fore = 0; fore < 16; ++fore)
    for (uint8_t back = 0; back < 16; ++back) {
      const int16_t pair = PairOf(fore, back, Palette::Sixteen);
      // The number indexes the array below, so a value out of range has to end the test here and
      // not merely be noted.
      ASSERT_GE(pair, 0);
      ASSERT_LT(pair, 256);
      EXPECT_FALSE(used[pair]) << int{fore} << "," << int{back};
      used[pair] = true;
    }
  for (uint8_t fore = 0; fore < 8; ++fore)
    for (uint8_t back = 0; back < 8; ++back) EXPECT_LT(PairOf(fore, back, Palette::Eight), 64);
}

}  // namespace
