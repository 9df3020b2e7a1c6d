/*
 * Folds the runs in one pass: a row's runs become one span, which lengthens the last rectangle or
 * starts the next.
 */
#include "screen_rectangles.h"

size_t JoinRuns(std::span<const CellRun> runs, std::array<Region, ScreenRows>& rectangles) {
  size_t count = 0;
  for (size_t next = 0; next < runs.size();) {
    const CellRun& first = runs[next];
    Region row{first.Left, first.Row, first.Right, first.Row};
    // The last run's Right is kept, so a row's runs must come left to right: 2 to 4 and 9 to 10
    // give 2 to 10, gap included.
    for (++next; next < runs.size() && runs[next].Row == first.Row; ++next)
      row.Right = runs[next].Right;
    Region* above = count > 0 ? &rectangles[count - 1] : nullptr;
    if (above && above->Bottom + 1 == row.Top && above->Left == row.Left &&
        above->Right == row.Right)
      above->Bottom = row.Bottom;
    else
      rectangles[count++] = row;
  }
  return count;
}
