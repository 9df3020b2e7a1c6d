#include "game_fixture.h"

void ResetGameState() {
  StartTick = NowTick = 0;
  ElapsedTicks = 0;
  ScoreWindow = WellWindow = 0;
  MatchCount = PieceCol = PieceRow = PrevCol = PrevRow = 0;
  StepDelay = BaseDelay = Score = 0;
  AnyCleared = PassCleared = Shifted = false;
  Board = Grid{};
  Marks = Grid{};
  Piece = Triple{};
  ScoreText = ShortString{};
  LastKey = 0;
}

void SetBottomRows(const std::vector<std::string>& rows) {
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

std::vector<std::string> BottomRows(int count) {
  std::vector<std::string> rows;
  for (int row = RowCount - count + 1; row <= RowCount; ++row) {
    std::string text;
    for (int column = 0; column < 6; ++column) {
      const uint8_t value = Board(row, column);
      text += value == 0 ? '.' : static_cast<char>('A' + value - 1);
    }
    rows.push_back(text);
  }
  return rows;
}

std::string ScreenText(int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(Screen().At(column + i, row).Glyph);
  return text;
}
