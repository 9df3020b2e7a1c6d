// Which runs of cells a present sends to the console: only those that changed.
#include "screen_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ScreenChangesTest : public ::testing::Test {
 protected:
  // The changes of the screen as it stands, within an area of that size.
  std::vector<RowChange> Present(int rows = ScreenRows, int columns = ScreenColumns) {
    std::array<RowChange, ScreenRows> changes;
    const size_t count = Shown.Changes(Cells, rows, columns, changes);
    return {changes.begin(), changes.begin() + static_cast<std::ptrdiff_t>(count)};
  }

  // Rows first to last (from 0), each whole within `columns`.
  static std::vector<RowChange> WholeRows(int rows, int columns) {
    std::vector<RowChange> whole;
    for (int row = 0; row < rows; ++row)
      whole.push_back({static_cast<uint8_t>(row), 0, static_cast<uint8_t>(columns - 1)});
    return whole;
  }

  Cell& At(int column, int row) { return Cells[static_cast<size_t>(row * ScreenColumns + column)]; }

  std::array<Cell, ScreenCells> Cells{};
  ShownCells Shown;
};

TEST_F(ScreenChangesTest, TheFirstPresentSendsEveryRowWhole) {
  EXPECT_EQ(Present(), WholeRows(ScreenRows, ScreenColumns));
}

TEST_F(ScreenChangesTest, APresentSendsOnlyTheRowsThatChangedFromTheirFirstToLastChangedCell) {
  Present();
  EXPECT_TRUE(Present().empty()) << "nothing changed";
  At(18, 3).Attr = 0x0C;
  At(19, 3).Attr = 0x0C;
  At(18, 6) = Cell{0xDB, 0x0A};
  EXPECT_EQ(Present(), (std::vector<RowChange>{{3, 18, 19}, {6, 18, 18}}));
  At(2, 10).Glyph = 'x';
  At(70, 10).Glyph = 'y';
  EXPECT_EQ(Present(), (std::vector<RowChange>{{10, 2, 70}}));
  At(5, 24).Attr = 0x70;
  At(5, 24).Attr = 0x07;  // back as it was shown
  EXPECT_TRUE(Present().empty());
}

TEST_F(ScreenChangesTest, AfterForgetEverythingIsSentAgain) {
  Present();
  Shown.Forget();
  EXPECT_EQ(Present(), WholeRows(ScreenRows, ScreenColumns));
}

TEST_F(ScreenChangesTest, ASmallerAreaSendsWhatFitsAndAnAreaThatChangesIsSentWhole) {
  Present();
  At(75, 2).Glyph = 'x';  // outside 70x19
  EXPECT_EQ(Present(19, 70), WholeRows(19, 70));
  At(75, 2).Glyph = 'y';
  At(3, 20).Glyph = 'y';
  EXPECT_TRUE(Present(19, 70).empty()) << "changes outside the area are not sent";
  At(4, 1).Glyph = 'z';
  EXPECT_EQ(Present(19, 70), (std::vector<RowChange>{{1, 4, 4}}));
  EXPECT_EQ(Present(), WholeRows(ScreenRows, ScreenColumns)) << "the area grew back";
}

}  // namespace
