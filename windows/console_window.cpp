#include "console_window.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "cp437.h"
#include "too_small_line.h"

namespace {

constexpr WORD MessageAttr = 0x70;  // black on light grey, the line that says it is too small
constexpr int MessageRoom = TooSmallLine::Room;  // characters the line may have

}  // namespace

// Give a window that changes its size the screen whole again, at its new top-left.
// Keep the screen where it was in one the player scrolls (the mouse wheel, the scroll
// bar), so that the history above it is never written. (wine's console on a Unix
// terminal keeps the size it started with.)
bool ConsoleWindow::LookAtSize() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(Buffer, &info)) return false;
  BlankAttr = info.wAttributes;  // the game never changes it: the attribute at start
  const SMALL_RECT& window = info.srWindow;
  const int columns = window.Right - window.Left + 1, rows = window.Bottom - window.Top + 1;
  if (columns == Columns && rows == Rows) return false;
  if (MessageWidth > 0) ClearMessage();  // it may lie outside the 80x25 sent from now on
  Columns = columns;
  Rows = rows;
  Origin = COORD{window.Left, window.Top};
  Shown.Forget();
  CursorColumn = CursorRow = -1;
  MessageDue = TooSmall();
  ClearDue = true;
  return true;
}

void ConsoleWindow::WriteChanges(const TextScreen& screen) {
  const bool small = TooSmall();
  const int rows = small ? std::min(Rows - 1, ScreenRows) : ScreenRows;
  const int columns = std::min(Columns, ScreenColumns);
  if (ClearDue) ClearOutside(rows, columns);
  ClearDue = false;
  std::array<Region, ScreenRows> rectangles;
  const size_t count = JoinRuns(Shown.Take(screen, rows, columns), rectangles);
  for (size_t rectangle = 0; rectangle < count; ++rectangle)
    WriteRectangle(screen, rectangles[rectangle]);
  if (MessageDue) WriteMessage();
  MessageDue = false;
  const int column = screen.CursorColumn - 1, row = screen.CursorRow - 1;
  if ((column != CursorColumn || row != CursorRow) && column < columns && row < rows) {
    SetConsoleCursorPosition(Buffer, Place(column, row));
    CursorColumn = column;
    CursorRow = row;
  }
}

COORD ConsoleWindow::Place(int column, int row) const {
  return COORD{static_cast<SHORT>(Origin.X + column), static_cast<SHORT>(Origin.Y + row)};
}

// Blank the window's cells right of and below the `rows` by `columns` shown of the
// screen, in the attribute the console had at start, as a terminal's would be: a
// console larger than the screen shows none of the text from before the game.
void ConsoleWindow::ClearOutside(int rows, int columns) {
  WriteBlank(columns, 0, Columns - columns, rows);
  WriteBlank(0, rows, Columns, Rows - rows);
}

// Write a rectangle of blank cells from the screen's cell `left`, `top` (from 0), in
// bands of rows small enough for one write each (a maximised window has many thousand).
void ConsoleWindow::WriteBlank(int left, int top, int width, int height) {
  if (width <= 0 || height <= 0) return;
  constexpr int BandCells = 4096;
  const int bandRows = std::max(1, BandCells / width);
  std::vector<CHAR_INFO> blanks(static_cast<size_t>(width) * static_cast<size_t>(bandRows));
  for (CHAR_INFO& blank : blanks) {
    blank.Char.UnicodeChar = L' ';
    blank.Attributes = BlankAttr;
  }
  for (int band = 0; band < height; band += bandRows) {
    const int bandHeight = std::min(bandRows, height - band);
    const COORD from = Place(left, top + band),
                to = Place(left + width - 1, top + band + bandHeight - 1);
    SMALL_RECT area{from.X, from.Y, to.X, to.Y};
    WriteConsoleOutputW(Buffer, blanks.data(),
                        COORD{static_cast<SHORT>(width), static_cast<SHORT>(bandHeight)},
                        COORD{0, 0}, &area);
  }
}

// Write one rectangle of changed cells in one call: the glyph as its Unicode character,
// the attribute byte as the console's attribute.
void ConsoleWindow::WriteRectangle(const TextScreen& screen, const Region& rectangle) {
  CHAR_INFO cells[ScreenCells];
  const int width = rectangle.Right - rectangle.Left + 1,
            height = rectangle.Bottom - rectangle.Top + 1;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const Cell& cell = screen.At(rectangle.Left + column, rectangle.Top + row);
      CHAR_INFO& written = cells[row * width + column];
      written.Char.UnicodeChar = static_cast<WCHAR>(Cp437ToUnicode(cell.Glyph));
      written.Attributes = cell.Attr;
    }
  const COORD left = Place(rectangle.Left - 1, rectangle.Top - 1),
              right = Place(rectangle.Right - 1, rectangle.Bottom - 1);
  SMALL_RECT area{left.X, left.Y, right.X, right.Y};
  WriteConsoleOutputW(Buffer, cells, COORD{static_cast<SHORT>(width), static_cast<SHORT>(height)},
                      COORD{0, 0}, &area);
}

// Say on the window's last row why the game waits.
void ConsoleWindow::WriteMessage() {
  const TooSmallLine line =
      TooSmallMessage(static_cast<uint16_t>(std::clamp(Columns, 0, UINT16_MAX)),
                      static_cast<uint16_t>(std::clamp(Rows, 0, UINT16_MAX)));
  MessageWidth = std::clamp(std::min(static_cast<int>(line.Length), Columns), 0, MessageRoom - 1);
  MessageAt = Place(0, Rows - 1);
  WriteText(line.Text, MessageAttr);
}

void ConsoleWindow::ClearMessage() {
  char blanks[MessageRoom];
  std::fill_n(blanks, sizeof blanks, ' ');
  WriteText(blanks, BlankAttr);
  MessageWidth = 0;
}

// Write MessageWidth characters of text at MessageAt.
void ConsoleWindow::WriteText(const char* text, WORD attr) {
  CHAR_INFO cells[MessageRoom];
  for (int column = 0; column < MessageWidth; ++column) {
    cells[column].Char.UnicodeChar = static_cast<WCHAR>(text[column]);
    cells[column].Attributes = attr;
  }
  SMALL_RECT area{MessageAt.X, MessageAt.Y, static_cast<SHORT>(MessageAt.X + MessageWidth - 1),
                  MessageAt.Y};
  WriteConsoleOutputW(Buffer, cells, COORD{static_cast<SHORT>(MessageWidth), 1}, COORD{0, 0},
                      &area);
}
