// The terminal's size, side by side: what the terminal reports, else what LINES and
// COLUMNS say, else its terminfo entry's (a serial line reports none), as ncurses
// takes it with use_tioctl. Worked out anew at start and on every size change.
#pragma once

#include <cstdint>

struct TerminalSize {
  uint16_t Columns = 0, Rows = 0;  // 0 where nothing says
  bool FromEntry = false;          // a side is the entry's, which no resize changes
};

// `reportedColumns` and `reportedRows` are the terminal's report, 0 where it gives
// none; `columns` and `lines` the environment's COLUMNS and LINES, null when unset
// (a value that is not a whole number from 1 to 65535 counts as unset).
TerminalSize ChooseSize(uint16_t reportedColumns, uint16_t reportedRows, const char* columns,
                        const char* lines, int entryColumns, int entryRows);
