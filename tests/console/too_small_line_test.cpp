// The line every device shows while a display too small for the screen holds the game.
#include "too_small_line.h"

#include <gtest/gtest.h>

namespace {

TEST(TooSmallLine, SaysTheSizeNeededAndTheSizeThereIs) {
  struct Case {
    uint16_t Columns, Rows;
    std::string_view Line;
  };
  const Case cases[] = {
      {60, 20, " trivel: make the window at least 80x25 (it is 60x20) "},
      {80, 24, " trivel: make the window at least 80x25 (it is 80x24) "},
      {0, 0, " trivel: make the window at least 80x25 (it is 0x0) "},
      {65535, 65535, " trivel: make the window at least 80x25 (it is 65535x65535) "},
  };
  for (const Case& c : cases) EXPECT_EQ(TooSmallMessage(c.Columns, c.Rows).View(), c.Line);
}

}  // namespace
