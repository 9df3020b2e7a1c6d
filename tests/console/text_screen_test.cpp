/*
 * Checks a character screen of 1-based columns and rows: its framed windows, its text and
 * scrolling, its record of written rows and its monochrome colours. A window is first opened,
 * which yields a handle, and then shown, which draws it and makes its interior the active region
 * with the cursor at the top left. Text at the cursor stays within that region, while Write takes
 * screen positions of its own. A new screen counts every row as written, so a test of the marks
 * must forget them first.
 */
#include "text_screen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Both end columns are included. Only glyphs are read, so a wrong attribute does not show in the
// text.
std::string RowText(const TextScreen& screen, int left, int right, int row) {
  std::string text;
  for (int column = left; column <= right; ++column)
    text += static_cast<char>(screen.At(column, row).Glyph);
  return text;
}

// A cleared window with a different attribute for its interior, frame and header, so a cell drawn
// with the wrong one is noticed.
Window Framed(Region outer, std::string_view header) {
  Window window;
  window.Outer = outer;
  window.Framed = window.Cleared = true;
  window.WindowAttr = 0x70;
  window.FrameAttr = 0x1E;
  window.HeaderAttr = 0x1C;
  // Leaves room for the two corners: columns 1 to 6 give 6 - 1 - 1 = 4, so ABCDEFG becomes ABCD.
  // The region must be at least two columns wide, since a negative difference would become a huge
  // size_t and cut nothing.
  header = header.substr(0, static_cast<size_t>(outer.Right - outer.Left - 1));
  window.HeaderLength = static_cast<uint8_t>(header.size());
  // copy adds no terminating NUL; HeaderLength alone tells where the header ends.
  header.copy(window.Header, header.size());
  return window;
}

// An odd spare column goes to the right of the header: 16 columns less the 7 of " SCORE " leave 9,
// of which 4 stand to its left, corner included, and 5 to its right.
TEST(TextScreenTest, AWindowIsAFrameOfLinesWithItsHeaderCentred) {
  struct Case {
    Region Outer;
    std::string Header;
    std::string TopLine;  // as drawn, frame characters written as = + and so on
  };
  const Case cases[] = {
      {{30, 1, 45, 5}, " SCORE ", "+=== SCORE ====+"},
      {{10, 1, 27, 22}, " TRIVEL ", "+==== TRIVEL ====+"},
      {{1, 1, 6, 3}, "", "+====+"},
      {{1, 1, 6, 3}, "ABCDEFG", "+ABCD+"},  // cut to the width less two
      {{1, 1, 7, 3}, "AB", "+=AB==+"},      // (7 - 2) div 2 = 2 columns right of the corner
  };
  for (const Case& c : cases) {
    TextScreen screen;
    WindowHandle handle = 99;
    ASSERT_TRUE(screen.Open(handle, Framed(c.Outer, c.Header)));
    ASSERT_TRUE(screen.Show(handle));
    std::string top = RowText(screen, c.Outer.Left, c.Outer.Right, c.Outer.Top);
    // The string holds plain chars, so they are compared with char literals. Both top corners
    // become a plus sign here, which is why each corner's own glyph is checked below.
    for (char& ch : top) {
      if (ch == '\xCD') ch = '=';
      if (ch == '\xD5' || ch == '\xB8') ch = '+';
    }
    EXPECT_EQ(top, c.TopLine);
    EXPECT_EQ(screen.At(c.Outer.Left, c.Outer.Top).Glyph, 0xD5);
    EXPECT_EQ(screen.At(c.Outer.Right, c.Outer.Top).Glyph, 0xB8);
    EXPECT_EQ(screen.At(c.Outer.Right, c.Outer.Bottom).Glyph, 0xBE);
    EXPECT_EQ(screen.At(c.Outer.Left, c.Outer.Bottom).Glyph, 0xD4);
    EXPECT_EQ(screen.At(c.Outer.Left, c.Outer.Top + 1), (Cell{0xB3, 0x1E}));
    EXPECT_EQ(screen.At(c.Outer.Left + 1, c.Outer.Bottom), (Cell{0xCD, 0x1E}));
    EXPECT_EQ(screen.At(c.Outer.Left + 1, c.Outer.Top + 1), (Cell{' ', 0x70}));
    // The interior is the active region, in the window attribute, cursor at its top-left.
    EXPECT_EQ(screen.Active.Left, c.Outer.Left + 1);
    EXPECT_EQ(screen.Active.Bottom, c.Outer.Bottom - 1);
    EXPECT_EQ(screen.CurrentAttr, 0x70);
    EXPECT_EQ(screen.CursorColumn, c.Outer.Left + 1);
    EXPECT_EQ(screen.CursorRow, c.Outer.Top + 1);
  }
}

// A refused Open takes up no place, or the loop that fills the remaining places would fail.
TEST(TextScreenTest, WindowsThatCannotBeMadeOrShown) {
  TextScreen screen;
  WindowHandle handle;
  EXPECT_FALSE(screen.Open(handle, Framed({70, 1, 81, 5}, "")));  // off the screen
  EXPECT_FALSE(screen.Open(handle, Framed({5, 5, 6, 9}, "")));    // no room inside the frame
  ASSERT_TRUE(screen.Open(handle, Framed({1, 1, 10, 5}, "")));
  EXPECT_TRUE(screen.Show(handle));
  EXPECT_FALSE(screen.Show(handle));       // already shown
  EXPECT_FALSE(screen.Show(WindowLimit));  // never made
  // Starts at 1 because one window is already open. Windows may share the same region.
  for (int i = 1; i < WindowLimit; ++i) ASSERT_TRUE(screen.Open(handle, Framed({1, 1, 10, 5}, "")));
  EXPECT_FALSE(screen.Open(handle, Framed({1, 1, 10, 5}, "")));  // no room for another
}

// Cells are numbered along the rows, and each character is kept or dropped by its own number. With
// 80 columns, text at column 79 of row 1 takes numbers 78, 79 and 80 counted from 0, and 80 is
// column 1 of row 2.
TEST(TextScreenTest, TextRunsOnPastTheEdgesButNeverOffTheScreen) {
  TextScreen screen;
  screen.Write(79, 1, "abc", 0x1F);
  EXPECT_EQ(RowText(screen, 79, 80, 1), "ab");
  EXPECT_EQ(screen.At(1, 2), (Cell{'c', 0x1F}));  // on into the next row, as video memory does
  screen.Write(79, 25, "xyz", 0x07);              // what falls off the end is dropped
  EXPECT_EQ(RowText(screen, 79, 80, 25), "xy");
  screen.Write(0, 1, "<>", 0x07);  // and so is what lies before the start
  EXPECT_EQ(screen.At(1, 1).Glyph, '>');
}

// The interior is columns 2 to 5 of rows 2 and 3. The first line break moves the cursor down to
// row 3; the second finds it on the last row, so "ab" moves up to row 2, the old text is lost and
// row 3 becomes blank.
TEST(TextScreenTest, TextAtTheCursorBreaksLinesAndScrollsTheActiveRegion) {
  TextScreen screen;
  WindowHandle handle;
  ASSERT_TRUE(screen.Open(handle, Framed({1, 1, 6, 4}, "")));  // interior 4 by 2
  ASSERT_TRUE(screen.Show(handle));
  screen.CursorColumn = 3;
  screen.WriteAtCursor("^C\r\n");
  EXPECT_EQ(RowText(screen, 2, 5, 2), " ^C ");
  EXPECT_EQ(screen.CursorColumn, 2);
  EXPECT_EQ(screen.CursorRow, 3);
  screen.WriteAtCursor("ab\r\n");  // from the bottom line the region scrolls up
  EXPECT_EQ(RowText(screen, 2, 5, 2), "ab  ");
  EXPECT_EQ(RowText(screen, 2, 5, 3), "    ");
  EXPECT_EQ(screen.At(1, 2).Glyph, 0xB3);  // the frame stays
  EXPECT_EQ(screen.CursorRow, 3);
}

TEST(TextScreenTest, EveryWriteMarksTheRowsItWrites) {
  // Row r has bit r - 1, so rows 3 and 4 give 4 + 8 = 12.
  constexpr auto rows = [](std::initializer_list<int> numbers) {
    uint32_t bits = 0;
    for (int row : numbers) bits |= 1u << (row - 1);
    return bits;
  };
  struct Case {
    const char* Name;
    void (*Write)(TextScreen&);
    uint32_t Rows;
  };
  const Case cases[] = {
      {"text", [](TextScreen& s) { s.Write(5, 7, "abc", 0x07); }, rows({7})},
      {"text running on", [](TextScreen& s) { s.Write(79, 3, "abc", 0x07); }, rows({3, 4})},
      {"text off the screen", [](TextScreen& s) { s.Write(80, 25, "ab", 0x07); }, rows({25})},
      {"a fill",
       [](TextScreen& s) {
         s.Fill({2, 10, 5, 12}, 0x70);
       },
       rows({10, 11, 12})},
      {"a cell",
       [](TextScreen& s) {
         // Assigning through At marks the row, whereas setting an entry of Cells directly does
         // not.
         s.At(3, 20) = Cell{'x', 0x07};
       },
       rows({20})},
      {"a window",
       [](TextScreen& s) {
         WindowHandle handle;
         s.Open(handle, Framed({1, 2, 6, 4}, "W"));
         s.Show(handle);
       },
       rows({2, 3, 4})},
      {"text at the cursor, scrolling",
       [](TextScreen& s) {
         // The text lands on row 7 only, but the scroll rewrites the whole region, so rows 5 and 6
         // are marked too.
         s.Active = {1, 5, 80, 7};
         s.CursorRow = 7;
         s.WriteAtCursor("a\r\n");
       },
       rows({5, 6, 7})},
  };
  for (const Case& c : cases) {
    TextScreen screen;
    EXPECT_EQ(screen.WrittenRows, EveryRow) << c.Name << ": a new screen is all new";
    screen.ForgetWrittenRows();
    c.Write(screen);
    // Equality catches a row marked needlessly as well as one missed.
    EXPECT_EQ(screen.WrittenRows, c.Rows) << c.Name;
    for (int row = 1; row <= ScreenRows; ++row)
      EXPECT_EQ(screen.RowWritten(row), (c.Rows >> (row - 1) & 1) != 0) << c.Name << " " << row;
  }
}

// The low four bits of an attribute are the text colour and the high four the background. The
// results are limited to 0x00, 0x01, 0x07, 0x0F and 0x70. The background alone does not decide:
// 0x1E becomes bright 0x0F, 0x1C normal 0x07 and 0x10 reversed 0x70.
TEST(TextScreenTest, MonochromeMapping) {
  struct Case {
    uint8_t Colour, Mono;
  };
  const Case cases[] = {
      {0x00, 0x00}, {0x07, 0x07}, {0x70, 0x70}, {0x09, 0x07}, {0x0A, 0x07}, {0x0D, 0x07},
      {0x0E, 0x0F}, {0x0F, 0x0F}, {0x1E, 0x0F}, {0x1C, 0x07}, {0x01, 0x01}, {0x10, 0x70},
      {0x17, 0x07}, {0x71, 0x70}, {0x4F, 0x70}, {0xF0, 0x70}, {0x11, 0x01},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MonochromeAttr(c.Colour), c.Mono) << std::hex << int{c.Colour};
}

}  // namespace
