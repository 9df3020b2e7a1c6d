/*
 * Compares cells with a remembered copy, updates that copy on the way and returns the differences
 * as rectangles, which the caller must draw because the copy already counts them as shown.
 */
#include "screen_changes.h"

size_t ShownCells::Changes(const std::array<Cell, ScreenCells>& cells, int rows, int columns,
                           std::array<ScreenChange, ScreenRows>& changes, uint32_t writtenRows) {
  if (rows != Rows || columns != Columns) Known = false;  // cells outside were never sent
  Rows = rows;
  Columns = columns;
  size_t count = 0;
  for (int row = 0; row < rows && row < ScreenRows; ++row) {
    // A row whose bit is clear is skipped uncompared, so a change there stays unreported until its
    // bit is set.
    if (Known && (writtenRows >> row & 1) == 0) continue;
    const size_t start = static_cast<size_t>(row * ScreenColumns);
    int first = -1, last = -1;
    for (int column = 0; column < columns && column < ScreenColumns; ++column) {
      const size_t at = start + static_cast<size_t>(column);
      if (Known && cells[at] == Shown[at]) continue;
      if (first < 0) first = column;
      // Changes at columns 3 and 10 alone give one span, 3 to 10, with the unchanged cells
      // between.
      last = column;
      Shown[at] = cells[at];
    }
    if (first < 0) continue;
    const ScreenChange change{static_cast<uint8_t>(row), static_cast<uint8_t>(row),
                              static_cast<uint8_t>(first), static_cast<uint8_t>(last)};
    ScreenChange* above = count > 0 ? &changes[count - 1] : nullptr;
    // Spans 10 to 20 on rows 4 and 5 become one rectangle.
    if (above && above->Bottom + 1 == row && above->First == first && above->Last == last)
      above->Bottom = change.Bottom;
    else
      changes[count++] = change;
  }
  Known = true;
  return count;
}
