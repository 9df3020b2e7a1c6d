// Which cells a present sends to the console: only those that changed, rows with the
// same run of changes as one rectangle.
#include "screen_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the cells a test edits beside the record of what was last shown. Each Present compares the
// two and moves the record on, so what a call returns depends on the calls before it.
class ScreenChangesTest : public ::testing::Test {
 protected:
  // The changes of the screen as it stands, within an area of that size.
  std::vector<ScreenChange> Present(int rows = ScreenRows, int columns = ScreenColumns,
                                    uint32_t written = EveryRow) {
    std::array<ScreenChange, ScreenRows> changes;
    // One slot per row is enough, since a row gives at most one run. Only the first `count` slots
    // are results.
    const size_t count = Shown.Changes(Cells, rows, columns, changes, written);
    return {changes.begin(), changes.begin() + static_cast<std::ptrdiff_t>(count)};
  }

  // The area whole: `rows` rows of `columns` cells.
  static std::vector<ScreenChange> Whole(int rows, int columns) {
    // First row, last row, first column, last column, counted from 0 and inclusive: 19 rows of 70
    // give {0, 18, 0, 69}.
    return {{0, static_cast<uint8_t>(rows - 1), 0, static_cast<uint8_t>(columns - 1)}};
  }

  Cell& At(int column, int row) { return Cells[static_cast<size_t>(row * ScreenColumns + column)]; }

  std::array<Cell, ScreenCells> Cells{};
  ShownCells Shown;
};

TEST_F(ScreenChangesTest, TheFirstPresentSendsTheWholeScreen) {
  EXPECT_EQ(Present(), Whole(ScreenRows, ScreenColumns));
}

TEST_F(ScreenChangesTest, APresentSendsOnlyTheRowsThatChangedFromTheirFirstToLastChangedCell) {
  Present();
  EXPECT_TRUE(Present().empty()) << "nothing changed";
  At(18, 3).Attr = 0x0C;
  At(19, 3).Attr = 0x0C;
  At(18, 6) = Cell{0xDB, 0x0A};
  EXPECT_EQ(Present(), (std::vector<ScreenChange>{{3, 3, 18, 19}, {6, 6, 18, 18}}));
  At(2, 10).Glyph = 'x';
  At(70, 10).Glyph = 'y';
  // One run covers both edits, so the unchanged cells between columns 2 and 70 go out too.
  EXPECT_EQ(Present(), (std::vector<ScreenChange>{{10, 10, 2, 70}}));
  At(5, 24).Attr = 0x70;
  At(5, 24).Attr = 0x07;  // back as it was shown
  EXPECT_TRUE(Present().empty());
}

TEST_F(ScreenChangesTest, OnlyTheRowsWrittenSinceTheLastPresentAreCompared) {
  Present();
  At(18, 3).Attr = 0x0C;
  At(18, 6).Attr = 0x0C;
  // Bit 6 stands for row 6, so row 3 is not compared although it differs.
  EXPECT_EQ(Present(ScreenRows, ScreenColumns, 1u << 6),
            (std::vector<ScreenChange>{{6, 6, 18, 18}}))
      << "row 3 (from 0) was changed behind the record's back";
  At(18, 3).Attr = 0x0D;
  EXPECT_EQ(Present(ScreenRows, ScreenColumns, 1u << 3),
            (std::vector<ScreenChange>{{3, 3, 18, 18}}));
  Shown.Forget();
  EXPECT_EQ(Present(ScreenRows, ScreenColumns, 0), Whole(ScreenRows, ScreenColumns))
      << "what the console shows is not known: everything";
}

TEST_F(ScreenChangesTest, RowsInARowWithTheSameRunAreOneRectangle) {
  Present();
  for (int row : {3, 4, 5, 6, 8, 9}) At(18, row).Attr = At(19, row).Attr = 0x0B;
  At(18, 10).Attr = 0x0B;  // a different run
  At(18, 11).Attr = At(19, 11).Attr = 0x0B;
  // Row 7 is unchanged and splits the equal runs around it. Row 11 has the run of row 9, but row
  // 10 lies between, so they stay apart.
  EXPECT_EQ(Present(), (std::vector<ScreenChange>{
                           {3, 6, 18, 19}, {8, 9, 18, 19}, {10, 10, 18, 18}, {11, 11, 18, 19}}));
}

TEST_F(ScreenChangesTest, AfterForgetEverythingIsSentAgain) {
  Present();
  Shown.Forget();
  EXPECT_EQ(Present(), Whole(ScreenRows, ScreenColumns));
}

TEST_F(ScreenChangesTest, ASmallerAreaSendsWhatFitsAndAnAreaThatChangesIsSentWhole) {
  Present();
  At(75, 2).Glyph = 'x';  // outside 70x19
  // The area shrank from the full screen, which alone makes it go out whole.
  EXPECT_EQ(Present(19, 70), Whole(19, 70));
  At(75, 2).Glyph = 'y';
  At(3, 20).Glyph = 'y';
  // The area ends at row 18 and column 69, so column 75 and row 20 both lie outside.
  EXPECT_TRUE(Present(19, 70).empty()) << "changes outside the area are not sent";
  At(4, 1).Glyph = 'z';
  EXPECT_EQ(Present(19, 70), (std::vector<ScreenChange>{{1, 1, 4, 4}}));
  // Sending it whole also brings out the edits at (75, 2) and (3, 20) that the smaller area held
  // back.
  EXPECT_EQ(Present(), Whole(ScreenRows, ScreenColumns)) << "the area grew back";
}

}  // namespace
