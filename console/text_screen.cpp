/*
 * Turns window and text requests into cells of the in-memory grid. Open copies a window's
 * description into the next slot and draws nothing; Show draws the frame, makes the interior the
 * active region, and sets the cursor and attribute that WriteAtCursor then uses. Cell changes here
 * go through Write or the writable At, both of which set the row's bit in WrittenRows, so that the
 * next present compares that row.
 */
#include "text_screen.h"

namespace {

// Frame characters of code page 437: single lines down, double lines across.
constexpr uint8_t UpperLeft = 0xD5, UpperRight = 0xB8, LowerRight = 0xBE, LowerLeft = 0xD4;
constexpr uint8_t Across = 0xCD, Down = 0xB3;

// One colour of an attribute as a monochrome display can show it.
uint8_t MonochromeColor(uint8_t color) {
  if (color <= 1) return color;
  return color >= 14 ? 15 : 7;
}

Region InteriorOf(const Window& window) {
  Region area = window.Outer;
  if (window.Framed) {
    ++area.Left, ++area.Top;
    --area.Right, --area.Bottom;
  }
  return area;
}

}  // namespace

uint8_t MonochromeAttr(uint8_t attr) {
  const uint8_t fore = MonochromeColor(attr & 0x0F);
  const uint8_t back = MonochromeColor(static_cast<uint8_t>(attr >> 4));
  // The background survives only as reverse video: 0x2E has background 7 and gives 0x70, while the
  // 1 in 0x1E is dropped and gives 0x0F.
  if (fore == 0 && back == 0) return 0x00;
  if (fore == 0 || back == 7) return 0x70;
  return fore;
}

void TextScreen::Write(int column, int row, std::string_view text, uint8_t attr) {
  int index = (row - 1) * ScreenColumns + (column - 1);
  for (char ch : text) {
    if (index >= 0 && index < ScreenCells) {
      Cells[static_cast<size_t>(index)] = Cell{static_cast<uint8_t>(ch), attr};
      WrittenRows |= 1u << (index / ScreenColumns);
      if (WriteCounts != nullptr) ++WriteCounts[index];
    }
    // Advances over dropped positions too, so text starting before the first cell still lands its
    // later characters in place.
    ++index;
  }
}

void TextScreen::Fill(const Region& area, uint8_t attr) {
  for (int row = area.Top; row <= area.Bottom; ++row)
    for (int column = area.Left; column <= area.Right; ++column) {
      // At has no range check, unlike Write, so the area must lie on the screen; an inverted area
      // writes nothing.
      At(column, row) = Cell{' ', attr};
      if (WriteCounts != nullptr) ++WriteCounts[(row - 1) * ScreenColumns + column - 1];
    }
}

void TextScreen::ScrollActiveUp() {
  // Runs top down so that each row is read before it is overwritten. A region one row high copies
  // nothing and is only blanked.
  for (int row = Active.Top; row < Active.Bottom; ++row)
    for (int column = Active.Left; column <= Active.Right; ++column)
      At(column, row) = At(column, row + 1);
  Fill(Region{Active.Left, Active.Bottom, Active.Right, Active.Bottom}, CurrentAttr);
}

void TextScreen::WriteAtCursor(std::string_view text) {
  for (char ch : text) {
    if (ch == '\r') {
      CursorColumn = Active.Left;
      continue;
    }
    if (ch != '\n') {
      Write(CursorColumn, CursorRow, std::string_view(&ch, 1), CurrentAttr);
      // The wrap happens at once, not at the next character: filling the bottom-right cell already
      // scrolls the region.
      if (CursorColumn < Active.Right) {
        ++CursorColumn;
        continue;
      }
      CursorColumn = Active.Left;  // past the right edge: on to the next line
    }
    if (CursorRow < Active.Bottom)
      ++CursorRow;
    else
      ScrollActiveUp();
  }
}

bool TextScreen::Open(WindowHandle& handle, const Window& window) {
  const Region& r = window.Outer;
  // Columns 10 to 12 just pass when framed, leaving column 11 as the interior; unframed, a single
  // cell will do.
  const int minimum = window.Framed ? 2 : 0;  // a frame needs an interior inside it
  if (WindowCount >= WindowLimit || r.Left < 1 || r.Top < 1 || r.Right > ScreenColumns ||
      r.Bottom > ScreenRows || r.Right - r.Left < minimum || r.Bottom - r.Top < minimum)
    return false;
  handle = WindowCount++;
  Windows[handle] = window;
  return true;
}

void TextScreen::DrawFrame(const Window& window) {
  const Region& r = window.Outer;
  const uint8_t attr = window.FrameAttr;
  auto put = [&](int column, int row, uint8_t glyph) {
    const char ch = static_cast<char>(glyph);
    Write(column, row, std::string_view(&ch, 1), attr);
  };
  for (int column = r.Left + 1; column < r.Right; ++column) {
    put(column, r.Top, Across);
    put(column, r.Bottom, Across);
  }
  for (int row = r.Top + 1; row < r.Bottom; ++row) {
    put(r.Left, row, Down);
    put(r.Right, row, Down);
  }
  put(r.Left, r.Top, UpperLeft);
  put(r.Right, r.Top, UpperRight);
  put(r.Right, r.Bottom, LowerRight);
  put(r.Left, r.Bottom, LowerLeft);

  // The header sits (width - length) div 2 columns right of the left corner.
  const int width = r.Right - r.Left + 1;
  // Drawn last, over the top line: columns 30 to 45 with 7 characters start at 30 + (16 - 7) / 2 =
  // 34.
  Write(r.Left + (width - window.HeaderLength) / 2, r.Top,
        std::string_view(window.Header, window.HeaderLength), window.HeaderAttr);
}

bool TextScreen::Show(WindowHandle handle) {
  if (handle >= WindowCount || Windows[handle].Shown) return false;
  Window& window = Windows[handle];
  window.Shown = true;
  if (window.Framed) DrawFrame(window);
  Active = InteriorOf(window);
  if (window.Cleared) Fill(Active, window.WindowAttr);
  CurrentAttr = window.WindowAttr;
  CursorColumn = Active.Left;
  CursorRow = Active.Top;
  return true;
}
