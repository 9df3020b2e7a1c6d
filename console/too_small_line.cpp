/*
 * Builds the message in place in a fixed buffer, each append returning where the next one starts.
 */
#include "too_small_line.h"

#include <algorithm>
#include <charconv>

#include "text_screen.h"

namespace {

// Appends `text`, then returns where the line goes on.
char* Append(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

char* AppendSize(char* at, char* end, int columns, int rows) {
  at = std::to_chars(at, end, columns).ptr;
  *at++ = 'x';
  return std::to_chars(at, end, rows).ptr;
}

}  // namespace

TooSmallLine TooSmallMessage(uint16_t columns, uint16_t rows) {
  TooSmallLine line;
  char* const end = line.Text + TooSmallLine::Room;
  // The largest size takes 34 + 5 + 8 + 11 + 2 = 60 characters, within Room. Append does not check
  // `end`, so longer wording may need more Room.
  char* at = Append(line.Text, " trivel: make the window at least ");
  at = AppendSize(at, end, ScreenColumns, ScreenRows);
  at = Append(at, " (it is ");
  at = AppendSize(at, end, columns, rows);
  at = Append(at, ") ");
  line.Length = static_cast<size_t>(at - line.Text);
  return line;
}
