// Which rectangles a frame writes to the console: each row from its first changed cell
// to its last, rows in a row with the same span as one rectangle.
#include "screen_rectangles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Cells left to right of a row changed.
CellRun Changed(uint8_t row, uint8_t left, uint8_t right) { return {row, left, right, Cell{}}; }

std::vector<Region> Joined(const std::vector<CellRun>& runs) {
  std::array<Region, ScreenRows> rectangles;
  const size_t count = JoinRuns(runs, rectangles);
  return {rectangles.begin(), rectangles.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST(ScreenRectanglesTest, RowsJoinTheirRunsAndRowsInARowWithTheSameSpanAreOneRectangle) {
  struct Case {
    const char* Name;
    std::vector<CellRun> Runs;
    std::vector<Region> Rectangles;
  };
  const Case cases[] = {
      {"nothing changed", {}, {}},
      {"the whole screen",
       {Changed(1, 1, 80), Changed(2, 1, 80), Changed(25, 1, 80)},
       {{1, 1, 80, 2}, {1, 25, 80, 25}}},
      {"a row's runs, first to last", {Changed(11, 3, 3), Changed(11, 71, 72)}, {{3, 11, 72, 11}}},
      {"a column falling one row",
       {Changed(7, 19, 20), Changed(8, 19, 20), Changed(9, 19, 20), Changed(10, 19, 20)},
       {{19, 7, 20, 10}}},
      {"a gap, another span, and the first span again",
       {Changed(3, 18, 19), Changed(4, 18, 19), Changed(6, 18, 19), Changed(7, 18, 18),
        Changed(8, 18, 19)},
       {{18, 3, 19, 4}, {18, 6, 19, 6}, {18, 7, 18, 7}, {18, 8, 19, 8}}},
      {"rows whose runs join to the same span",
       {Changed(5, 2, 2), Changed(5, 9, 9), Changed(6, 2, 9)},
       {{2, 5, 9, 6}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Joined(c.Runs), c.Rectangles) << c.Name;
}

}  // namespace
