#include "game_loop.h"

#include "game_fixture.h"
#include "match_resolution.h"

namespace {

using GameLoopTest = GameTest;

// A rectangle of cells that all show one glyph, or a row that shows a text.
struct Span {
  int Left, Top, Right, Bottom;
  std::string Glyphs;  // one glyph for the whole rectangle, or the row's text
  uint8_t Attr;
};

const std::string UL = "\xD5", UR = "\xB8", LL = "\xD4", LR = "\xBE", H = "\xCD", V = "\xB3",
                  Block = "\xDB";

// The screen after start-up: both windows, the empty well, nothing else.
const Span StartPicture[] = {
    // SCORE window
    {30, 1, 30, 1, UL, 0x70},
    {31, 1, 33, 1, H, 0x70},
    {34, 1, 40, 1, " SCORE ", 0x70},
    {41, 1, 44, 1, H, 0x70},
    {45, 1, 45, 1, UR, 0x70},
    {30, 2, 30, 4, V, 0x70},
    {45, 2, 45, 4, V, 0x70},
    {31, 2, 44, 4, " ", 0x70},
    {30, 5, 30, 5, LL, 0x70},
    {31, 5, 44, 5, H, 0x70},
    {45, 5, 45, 5, LR, 0x70},
    // well window
    {10, 1, 10, 1, UL, 0x1E},
    {11, 1, 14, 1, H, 0x1E},
    {15, 1, 22, 1, " TRIVEL ", 0x1C},
    {23, 1, 26, 1, H, 0x1E},
    {27, 1, 27, 1, UR, 0x1E},
    {10, 2, 10, 21, V, 0x1E},
    {27, 2, 27, 21, V, 0x1E},
    {10, 22, 10, 22, LL, 0x1E},
    {11, 22, 26, 22, H, 0x1E},
    {27, 22, 27, 22, LR, 0x1E},
    // the grey margin around the black field
    {11, 2, 26, 2, " ", 0x70},
    {11, 21, 26, 21, " ", 0x70},
    {11, 3, 12, 20, " ", 0x70},
    {25, 3, 26, 20, " ", 0x70},
    {13, 3, 24, 20, Block, 0x00},
    // around the windows, and the score field before the first landing
    {1, 1, 9, 25, " ", 0x07},
    {28, 1, 29, 25, " ", 0x07},
    {46, 1, 80, 25, " ", 0x07},
    {10, 23, 27, 25, " ", 0x07},
    {30, 6, 45, 25, " ", 0x07},
};

template <size_t N>
void ExpectPicture(const Span (&spans)[N]) {
  for (const Span& span : spans)
    for (int row = span.Top; row <= span.Bottom; ++row)
      for (int column = span.Left; column <= span.Right; ++column) {
        const char glyph = span.Glyphs.size() == 1
                               ? span.Glyphs[0]
                               : span.Glyphs[static_cast<size_t>(column - span.Left)];
        const Cell cell = ScreenCell(column, row);
        EXPECT_EQ(cell.Glyph, static_cast<uint8_t>(glyph)) << "column " << column << " row " << row;
        EXPECT_EQ(cell.Attr, span.Attr) << "column " << column << " row " << row;
      }
}

TEST_F(GameLoopTest, StartUpShowsBothWindowsAndTheEmptyWell) {
  StartGame();
  ExpectPicture(StartPicture);
  EXPECT_EQ(Screen().CursorColumn, 13);
  EXPECT_EQ(Screen().CursorRow, 20);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(BaseDelay, 12);
  EXPECT_EQ(MatchCount, 0);
}

TEST_F(GameLoopTest, AWindowThatCannotBeMadeEndsWithCodeTwoOnACleanScreen) {
  for (int alreadyOpen : {WindowLimit, WindowLimit - 1}) {
    SetUp();
    WindowHandle spare;
    for (int i = 0; i < alreadyOpen; ++i)
      ASSERT_TRUE(OpenWindow(spare, 1, 1, 3, 3, true, true, false, 0x07, 0x07, 0x07, ""));
    EXPECT_EQ(ExitCodeOf(RunGame), 2) << alreadyOpen;
    const ScriptedDevice::Frame& last = Device.Frames.back();
    for (const Cell& cell : last.Cells) ASSERT_EQ(cell, (Cell{' ', 0x07}));
  }
}

TEST_F(GameLoopTest, SpeedUpComesOnlyAtExactlyNineteenLines) {
  struct Case {
    uint8_t Count;
    uint16_t Delay;
    uint8_t CountAfter;
    uint16_t DelayAfter;
  };
  const Case cases[] = {
      {19, 12, 0, 8}, {19, 8, 0, 4},    {19, 4, 0, 2},    {19, 2, 0, 0},
      {19, 0, 0, 0},  {18, 12, 18, 12}, {20, 12, 20, 12}, {0, 12, 0, 12},
  };
  for (const Case& c : cases) {
    MatchCount = c.Count;
    BaseDelay = c.Delay;
    ApplySpeedUp();
    EXPECT_EQ(MatchCount, c.CountAfter) << int{c.Count} << " lines at delay " << c.Delay;
    EXPECT_EQ(BaseDelay, c.DelayAfter) << int{c.Count} << " lines at delay " << c.Delay;
  }
}

TEST_F(GameLoopTest, AResolutionThatStepsOverNineteenDoesNotSpeedUp) {
  StartGame();
  MatchCount = 18;
  SetBottomRows({"AAAA.."});  // a run of four: two lines at once
  ResolveMatches();
  ApplySpeedUp();
  EXPECT_EQ(MatchCount, 20);
  EXPECT_EQ(BaseDelay, 12);
}

TEST_F(GameLoopTest, GameOverBeepsWaitsForAKeyAndEndsWithZero) {
  const uint64_t keyTime = Millis(3'600'000);  // long after the well has filled
  Device.KeysAt(keyTime, "x");
  EXPECT_EQ(ExitCodeOf(RunGame), 0);
  EXPECT_NE(Board(3, 3), 0);
  ASSERT_GE(Device.Tones.size(), 2u);
  const auto& on = Device.Tones[Device.Tones.size() - 2];
  const auto& off = Device.Tones.back();
  EXPECT_EQ(on.Hertz, 300);
  EXPECT_EQ(off.Hertz, 0);
  EXPECT_EQ(off.Time - on.Time, Millis(25));
  EXPECT_LT(off.Time, keyTime);  // the beep comes first, then the wait
  EXPECT_EQ(Device.Clock, keyTime);
  EXPECT_EQ(LastKey, 'x');
}

TEST_F(GameLoopTest, CtrlBreakWritesCaretCAtTheCursorAndEndsWith255) {
  Device.BreakAt(Millis(1500));
  EXPECT_EQ(ExitCodeOf(RunGame), 255);
  EXPECT_EQ(ScreenText(13, 20, 2), "^C");
  EXPECT_EQ(ScreenCell(13, 20).Attr, 0x70);
  EXPECT_EQ(Screen().CursorColumn, 11);  // the line break: start of the next line of the well
  EXPECT_EQ(Screen().CursorRow, 21);
  EXPECT_EQ(Device.Clock, Millis(1500));
}

}  // namespace
