// Which cells a device sends: only those that changed since the last frame, as runs of
// a row, compared only in the rows the screen wrote since.
#include "shown_cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ShownCellsTest : public ::testing::Test {
 protected:
  // Take the screen as it stands within an area of that size, then forget what was
  // written, as a present does.
  std::vector<CellRun> Take(int rows = ScreenRows, int columns = ScreenColumns) {
    const std::span<const CellRun> runs = Shown.Take(Screen, rows, columns);
    Screen.ForgetWrittenRows();
    return {runs.begin(), runs.end()};
  }

  // Every cell of the area: one run a row, of `columns` cells.
  static std::vector<CellRun> EveryCell(int rows, int columns) {
    std::vector<CellRun> runs;
    for (int row = 1; row <= rows; ++row)
      runs.push_back({static_cast<uint8_t>(row), 1, static_cast<uint8_t>(columns), Cell{}});
    return runs;
  }

  TextScreen Screen;
  ShownCells Shown;
};

TEST_F(ShownCellsTest, TheFirstTakeGivesTheWholeScreen) {
  EXPECT_EQ(Take(), EveryCell(ScreenRows, ScreenColumns));
}

TEST_F(ShownCellsTest, ATakeGivesEachRunOfChangedCellsWithWhatItsLastCellShowed) {
  Take();
  EXPECT_TRUE(Take().empty()) << "nothing changed";
  Screen.Write(19, 4, "ab", 0x0C);
  Screen.Write(19, 7, "\xDB", 0x0A);
  Screen.Write(3, 11, "x", 0x07);
  Screen.Write(71, 11, "yz", 0x07);
  const Cell blank{};
  EXPECT_EQ(Take(),
            (std::vector<CellRun>{
                {4, 19, 20, blank}, {7, 19, 19, blank}, {11, 3, 3, blank}, {11, 71, 72, blank}}));
  Screen.Write(20, 4, "Bc", 0x0F);  // over the run's last cell and one past it
  EXPECT_EQ(Take(), (std::vector<CellRun>{{4, 20, 21, blank}}));
  Screen.Write(20, 4, "B", 0x0F);  // written, but as it is shown
  Screen.Write(21, 4, "d", 0x0F);
  EXPECT_EQ(Take(), (std::vector<CellRun>{{4, 21, 21, Cell{'c', 0x0F}}}));
  Screen.Write(6, 25, "q", 0x70);
  Screen.Write(6, 25, " ", 0x07);  // back as it was shown
  EXPECT_TRUE(Take().empty());
}

TEST_F(ShownCellsTest, OnlyTheRowsWrittenSinceTheLastTakeAreCompared) {
  Take();
  Screen.Cells[(4 - 1) * ScreenColumns + 19 - 1].Attr = 0x0C;  // behind the record's back
  Screen.Write(19, 7, "x", 0x07);
  EXPECT_EQ(Take(), (std::vector<CellRun>{{7, 19, 19, Cell{}}}));
  Screen.Write(1, 4, " ", 0x07);  // the row written again: the change is found
  EXPECT_EQ(Take(), (std::vector<CellRun>{{4, 19, 19, Cell{}}}));
}

TEST_F(ShownCellsTest, AfterForgetOrAClearEveryRowIsComparedAgain) {
  Take();
  Screen.Cells[(4 - 1) * ScreenColumns + 19 - 1].Glyph = 'x';  // behind the record's back
  Shown.Forget();
  EXPECT_EQ(Take(), EveryCell(ScreenRows, ScreenColumns)) << "what the display shows is not known";
  // A display cleared to blanks needs only the cells that are not blank.
  Shown.Cleared(Cell{});
  EXPECT_EQ(Take(), (std::vector<CellRun>{{4, 19, 19, Cell{}}}));
  Shown.Cleared(Cell{'x', 0x07});
  const std::vector<CellRun> runs = Take();
  ASSERT_EQ(runs.size(), ScreenRows + 1u) << "the row with the x differs on both sides of it";
  EXPECT_EQ(runs[3], (CellRun{4, 1, 18, Cell{'x', 0x07}}));
  EXPECT_EQ(runs[4], (CellRun{4, 20, 80, Cell{'x', 0x07}}));
}

TEST_F(ShownCellsTest, EveryOtherCellChangedGivesEveryRunTopToBottom) {
  Take();
  std::vector<CellRun> expected;
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; column += 2) {
      Screen.Write(column, row, "x", 0x07);
      expected.push_back({static_cast<uint8_t>(row), static_cast<uint8_t>(column),
                          static_cast<uint8_t>(column), Cell{}});
    }
  EXPECT_EQ(Take(), expected);
  Screen.Write(1, 25, "y", 0x07);  // then one run alone, the last of the screen
  EXPECT_EQ(Take(), (std::vector<CellRun>{{25, 1, 1, Cell{'x', 0x07}}}));
}

TEST_F(ShownCellsTest, ASmallerAreaGivesWhatFitsAndAnAreaThatChangesIsGivenWhole) {
  Take();
  Screen.Write(76, 3, "x", 0x07);  // outside 70x19
  EXPECT_EQ(Take(19, 70), EveryCell(19, 70));
  Screen.Write(76, 3, "y", 0x07);
  Screen.Write(4, 21, "y", 0x07);
  EXPECT_TRUE(Take(19, 70).empty()) << "changes outside the area are not given";
  Screen.Write(5, 2, "z", 0x07);
  EXPECT_EQ(Take(19, 70), (std::vector<CellRun>{{2, 5, 5, Cell{}}}));
  EXPECT_EQ(Take(), EveryCell(ScreenRows, ScreenColumns)) << "the area grew back";
}

}  // namespace
