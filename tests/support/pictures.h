// The well and the screen written as text, so that a test states the picture a player
// sees instead of working out cell positions. In the well's notation a row is six
// letters: A to F a gem of colour 1 to 6, a dot an empty cell.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "device.h"
#include "playfield.h"

using Rows = std::vector<std::string>;                // rows of a picture, top first
using ScreenPicture = std::array<Cell, ScreenCells>;  // every cell of a screen or a frame

// Fills the bottom rows of the well, the last string being row 18; missing columns
// are empty.
void SetBottomRows(const Rows& rows);
// Rows `first` to `last` of the board, six letters each.
Rows BoardRows(int first, int last);
// The bottom `count` rows of the board.
inline Rows BottomRows(int count) { return BoardRows(RowCount - count + 1, RowCount); }
// Rows 1 to 18 with every cell empty.
inline Rows EmptyWell() { return Rows(RowCount, "......"); }

// Rows `first` to `last` of the well as a screen shows them. A cell reads as a letter
// or a dot only when both its halves are full blocks in that gem's colour or in black;
// anything else (a lone half, another glyph, another colour) reads '?'.
Rows ShownRows(int first, int last, const ScreenPicture& cells = Screen().Cells);

// The whole well `rows` with a piece where PieceCol = column and PieceRow = pieceRow
// put it: its bottom gem on the row above pieceRow, the others above that.
Rows WithPiece(Rows rows, int column, int pieceRow, const Triple& piece);

// A screen row as the player reads it, in UTF-8, trailing spaces dropped. A NUL byte,
// which a PC shows blank, reads U+2400 so that it cannot pass for a space.
std::string ScreenRowText(int row, const ScreenPicture& cells = Screen().Cells);
// The same row in attribute letters, trailing light-grey-on-black cells dropped:
//   ' ' light grey on black (0x07)     '.' black, an empty cell (0x00)
//   'A' to 'F' a gem's colour          'g' black on light grey (0x70)
//   'f' yellow on blue (0x1E)          'h' light red on blue (0x1C)
//   '?' any other attribute
std::string ScreenRowAttrs(int row, const ScreenPicture& cells = Screen().Cells);

// `length` code-page-437 bytes of the screen from a position onwards.
std::string ScreenText(int column, int row, int length);
