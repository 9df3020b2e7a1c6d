/*
 * Translates between the game's data and text that tests can compare. SetBottomRows writes letters
 * into the global Board and BoardRows reads them back, while ShownRows decodes screen cells
 * instead, so a test can tell what is stored from what is displayed. WithPiece works on text alone
 * and builds the expected picture. The screen row functions turn glyphs into UTF-8 and attributes
 * into letters.
 */
#include "pictures.h"

#include "cp437.h"

namespace {

char GemLetter(uint8_t value) { return value == 0 ? '.' : static_cast<char>('A' + value - 1); }

// Columns and rows count from 1, the array from 0; nothing checks the range.
const Cell& CellAt(const ScreenPicture& cells, int column, int row) {
  return cells[static_cast<size_t>((row - 1) * ScreenColumns + column - 1)];
}

// Board cell (row, column) covers screen columns 13 + 2 * column and the one after it,
// on screen row row + 2.
char ShownLetter(const ScreenPicture& cells, int row, int column) {
  const Cell& left = CellAt(cells, 13 + 2 * column, row + 2);
  const Cell& right = CellAt(cells, 14 + 2 * column, row + 2);
  if (left != right || left.Glyph != 0xDB) return '?';
  for (uint8_t value = 0; value <= ColorCount; ++value)
    if (left.Attr == CellAttr[value]) return GemLetter(value);
  return '?';
}

// Writes at most three bytes, so the code must not exceed U+FFFF. U+2400, for example, becomes E2
// 90 80.
void AppendUtf8(std::string& text, char32_t code) {
  auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (code < 0x80) {
    text += byte(code);
  } else if (code < 0x800) {
    text += byte(0xC0 | code >> 6);
    text += byte(0x80 | (code & 0x3F));
  } else {
    text += byte(0xE0 | code >> 12);
    text += byte(0x80 | (code >> 6 & 0x3F));
    text += byte(0x80 | (code & 0x3F));
  }
}

char AttrLetter(uint8_t attr) {
  switch (attr) {
    case 0x07: return ' ';
    case 0x70: return 'g';
    case 0x1E: return 'f';
    case 0x1C: return 'h';
  }
  for (uint8_t value = 0; value <= ColorCount; ++value)
    if (attr == CellAttr[value]) return GemLetter(value);
  return '?';
}

std::string WithoutTrailingSpaces(std::string text) {
  // For text that is empty or all spaces the search gives npos, and npos + 1 wraps to 0, so
  // everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

void SetBottomRows(const Rows& rows) {
  // Two strings start at row 17 and end at 18. Rows above keep their contents, and nothing is
  // drawn until DrawBoard is called.
  int row = RowCount - static_cast<int>(rows.size()) + 1;
  for (const std::string& text : rows) {
    for (int column = 0; column < 6; ++column) {
      const char ch =
          column < static_cast<int>(text.size()) ? text[static_cast<size_t>(column)] : '.';
      Board(row, column) = ch == '.' ? 0 : static_cast<uint8_t>(ch - 'A' + 1);
    }
    ++row;
  }
}

Rows BoardRows(int first, int last) {
  Rows rows;
  for (int row = first; row <= last; ++row) {
    std::string text;
    for (int column = 0; column < 6; ++column) text += GemLetter(Board(row, column));
    rows.push_back(text);
  }
  return rows;
}

Rows ShownRows(int first, int last, const ScreenPicture& cells) {
  Rows rows;
  for (int row = first; row <= last; ++row) {
    std::string text;
    for (int column = 0; column < 6; ++column) text += ShownLetter(cells, row, column);
    rows.push_back(text);
  }
  return rows;
}

Rows WithPiece(Rows rows, int column, int pieceRow, const Triple& piece) {
  for (int i = 0; i < 3; ++i) {
    // With pieceRow 4 the gems go to rows 3, 2 and 1; a smaller value drops those above row 1. The
    // index row - 1 needs `rows` to begin at board row 1, and pieceRow may be at most one more
    // than its size.
    const int row = pieceRow - 1 - i;
    if (row >= 1)
      rows[static_cast<size_t>(row - 1)][static_cast<size_t>(column)] =
          GemLetter(piece[static_cast<size_t>(i)]);
  }
  return rows;
}

std::string ScreenRowText(int row, const ScreenPicture& cells) {
  std::string text;
  for (int column = 1; column <= ScreenColumns; ++column) {
    const uint8_t glyph = CellAt(cells, column, row).Glyph;
    AppendUtf8(text, glyph == 0 ? U'\u2400' : Cp437ToUnicode(glyph));
  }
  return WithoutTrailingSpaces(text);
}

std::string ScreenRowAttrs(int row, const ScreenPicture& cells) {
  std::string letters;
  for (int column = 1; column <= ScreenColumns; ++column)
    letters += AttrLetter(CellAt(cells, column, row).Attr);
  return WithoutTrailingSpaces(letters);
}

std::string ScreenText(int column, int row, int length) {
  std::string text;
  // Keeps the raw glyph bytes, one char per cell, unlike ScreenRowText, and leaves trailing spaces
  // in place.
  for (int i = 0; i < length; ++i) text += static_cast<char>(Screen().At(column + i, row).Glyph);
  return text;
}
