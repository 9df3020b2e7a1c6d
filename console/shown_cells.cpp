#include "shown_cells.h"

#include <algorithm>
#include <cstring>

namespace {

static_assert(sizeof(Cell) == 2, "a cell is its two bytes");

// Return the first cell from `from` on, before `to`, where two rows differ; `to` if
// none. Compare four cells at a time: a changed row mostly differs in a few cells.
size_t FirstDifference(const Cell* a, const Cell* b, size_t from, size_t to) {
  for (uint64_t left, right; from + 4 <= to; from += 4) {
    std::memcpy(&left, a + from, sizeof left);
    std::memcpy(&right, b + from, sizeof right);
    if (left != right) break;
  }
  while (from < to && a[from] == b[from]) ++from;
  return from;
}

// Return the first cell from `from` on, before `to`, where two rows agree; `to` if none.
size_t FirstSame(const Cell* a, const Cell* b, size_t from, size_t to) {
  while (from < to && a[from] != b[from]) ++from;
  return from;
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
  // bottom at the end of Runs.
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
    std::array<CellRun, MostRunsARow> line;
    size_t count = 0;
    for (size_t left = FirstDifference(drawn, shown, 0, width); left < width;
         left = FirstDifference(drawn, shown, left, width)) {
      const size_t end = FirstSame(drawn, shown, left, width);
      line[count++] = CellRun{at, Position(left), Position(end - 1), shown[end - 1]};
      std::memcpy(shown + left, drawn + left, (end - left) * sizeof(Cell));
      left = end;
    }
    first -= count;
    std::copy_n(line.begin(), count, runs + first);
  }
  Known = true;
  EveryRowNext = false;
  return {runs + first, MostRuns - first};
}
