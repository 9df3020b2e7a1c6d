// What of the text screen a console must be sent: for each row, the run of cells
// from the first to the last one that differ from what the console shows, and rows
// in a row with the same run as one rectangle, so that a column falling one row is
// one write. Keeps its own copy of the shown cells; reads no console, so that it is
// tested anywhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "text_screen.h"

// Cells First to Last of rows Top to Bottom (from 0) are to be written.
struct ScreenChange {
  uint8_t Top = 0, Bottom = 0;
  uint8_t First = 0, Last = 0;
  bool operator==(const ScreenChange&) const = default;
};

class ShownCells {
 public:
  // Nothing is known to be shown: the next Changes gives the whole area.
  void Forget() { Known = false; }

  // The changes of `cells` within the top `rows` rows and left `columns` columns (a
  // console too small for the whole screen), top to bottom; the cells given are taken
  // as shown from now on. An area other than the last one's is given whole. Rows not
  // in `writtenRows` (a bit a row, as the text screen records them) are taken to be
  // as they were. Returns how many changes there are.
  size_t Changes(const std::array<Cell, ScreenCells>& cells, int rows, int columns,
                 std::array<ScreenChange, ScreenRows>& changes, uint32_t writtenRows = EveryRow);

 private:
  std::array<Cell, ScreenCells> Shown{};  // what the console shows, where Known
  bool Known = false;                     // false until the first Changes after a Forget
  int Rows = 0, Columns = 0;              // the area of the last Changes
};
