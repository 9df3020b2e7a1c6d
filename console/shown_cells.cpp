#include "shown_cells.h"

#include <algorithm>
#include <cstring>

namespace {

static_assert(sizeof(Cell) == 2, "a cell is its two bytes");

// Return the end of the last cell before `to` where two rows differ (its index plus
// one); 0 if none. Compare four cells at a time: a changed row mostly differs in a few.
size_t LastDifferenceEnd(const Cell* a, const Cell* b, size_t to) {
  for (uint64_t left, right; to >= 4; to -= 4) {
    std::memcpy(&left, a + to - 4, sizeof left);
    std::memcpy(&right, b + to - 4, sizeof right);
    if (left != right) break;
  }
  while (to > 0 && a[to - 1] == b[to - 1]) --to;
  return to;
}

// Return the first of the cells before `end` where two rows differ without a break.
size_t DifferenceStart(const Cell* a, const Cell* b, size_t end) {
  while (end > 0 && a[end - 1] != b[end - 1]) --end;
  return end;
}

uint8_t Position(size_t index) { return static_cast<uint8_t>(index + 1); }

}  // namespace

std::span<const CellRun> ShownCells::Take(const TextScreen& screen, int rows, int columns) {
  rows = std::clamp(rows, 0, ScreenRows);
  columns = std::clamp(columns, 0, ScreenColumns);
  // Cells outside the last area were never sent.
  if (Rows != AnyArea && (rows != Rows || columns != Columns)) Forget();
  Rows = rows;
  Columns = columns;
  const size_t width = static_cast<size_t>(columns);
  // Bottom row first, each row's runs put before the rows' below: they end up top to
  // bottom at the end of Runs, and only the runs made are written.
  CellRun* const runs = Room.Runs;
  size_t first = MostRuns;
  for (int row = rows; row >= 1 && width > 0; --row) {
    if (!EveryRowNext && !screen.RowWritten(row)) continue;  // as the display shows it
    const size_t start = static_cast<size_t>((row - 1) * ScreenColumns);
    const Cell* drawn = &screen.Cells[start];
    Cell* shown = &Shown[start];
    const auto at = static_cast<uint8_t>(row);
    if (!Known) {
      runs[--first] = CellRun{at, 1, Position(width - 1), Cell{}};
      std::memcpy(shown, drawn, width * sizeof(Cell));
      continue;
    }
    if (std::memcmp(drawn, shown, width * sizeof(Cell)) == 0) continue;
    // Right to left, each run put before the last: the row's runs end up left to right.
    for (size_t end = LastDifferenceEnd(drawn, shown, width); end > 0;) {
      const size_t left = DifferenceStart(drawn, shown, end);
      runs[--first] = CellRun{at, Position(left), Position(end - 1), shown[end - 1]};
      std::memcpy(shown + left, drawn + left, (end - left) * sizeof(Cell));
      end = LastDifferenceEnd(drawn, shown, left);
    }
  }
  Known = true;
  EveryRowNext = false;
  return {runs + first, MostRuns - first};
}
