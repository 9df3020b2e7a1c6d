// Work out the terminal's size side by side: take what the terminal reports, else what
// LINES and COLUMNS say, else its terminfo entry's (a serial line reports none), as
// ncurses does with use_tioctl; anew at start and on every size change.
#pragma once

#include <cstdint>

struct TerminalSize {
  uint16_t Columns = 0, Rows = 0;  // 0 where nothing says
  bool FromEntry = false;          // a side is the entry's, which no resize changes
};

// Read a LINES or COLUMNS value as a size: 0 (unset) unless a whole number from 1 to
// 65535.
uint16_t SizeSetting(const char* setting);

// `reportedColumns` and `reportedRows` are the terminal's report, `columns` and
// `rows` the settings of COLUMNS and LINES: 0 where they say nothing.
TerminalSize ChooseSize(uint16_t reportedColumns, uint16_t reportedRows, uint16_t columns,
                        uint16_t rows, int entryColumns, int entryRows);
