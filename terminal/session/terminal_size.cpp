/*
 * Settles columns and rows independently, so the two may come from different sources; both share
 * one `FromEntry`, which either side can set and neither clears.
 */
#include "terminal_size.h"

#include <charconv>
#include <cstring>

namespace {

// One side: the report, else the setting, else the entry's. True in `fromEntry`
// when the entry decides.
uint16_t Side(uint16_t reported, uint16_t setting, int entry, bool& fromEntry) {
  if (reported > 0) return reported;
  if (setting > 0) return setting;
  if (entry <= 0) return 0;
  fromEntry = true;
  // 70000 becomes 65535; the cast alone would wrap it to 4464.
  return static_cast<uint16_t>(entry > 0xFFFF ? 0xFFFF : entry);
}

}  // namespace

uint16_t SizeSetting(const char* setting) {
  if (setting == nullptr) return 0;
  const char* end = setting + std::strlen(setting);
  uint16_t value = 0;
  const auto [stop, error] = std::from_chars(setting, end, value);
  // The whole text must be consumed: "80x" stops at the x and gives 0, as does "70000", out of
  // range.
  return error == std::errc{} && stop == end ? value : 0;
}

TerminalSize ChooseSize(uint16_t reportedColumns, uint16_t reportedRows, uint16_t columns,
                        uint16_t rows, int entryColumns, int entryRows) {
  TerminalSize size;
  size.Columns = Side(reportedColumns, columns, entryColumns, size.FromEntry);
  size.Rows = Side(reportedRows, rows, entryRows, size.FromEntry);
  return size;
}
