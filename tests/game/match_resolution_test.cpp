/*
 * Sets up boards by hand, resolves them and checks the score, the line count, the gems left over
 * and the exact time and redraws spent. The expected times follow from one pattern: each round
 * removes the lines it finds and redraws, then gravity redraws and pauses 100 ms for each pass,
 * including the last one, which moves nothing. Rounds repeat until one finds no line, and a
 * landing that scores adds a single 25 ms beep. A change to the order or number of pauses
 * therefore shows up in the clock as well as in the picture.
 */
#include "match_resolution.h"

#include "game_fixture.h"
#include "game_loop.h"

namespace {

class MatchResolutionTest : public GameTest {
 protected:
  // Starting the game here gives each test an empty well, a line count of zero and both windows on
  // the screen before it places gems.
  void SetUp() override {
    GameTest::SetUp();
    StartGame();
  }
  // Times the board was redrawn: the well's bottom-left cell is written by every redraw.
  uint32_t Redraws() const { return ScreenWrites(13, 20); }
  // Counts only the 300 Hz tones; the device also records the silence that ends a beep, as a tone
  // of 0 Hz.
  size_t Beeps() const {
    size_t beeps = 0;
    for (const auto& tone : Device.Tones) beeps += tone.Hertz == 300;
    return beeps;
  }
};

TEST_F(MatchResolutionTest, LinesOfThreeScoreOneEachAndVanish) {
  struct Case {
    const char* Name;
    std::vector<std::string> Before;  // bottom rows, the last is row 18
    int Points;
    std::vector<std::string> After;
  };
  // Points count the triples, not the gems: a straight run of n holds n - 2 of them, so a full row
  // of six gives 4. Triples may share gems, as the corner of the L does, and all are counted
  // before the gems vanish.
  const Case cases[] = {
      {"run of four", {"AAAA.."}, 2, {"......"}},
      {"run of five", {"AAAAA."}, 3, {"......"}},
      {"full row", {"AAAAAA"}, 4, {"......"}},
      {"vertical four", {"A", "A", "A", "A"}, 2, {"", "", "", "......"}},
      {"L", {"A..", "A..", "AAA"}, 2, {"......", "......", "......"}},
      {"cross", {".A.", "AAA", "BAC"}, 2, {"......", "......", "B.C..."}},
      {"up-right diagonal", {"..A", ".AC", "ABD"}, 1, {"......", "..C...", ".BD..."}},
      {"down-right diagonal", {"A..", "BA.", "CDA"}, 1, {"......", "B.....", "CD...."}},
      {"columns 3 to 5", {"...AAA"}, 1, {"......"}},
      {"no wrap into the next row", {"....AA", "A...BC"}, 0, {"....AA", "A...BC"}},
      {"two triples at once", {"AAABBB"}, 2, {"......"}},
      {"nothing", {"ABAB", "BABA"}, 0, {"ABAB..", "BABA.."}},
      {"gems up to row 1",
       {"A", "B", "A", "B", "A", "B", "A", "B", "A", "B", "A", "B", "A", "B", "A", "B", "A", "B"},
       0,
       {"A.....", "B....."}},
  };
  for (const Case& c : cases) {
    // MatchCount is compared with the points of this case alone, so it has to start from zero each
    // time.
    SetUp();
    // A score other than zero shows that points are added and not assigned.
    const uint16_t scoreBefore = Score = 7;
    SetBottomRows(c.Before);
    ResolveMatches();
    EXPECT_EQ(Score - scoreBefore, c.Points) << c.Name;
    EXPECT_EQ(MatchCount, c.Points) << c.Name;
    std::vector<std::string> after = BottomRows(static_cast<int>(c.After.size()));
    // An empty string in After marks a row that is not compared.
    for (size_t i = 0; i < c.After.size(); ++i)
      if (!c.After[i].empty()) {
        EXPECT_EQ(after[i], c.After[i]) << c.Name << " row " << i;
      }
    // One beep covers the whole resolution, however many lines it finds.
    EXPECT_EQ(Beeps(), c.Points > 0 ? 1u : 0u) << c.Name;
  }
}

TEST_F(MatchResolutionTest, AChainResolvesWithinOneLanding) {
  // Removing AAA drops the two Bs onto the third, which makes a vertical line in the second round,
  // while E comes to rest on D.
  SetBottomRows({"B..", "B.E", "AAA", "BCD"});
  const uint32_t redrawsBefore = Redraws();
  ResolveMatches();
  EXPECT_EQ(Score, 2);
  EXPECT_EQ(MatchCount, 2);
  EXPECT_EQ(Beeps(), 1u);
  // Gravity takes two pauses in the first round, one in the second and one in the last, which
  // finds no line: 4 * 100 + 25 ms.
  EXPECT_EQ(Device.Clock, Millis(425));
  // Three rounds redraw once each after looking for lines, and the four gravity passes once each.
  EXPECT_EQ(Redraws() - redrawsBefore, 7u);
  EXPECT_EQ(BottomRows(4), (std::vector<std::string>{"......", "......", "..E...", ".CD..."}));
}

TEST_F(MatchResolutionTest, ALandingWithoutALineCostsOnePauseAndTwoRedraws) {
  SetBottomRows({"AB"});
  const uint32_t redrawsBefore = Redraws();
  // The score field stays blank until the first resolution writes it.
  EXPECT_EQ(ScreenText(60, 24, 5), "     ");
  ResolveMatches();
  EXPECT_EQ(Device.Clock, Millis(100));
  EXPECT_EQ(Redraws() - redrawsBefore, 2u);
  // Start-up may have recorded a silence, so the list need not be empty.
  EXPECT_TRUE(Device.Tones.empty() || Device.Tones.back().Hertz == 0);
  EXPECT_EQ(ScreenText(60, 24, 5), "    0");
  for (int column = 60; column <= 64; ++column) EXPECT_EQ(ScreenCell(column, 24).Attr, 0x07);
}

TEST_F(MatchResolutionTest, GemsAboveATripleFallOneRowPerPause) {
  SetBottomRows({"B", "C", "A", "A", "A"});
  ResolveMatches();
  // B and C fall together, three rows in three passes. With the pass that moves nothing and the
  // pause of the closing round that is 5 * 100 ms, plus 25 ms for the beep.
  EXPECT_EQ(Device.Clock, Millis(525));
  EXPECT_EQ(BottomRows(2), (std::vector<std::string>{"B.....", "C....."}));
}

TEST_F(MatchResolutionTest, GravityMovesTheLowestGapFirstOneRowAPass) {
  struct Case {
    const char* Name;
    std::vector<std::string> Before, After;
    uint64_t Pauses;
  };
  // Both boards need two passes that move gems and a third that finds nothing. In the first, A
  // falls two rows and B one, so they share a pass; in the second, the gaps lie at different
  // heights and each column takes its own.
  const Case cases[] = {
      {"two columns", {"AB", "..", ".C"}, {"..", ".B", "AC"}, 3},
      {"different heights", {".B", "..", "AB", ".C"}, {"..", ".B", ".B", "AC"}, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    SetBottomRows(c.Before);
    ApplyGravity();
    EXPECT_EQ(Device.Clock, Millis(100) * c.Pauses) << c.Name;
    std::vector<std::string> after = BottomRows(static_cast<int>(c.After.size()));
    for (size_t i = 0; i < after.size(); ++i)
      EXPECT_EQ(after[i].substr(0, 2), c.After[i]) << c.Name;
  }
}

TEST_F(MatchResolutionTest, EachGravityStepIsSeenAsAWhole) {
  // The gap under A is in row 18 and the one under the upper B in row 16, so the lower one is
  // closed first.
  SetBottomRows({".B", "..", "AB", ".C"});  // A over a gap in column 0, B higher in column 1
  ApplyGravity();
  // The picture of each pause is the board after the previous pass.
  const struct {
    uint64_t Time;
    Rows Shown;  // rows 15 to 18
  } pauses[] = {
      {Millis(100), {".B....", "......", ".B....", "AC...."}},  // pass 1 moved column 0 only
      {Millis(200), {"......", ".B....", ".B....", "AC...."}},  // pass 2 moved column 1
  };
  for (const auto& pause : pauses) {
    const ScriptedDevice::Frame* frame = FramePresentedAt(pause.Time);
    // The frame is dereferenced next, so a pause that presented nothing must stop the test here.
    ASSERT_NE(frame, nullptr) << pause.Time;
    EXPECT_EQ(ShownRows(15, RowCount, frame->Cells), pause.Shown) << pause.Time;
  }
}

TEST_F(MatchResolutionTest, ScoreAndLineCountWrapSilently) {
  // Both counters are at the top of their range, 16 and 8 bits, so one more line takes each to 0.
  Score = 65535;
  MatchCount = 255;
  SetBottomRows({"AAA"});
  ResolveMatches();
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(MatchCount, 0);
  EXPECT_EQ(ScreenText(60, 24, 5), "    0");
}

TEST_F(MatchResolutionTest, EveryResolutionShowsTheScoreFiveWide) {
  Score = 12344;
  SetBottomRows({"AAA"});
  ResolveMatches();
  // Reading one column more on either side shows that five digits fill the field without spilling
  // over.
  EXPECT_EQ(ScreenText(59, 24, 7), " 12345 ");
}

}  // namespace
