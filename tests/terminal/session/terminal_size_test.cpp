/*
 * Checks how a terminal's size is picked from three sources: what the terminal reports, the
 * COLUMNS and LINES texts, and the entry. One table drives one test, which turns the texts into
 * numbers through SizeSetting and hands everything to ChooseSize. Columns and rows are settled
 * separately, so the two may come from different sources.
 */
#include "terminal_size.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
  const char* Name;
  uint16_t ReportedColumns, ReportedRows;
  const char *Columns, *Lines;  // COLUMNS and LINES, null when unset
  int EntryColumns, EntryRows;
  uint16_t WantColumns, WantRows;
  // True when at least one side came from the entry: LINES of 30 beside a 132x24 entry gives
  // 132x30 and true. A 0x0 result is false.
  bool WantFromEntry;
};

const SizeCase SizeCases[] = {
    {"the report beats the environment", 100, 40, "80", "25", 80, 24, 100, 40, false},
    {"the environment where the report is 0x0", 0, 0, "80", "25", 80, 24, 80, 25, false},
    {"the entry where nothing else says", 0, 0, nullptr, nullptr, 80, 24, 80, 24, true},
    {"side by side: LINES alone", 0, 0, nullptr, "30", 132, 24, 132, 30, true},
    {"side by side: a report of rows alone", 0, 50, "90", nullptr, 80, 24, 90, 50, false},
    {"settings that are no size count as unset", 0, 0, "wide", "-5", 80, 24, 80, 24, true},
    {"a setting with trailing letters", 0, 0, "80x", "25 ", 80, 24, 80, 24, true},
    {"a setting beyond 65535", 0, 0, "70000", "0", 80, 24, 80, 24, true},
    {"nothing at all says", 0, 0, nullptr, nullptr, 0, 0, 0, 0, false},
    {"a huge entry is cut", 0, 0, nullptr, nullptr, 100000, 24, 65535, 24, true},
};

TEST(TerminalSizeTest, TheReportThenLinesAndColumnsThenTheEntry) {
  for (const SizeCase& c : SizeCases) {
    const TerminalSize size = ChooseSize(c.ReportedColumns, c.ReportedRows, SizeSetting(c.Columns),
                                         SizeSetting(c.Lines), c.EntryColumns, c.EntryRows);
    EXPECT_EQ(size.Columns, c.WantColumns) << c.Name;
    EXPECT_EQ(size.Rows, c.WantRows) << c.Name;
    EXPECT_EQ(size.FromEntry, c.WantFromEntry) << c.Name;
  }
}

}  // namespace
