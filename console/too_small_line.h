// The line a display too small for the 80x25 screen shows on its last row while it
// holds the game: one wording for every device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct TooSmallLine {
  static constexpr size_t Room = 64;  // the longest line, for the largest size, fits
  char Text[Room];
  size_t Length = 0;  // characters of Text in use
  std::string_view View() const { return {Text, Length}; }
};

// The line for a display of `columns` by `rows` cells, with a space at either end so
// that its colours stand apart from the row's edge.
TooSmallLine TooSmallMessage(uint16_t columns, uint16_t rows);
