/*
 * Runs the game from start-up to its endings on the fixture's scripted device and checks what the
 * player would see and hear. Some tests call StartGame or ApplySpeedUp directly and read the
 * score, delay and line count they share with the game; the others run RunGame inside ExitCodeOf,
 * which hands back the code the game ends with, and then read the device's frames, tones and
 * clock. Keys and breaks have to be scripted before RunGame is called, since control comes back
 * only when the game has ended.
 */
#include "game_loop.h"

#include "game_fixture.h"
#include "match_resolution.h"

namespace {

using GameLoopTest = GameTest;

// The screen after start-up, row by row: both windows, the empty well, nothing else.
const char* const StartText[ScreenRows] = {
    "         ╒════ TRIVEL ════╕  ╒═══ SCORE ════╕",
    "         │                │  │              │",
    "         │  ████████████  │  │              │",
    "         │  ████████████  │  │              │",
    "         │  ████████████  │  ╘══════════════╛",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │  ████████████  │",
    "         │                │",
    "         ╘════════════════╛",
    "",
    "",
    "",
};
// Its attributes in the letters of ScreenRowAttrs: f the well's frame, h its header,
// g the grey interiors and margin, dots the black field.
const char* const StartAttrs[ScreenRows] = {
    "         fffffhhhhhhhhfffff  gggggggggggggggg",
    "         fggggggggggggggggf  gggggggggggggggg",
    "         fgg............ggf  gggggggggggggggg",
    "         fgg............ggf  gggggggggggggggg",
    "         fgg............ggf  gggggggggggggggg",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fgg............ggf",
    "         fggggggggggggggggf",
    "         ffffffffffffffffff",
    "",
    "",
    "",
};

TEST_F(GameLoopTest, StartUpShowsBothWindowsAndTheEmptyWell) {
  StartGame();
  for (int row = 1; row <= ScreenRows; ++row) {
    EXPECT_EQ(ScreenRowText(row), StartText[row - 1]) << "row " << row;
    EXPECT_EQ(ScreenRowAttrs(row), StartAttrs[row - 1]) << "row " << row;
  }
  // Column 3, row 19 of the well's interior, whose top-left cell is column 11, row 2. A Ctrl-Break
  // writes its text here.
  EXPECT_EQ(Screen().CursorColumn, 13);
  EXPECT_EQ(Screen().CursorRow, 20);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(BaseDelay, 12);
  EXPECT_EQ(MatchCount, 0);
}

TEST_F(GameLoopTest, AWindowThatCannotBeMadeEndsWithCodeTwoOnACleanScreen) {
  // With every window slot taken the game's first window fails; with one slot left the first
  // succeeds and the second fails, so the screen must also be cleaned after a partial start.
  for (int alreadyOpen : {WindowLimit, WindowLimit - 1}) {
    // The second round needs empty window slots again, or its own OpenWindow calls would fail.
    SetUp();
    WindowHandle spare;
    for (int i = 0; i < alreadyOpen; ++i)
      ASSERT_TRUE(OpenWindow(spare, 1, 1, 3, 3, true, true, false, 0x07, 0x07, 0x07, ""));
    EXPECT_EQ(ExitCodeOf(RunGame), 2) << alreadyOpen;
    // The last presented frame is what stays visible after the exit, so it is checked rather than
    // the screen in memory.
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
  // Repeated speed-ups take the delay through 12, 8, 4, 2 and 0. At 0 it stays there, but the line
  // count still starts over. Counts of 18 and 20 change nothing, because the test is for equality
  // and not for a threshold.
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
  // One line short of the speed-up: the run of four adds two, so the count goes from 18 to 20
  // before ApplySpeedUp looks at it.
  MatchCount = 18;
  SetBottomRows({"AAAA.."});  // a run of four: two lines at once
  ResolveMatches();
  ApplySpeedUp();
  EXPECT_EQ(MatchCount, 20);
  EXPECT_EQ(BaseDelay, 12);
}

TEST_F(GameLoopTest, GameOverBeepsWaitsForAKeyAndEndsWithZero) {
  // An hour of scripted time lets the game play itself out without input. A key that arrived
  // earlier could be taken by play instead of by the final wait.
  const uint64_t keyTime = Millis(3'600'000);  // long after the well has filled
  Device.KeysAt(keyTime, Typed("x"));
  EXPECT_EQ(ExitCodeOf(RunGame), 0);
  EXPECT_NE(Board(3, 3), 0);
  // The last two tones are indexed from the end below, so there must be at least two.
  ASSERT_GE(Device.Tones.size(), 2u);
  const auto& on = Device.Tones[Device.Tones.size() - 2];
  const auto& off = Device.Tones.back();
  EXPECT_EQ(on.Hertz, 300);
  EXPECT_EQ(off.Hertz, 0);
  EXPECT_EQ(off.Time - on.Time, Millis(25));
  EXPECT_LT(off.Time, keyTime);  // the beep comes first, then the wait
  // The clock stops exactly at the key, so nothing else delays the exit once it is typed.
  EXPECT_EQ(Device.Clock, keyTime);
  EXPECT_EQ(LastKey, 'x');
}

TEST_F(GameLoopTest, CtrlBreakWritesCaretCAtTheCursorAndEndsWith255) {
  Device.BreakAt(Millis(1500));
  EXPECT_EQ(ExitCodeOf(RunGame), 255);
  // Written over the well's bottom row in the interior's grey.
  EXPECT_EQ(ScreenRowText(20), "         │  ^C██████████  │");
  // The two characters cover columns 13 and 14, the left half-pair of the field, so two of its
  // twelve black cells turn grey.
  EXPECT_EQ(ScreenRowAttrs(20), "         fgggg..........ggf");
  EXPECT_EQ(Screen().CursorColumn, 11);  // the line break: start of the next line of the well
  // Row 21 is the last row of the interior, so the line break does not scroll and the text stays
  // on row 20.
  EXPECT_EQ(Screen().CursorRow, 21);
  EXPECT_EQ(Device.Clock, Millis(1500));
}

}  // namespace
