// Turn the runs of changed cells into the rectangles the console is sent: a row's
// cells from its first changed one to its last, and rows in a row with the same span
// as one rectangle, so that a column falling one row is one write. Reads no console,
// so that it is tested anywhere.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "shown_cells.h"
#include "text_screen.h"

// Join `runs` (top to bottom, left to right, as ShownCells gives them) into
// rectangles of the screen, top to bottom; return how many.
size_t JoinRuns(std::span<const CellRun> runs, std::array<Region, ScreenRows>& rectangles);
