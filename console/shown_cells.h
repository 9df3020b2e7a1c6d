// What a display shows of the text screen, and which cells differ from it: the one
// comparison every device makes before it sends a frame. The device turns the runs of
// changed cells into its own output (terminal bytes, the page's cell list, console
// writes).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "text_screen.h"

// Cells Left to Right (included) of one row differ from what the display shows;
// positions count from 1, like the screen's.
struct CellRun {
  uint8_t Row = 1, Left = 1, Right = 1;
  Cell Was;  // what the display showed in the Right cell (blank where unknown): a bold
             // glyph there may have spilt into the cell to its right
  bool operator==(const CellRun&) const = default;
};

class ShownCells {
 public:
  // Forget what the display shows: the next Take gives the whole area.
  void Forget() {
    Known = false;
    EveryRowNext = true;
  }
  // Record that the display was cleared to `blank` everywhere; the next Take compares
  // every row, not only the written ones.
  void Cleared(Cell blank) {
    Shown.fill(blank);
    Known = true;
    EveryRowNext = true;
    Rows = Columns = AnyArea;
  }

  // Find the runs of `screen`'s cells within its top `rows` rows and left `columns`
  // columns (a display too small for the whole screen) that differ from what is
  // shown, top to bottom and left to right, and take those cells as shown from now on.
  // Compare only the rows the screen wrote since the last present; give an area other
  // than the last one's whole. The runs are valid until the next call.
  std::span<const CellRun> Take(const TextScreen& screen, int rows = ScreenRows,
                                int columns = ScreenColumns);

 private:
  // A row alternating changed and unchanged cells has the most runs.
  static constexpr int MostRunsARow = (ScreenColumns + 1) / 2;
  static constexpr int MostRuns = ScreenRows * MostRunsARow;

  // The runs of the last Take, at the end of Runs and made only as a Take writes
  // them: a Take of a few runs touches the last page alone, which the cells after it
  // share, and the pages before it are never touched.
  union RunRoom {
    RunRoom() {}
    CellRun Runs[MostRuns];
  } Room;
  std::array<Cell, ScreenCells> Shown{};  // what the display shows, where Known
  bool Known = false;                     // false until the first Take after a Forget
  bool EveryRowNext = true;               // the next Take compares unwritten rows too
  static constexpr int AnyArea = -1;      // every cell is known, whatever the area
  int Rows = AnyArea, Columns = AnyArea;  // the area of the last Take
};
