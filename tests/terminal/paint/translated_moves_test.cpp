// The moves a terminal that translates its output would not pass on as they are.
#include "translated_moves.h"

#include <gtest/gtest.h>

#include "terminal_fixtures.h"

namespace {

TEST(TranslatedMovesTest, MovesATerminalWouldTranslateAreDropped) {
  const Capabilities caps = TmuxTerminal();  // a line feed down, a carriage return
  struct Case {
    tcflag_t Output;
    bool Cud1Kept, CrKept;
  };
  const Case cases[] = {
      {0, true, true},                // no output processing: all as sent
      {ONLCR, true, true},            // ... switched off altogether
      {OPOST, true, true},            // processing, but no mapping
      {OPOST | ONLCR, false, true},   // a line feed goes out as CR LF
      {OPOST | ONLRET, false, true},  // a line feed also returns
      {OPOST | OCRNL, true, false},   // a carriage return goes out as a line feed
      {OPOST | ONLCR | OCRNL, false, false},
  };
  for (const Case& c : cases) {
    termios output{};
    output.c_oflag = c.Output;
    const Capabilities kept = WithoutTranslatedMoves(caps, output);
    EXPECT_EQ(kept.Cud1 != nullptr, c.Cud1Kept) << c.Output;
    EXPECT_EQ(kept.Cr != nullptr, c.CrKept) << c.Output;
    EXPECT_STREQ(kept.Cud, caps.Cud);
    EXPECT_STREQ(kept.Cub1, caps.Cub1);
    EXPECT_STREQ(kept.Address, caps.Address);
  }
}

}  // namespace
