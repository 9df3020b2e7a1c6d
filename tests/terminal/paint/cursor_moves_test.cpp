/*
 * Checks that a cursor move is sent as the shortest bytes a terminal's capabilities allow. Small
 * terminals built here, each with few ways to move, join the shared fixtures in one table of
 * start, target and expected bytes. MoveBytes runs each row and also holds the cost given for a
 * move to the number of bytes written.
 */
#include "cursor_moves.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal_fixtures.h"

namespace {

// An address in characters: row and column each a byte from the space on.
Capabilities Vt52Terminal() {
  Capabilities caps;
  // Rows and columns count from 0 here, so row 8 is 7 + 32 = 39, an apostrophe, and column 19 is
  // 18 + 32 = 50, the digit 2.
  caps.Address = "\033Y%p1%' '%+%c%p2%' '%+%c";
  return caps;
}

// No address: only relative moves.
Capabilities RelativeOnlyTerminal() {
  Capabilities caps;
  caps.Cud1 = "\n";
  caps.Cr = "\r";
  caps.Cuf1 = "\033[C";
  return caps;
}

// An address that names the column before the row.
Capabilities ColumnFirstTerminal() {
  Capabilities caps;
  // %i raises both parameters by one, as they count from 0; p2, the column, is printed first.
  caps.Address = "\033[%i%p2%d;%p1%dH";
  return caps;
}

std::string MoveBytes(const Capabilities& caps, CursorPlace from, CursorPlace to) {
  char storage[64];
  TerminalBytes out(storage, sizeof storage);
  CursorMoves moves;
  // Choose takes in the terminal's capabilities, so it comes before Move and Cost.
  moves.Choose(caps);
  moves.Move(from, to, out);
  EXPECT_EQ(moves.Cost(from, to), out.Size()) << "the cost of a move is what it sends";
  return std::string(out.View());
}

TEST(CursorMovesTest, TheShortestMoveTheTerminalHas) {
  struct Case {
    const char* Name;
    Capabilities Caps;
    CursorPlace From, To;
    const char* Bytes;
  };
  const CursorPlace unknown{};
  // Places are column, then row, from 1, while most addresses name the row first. Length decides:
  // from column 60 to 3, \033[3G takes 4 bytes, but a return and \033[2C take 5. Without a move to
  // the left, column 5 to 2 needs a return and one step right.
  const Case cases[] = {
      {"from anywhere: an address", TmuxTerminal(), unknown, {19, 8, true}, "\033[8;19H"},
      {"staying put", TmuxTerminal(), {13, 20, true}, {13, 20, true}, ""},
      {"to the next gem row", TmuxTerminal(), {21, 8, true}, {19, 9, true}, "\n\010\010"},
      {"to the start of the next row", TmuxTerminal(), {80, 5, true}, {1, 6, true}, "\n\r"},
      {"two right", TmuxTerminal(), {5, 3, true}, {7, 3, true}, "\033[2C"},
      {"far right", TmuxTerminal(), {10, 3, true}, {40, 3, true}, "\033[30C"},
      {"up six", TmuxTerminal(), {10, 10, true}, {10, 4, true}, "\033[6A"},
      {"back to the first column", TmuxTerminal(), {3, 2, true}, {1, 2, true}, "\r"},
      {"back far on the row: to the column",
       TmuxTerminal(),
       {60, 2, true},
       {3, 2, true},
       "\033[3G"},
      {"from the piece back to the well",
       TmuxTerminal(),
       {21, 11, true},
       {13, 20, true},
       "\033[20;13H"},
      {"down a row on a padded terminal",
       Vt100Terminal(),
       {21, 8, true},
       {19, 9, true},
       "\n\010\010"},
      {"an address without its padding", Vt100Terminal(), unknown, {19, 8, true}, "\033[8;19H"},
      {"no column addressing: n left", Vt100Terminal(), {60, 2, true}, {30, 2, true}, "\033[30D"},
      {"near the first column: return and right",
       Vt100Terminal(),
       {12, 2, true},
       {2, 2, true},
       "\r\033[C"},
      {"an address of a row's head and a column's tail, as characters",
       Vt52Terminal(),
       unknown,
       {19, 8, true},
       "\033Y'2"},
      {"an address that gives the column first",
       ColumnFirstTerminal(),
       unknown,
       {19, 8, true},
       "\033[19;8H"},
      {"the column first, at the far corner",
       ColumnFirstTerminal(),
       unknown,
       {80, 25, true},
       "\033[80;25H"},
      {"no address: relative moves",
       RelativeOnlyTerminal(),
       {5, 2, true},
       {2, 4, true},
       "\n\n\r\033[C"},
      {"nothing relative: an address",
       AddressOnlyTerminal(),
       {21, 8, true},
       {19, 9, true},
       "\033[9;19H"},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveBytes(c.Caps, c.From, c.To), c.Bytes) << c.Name;
}

}  // namespace
