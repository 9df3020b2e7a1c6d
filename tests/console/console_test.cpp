// The console services on the scripted device.
#include "console.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "device.h"
#include "exit_code.h"
#include "keyboard.h"
#include "scripted_device.h"

namespace {

constexpr uint64_t Millis(uint64_t ms) { return ms * 1000; }

constexpr Keystroke Left{0, 75}, Up{0, 72}, Esc{27, 0}, AltBracket{0, 27};
constexpr Keystroke Char(char c) { return {static_cast<uint8_t>(c), 0}; }

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { StartConsole(Device); }
  void ShowBox() {  // a window with interior at columns 11 to 26, rows 2 to 21
    WindowHandle handle;
    ASSERT_TRUE(OpenWindow(handle, 10, 1, 27, 22, true, true, true, 0x70, 0x1E, 0x1C, " X "));
    ASSERT_TRUE(ShowWindow(handle));
  }
  ScriptedDevice Device;
};

TEST_F(ConsoleTest, WindowPositionsCountFromTheActiveRegion) {
  ShowBox();
  SetCursor(3, 19);
  EXPECT_EQ(Screen().CursorColumn, 13);
  EXPECT_EQ(Screen().CursorRow, 20);
  for (auto [column, row] : {std::pair{0, 1}, {1, 0}, {17, 1}, {1, 21}}) {
    SetCursor(static_cast<uint8_t>(column), static_cast<uint8_t>(row));  // outside: ignored
    EXPECT_EQ(Screen().CursorColumn, 13);
    EXPECT_EQ(Screen().CursorRow, 20);
  }
  PutTextInWindow("ABCD", 1, 15, 0x0E);  // runs over the frame and beyond: not clipped
  EXPECT_EQ(Screen().At(25, 2), (Cell{'A', 0x0E}));
  EXPECT_EQ(Screen().At(27, 2), (Cell{'C', 0x0E}));
  EXPECT_EQ(Screen().At(28, 2), (Cell{'D', 0x0E}));
  PutText("xy", 24, 60, 0x07);
  EXPECT_EQ(Screen().At(61, 24), (Cell{'y', 0x07}));
  EXPECT_EQ(Screen().CursorColumn, 13);  // writes leave the cursor alone
}

TEST_F(ConsoleTest, OnAMonochromeDisplayWindowWritesAreMappedAndScreenWritesNot) {
  Device.NoColour = true;
  StartConsole(Device);
  ShowBox();
  EXPECT_EQ(Screen().At(10, 2).Attr, 0x0F);  // the frame, 0x1E
  PutTextInWindow("A", 1, 1, 0x0C);
  PutText("B", 24, 60, 0x0C);
  EXPECT_EQ(Screen().At(11, 2).Attr, 0x07);
  EXPECT_EQ(Screen().At(60, 24).Attr, 0x0C);
}

TEST_F(ConsoleTest, ClearScreenClearsTheActiveRegionOnly) {
  ClearScreen();  // at start the whole screen is active
  EXPECT_EQ(Screen().At(80, 25), (Cell{' ', 0x07}));
  ShowBox();
  PutTextInWindow("zz", 5, 5, 0x4F);
  ClearScreen();
  EXPECT_EQ(Screen().At(15, 6), (Cell{' ', 0x70}));
  EXPECT_EQ(Screen().At(10, 6).Glyph, 0xB3);  // the frame is outside the region
  EXPECT_EQ(Screen().CursorColumn, 11);
  EXPECT_EQ(Screen().CursorRow, 2);
}

TEST_F(ConsoleTest, AnExtendedKeyGivesZeroThenItsScanCode) {
  Device.KeysAt(0, {Left, Char('q')});
  EXPECT_TRUE(KeyAvailable());
  EXPECT_EQ(NextKey(), 0);
  EXPECT_TRUE(KeyAvailable());  // the scan code waits
  EXPECT_EQ(NextKey(), 75);
  EXPECT_EQ(NextKey(), 'q');
  EXPECT_FALSE(KeyAvailable());
  EXPECT_EQ(Device.Clock, 0u);  // nothing waited
}

TEST_F(ConsoleTest, NextKeyWaitsForTheKeyAndShowsTheScreenMeanwhile) {
  Device.KeysAt(Millis(700), {Char('k')});
  PutText("hello", 1, 1, 0x07);
  EXPECT_EQ(NextKey(), 'k');
  EXPECT_EQ(Device.Clock, Millis(700));
  ASSERT_FALSE(Device.Frames.empty());
  EXPECT_EQ(Device.Frames.back().Cells[0].Glyph, 'h');
}

TEST_F(ConsoleTest, FlushKeyboardDiscardsKeysButNotACtrlBreak) {
  Device.KeysAt(0, {Char('a'), Char('b'), Up});
  Device.BreakAt(0);
  FlushKeyboard();
  EXPECT_TRUE(KeyAvailable());  // the Ctrl-Break still waits
  ShowBox();
  SetCursor(3, 19);
  EXPECT_EQ(ExitCodeOf(NextKey), 255);
  EXPECT_EQ(Screen().At(13, 20), (Cell{'^', 0x70}));
  EXPECT_EQ(Screen().At(14, 20), (Cell{'C', 0x70}));
  EXPECT_EQ(Screen().CursorColumn, 11);
  EXPECT_EQ(Screen().CursorRow, 21);
}

TEST_F(ConsoleTest, FormatNumberPadsOnTheLeftAndNeverCuts) {
  struct Case {
    int32_t Value;
    uint8_t Width;
    std::string_view Text;
  };
  const Case cases[] = {{0, 5, "    0"}, {65535, 5, "65535"}, {123456, 5, "123456"},
                        {42, 0, "42"},   {-7, 4, "  -7"},     {9, 1, "9"}};
  for (const Case& c : cases) {
    ShortString text;
    FormatNumber(c.Value, c.Width, text);
    EXPECT_EQ(text.View(), c.Text);
  }
}

TEST_F(ConsoleTest, TheTickCounterRunsAtEighteenPointTwoTicksASecond) {
  EXPECT_EQ(MicrosToTicks(1'000'000), 18u);
  EXPECT_EQ(MicrosToTicks(3'600'000'000), 65'543u);  // 1,193,180 * 3600 / 65,536
  for (uint64_t tick : {1ull, 12ull, 180ull, 65'536ull, 4'294'967'296ull}) {
    EXPECT_EQ(MicrosToTicks(TicksToMicros(tick)), tick);
    EXPECT_EQ(MicrosToTicks(TicksToMicros(tick) - 1), tick - 1);
  }
  Device.Clock = TicksToMicros(7);
  EXPECT_EQ(TickCount(), 7u);
  Device.SetTickCounter(0xFFFF'FFFF);
  Device.Clock = TicksToMicros(8);
  EXPECT_EQ(TickCount(), 0u);  // 32 bits wrap
}

TEST_F(ConsoleTest, WaitForKeyOrTickSleepsToTheTickOrTheKey) {
  WaitForKeyOrTick(12);
  EXPECT_EQ(Device.Clock, TicksToMicros(12));
  Device.KeysAt(Millis(800), {Char('a')});
  WaitForKeyOrTick(100);
  EXPECT_EQ(Device.Clock, Millis(800));
  WaitForKeyOrTick(100);  // a key waits: returns at once
  EXPECT_EQ(Device.Clock, Millis(800));
}

TEST_F(ConsoleTest, WaitForKeyOrTickNeverReturnsTwiceInOneTickWithoutAKey) {
  struct Call {
    uint32_t Tick;   // the argument
    uint64_t After;  // the clock when it returns
  };
  const uint64_t start = TicksToMicros(70'000) + 5;  // long after tick 12
  Device.Clock = start;
  Device.KeysAt(TicksToMicros(70'003) + 10, {Char('k')});
  const Call calls[] = {
      {12, start},                       // behind: the first time at once
      {12, TicksToMicros(70'001)},       // then once a tick
      {12, TicksToMicros(70'002)},       //
      {70'002, TicksToMicros(70'003)},   // reached, but this tick was given already
      {12, TicksToMicros(70'003) + 10},  // a key wakes the sleep at once
      {12, TicksToMicros(70'003) + 10},  // and while it waits, nothing sleeps
  };
  for (const Call& call : calls) {
    WaitForKeyOrTick(call.Tick);
    EXPECT_EQ(Device.Clock, call.After) << call.Tick;
  }
}

// A terminal flooded with keys for 10 s: every read finds a full buffer, 1 ms after
// the last.
class FloodedDevice : public ScriptedDevice {
 public:
  void ReadKeys(Keyboard& into) override {
    ScriptedDevice::ReadKeys(into);  // runs what is due
    if (Clock >= Millis(10'000)) return;
    Clock += Millis(1);
    while (!into.Full()) into.Push(Char('x'));
  }
};

TEST(FloodedConsoleTest, AFloodOfKeysHoldsNeitherTheProgramNorACtrlBreak) {
  FloodedDevice device;
  StartConsole(device);
  device.BreakAt(Millis(100));
  EXPECT_TRUE(KeyAvailable());
  EXPECT_LT(device.Clock, Millis(1000));  // long before the flood ends
  const int code = ExitCodeOf([] {
    for (;;)
      if (KeyAvailable()) NextKey();
  });
  EXPECT_EQ(code, 255);
  EXPECT_LT(device.Clock, Millis(200));
}

// While the display is too small, the waits of play keep only the keys that end it;
// the game-over wait takes any key.
TEST_F(ConsoleTest, WhileTooSmallOnlyTheKeysThatEndPlayAreKept) {
  Device.TooSmallAt(Millis(10), true);
  Device.KeysAt(Millis(20), {Left, Char('a'), Up});
  Device.KeysAt(Millis(30), {AltBracket});
  Device.KeysAt(Millis(40), {Char('b'), Esc});
  Device.KeysAt(Millis(50), {Char('c')});
  Device.TooSmallAt(Millis(60), false);
  Device.KeysAt(Millis(70), {Char('d')});
  WaitForKeyOrTick(1000);  // no deadline ends it while too small, only a key that counts
  EXPECT_EQ(Device.Clock, Millis(30));
  EXPECT_EQ(NextKey(), 0);
  EXPECT_EQ(NextKey(), 27);
  Pause(100);  // keys typed meanwhile wait in the buffer, if they count
  EXPECT_EQ(NextKey(), 27);
  EXPECT_EQ(NextKey(), 'd');  // large enough again: every key counts
  Device.TooSmallAt(Millis(200), true);
  Device.KeysAt(Millis(210), {Char('e')});
  EXPECT_EQ(NextKey(), 'e');  // the game-over wait: every key counts
}

TEST(TooSmallAtStartTest, TheConsoleWaitsUntilTheDisplayCanShowTheScreen) {
  struct Case {
    const char* Name;
    std::vector<Keystroke> Keys;  // typed at 1 s, while too small
    bool Break;                   // a Ctrl-Break at 2 s
    int Code;                     // -1: started at 3 s, when the display grew
  };
  const Case cases[] = {
      {"other keys do nothing", {Left, Char('a'), Char('\r')}, false, -1},
      {"Esc quits", {Char('a'), Esc}, false, 2},
      {"Alt-] quits", {AltBracket}, false, 2},
      {"Ctrl-Break quits", {}, true, 255},
  };
  for (const Case& c : cases) {
    ScriptedDevice device;
    device.Small = true;
    if (!c.Keys.empty()) device.KeysAt(Millis(1000), c.Keys);
    if (c.Break) device.BreakAt(Millis(2000));
    device.TooSmallAt(Millis(3000), false);
    const int code = ExitCodeOf([&] { StartConsole(device); });
    EXPECT_EQ(code, c.Code) << c.Name;
    EXPECT_EQ(device.Clock, c.Code == -1 ? Millis(3000)
                            : c.Break    ? Millis(2000)
                                         : Millis(1000))
        << c.Name;
    if (c.Code == -1) {
      EXPECT_FALSE(KeyAvailable()) << c.Name;  // nothing typed is left over
    }
    if (c.Break) {
      EXPECT_EQ(Screen().At(1, 1).Glyph, '^') << c.Name;
    }
  }
}

TEST_F(ConsoleTest, PauseShowsTheScreenThenWaitsExactly) {
  const uint32_t presents = Device.Presents;
  Pause(100);
  Pause(25);
  EXPECT_EQ(Device.Clock, Millis(125));
  EXPECT_EQ(Device.Presents, presents + 2);
}

TEST_F(ConsoleTest, APresentShowsTheRowsWrittenSinceTheLastOne) {
  Pause(1);
  EXPECT_EQ(Device.PresentedRows, EveryRow) << "the first present: all of a new screen";
  Pause(1);
  EXPECT_EQ(Device.PresentedRows, 0u);
  ShowBox();  // rows 1 to 22
  PutText("x", 24, 3, 0x07);
  Pause(1);
  EXPECT_EQ(Device.PresentedRows, ((1u << 22) - 1) | (1u << 23));
  PutTextInWindow("y", 5, 1, 0x07);  // the box's interior starts on row 2
  Pause(1);
  EXPECT_EQ(Device.PresentedRows, 1u << 5);
}

TEST_F(ConsoleTest, TonesAtOrBelowEighteenHertzAreIgnored) {
  Device.Tones.clear();
  Tone(18);
  Tone(19);
  Silence();
  ASSERT_EQ(Device.Tones.size(), 2u);
  EXPECT_EQ(Device.Tones[0].Hertz, 19);
  EXPECT_EQ(Device.Tones[1].Hertz, 0);
}

TEST_F(ConsoleTest, RandomNumbersStayBelowTheirBoundAndRepeatForASeed) {
  SeedRandom();
  uint16_t first[50];
  int seen[6] = {};
  for (uint16_t& value : first) {
    value = RandomBelow(6);
    ASSERT_LT(value, 6);
    ++seen[value];
  }
  for (int count : seen) EXPECT_GT(count, 0);
  EXPECT_EQ(RandomBelow(0), 0);
  SeedRandom();
  for (uint16_t value : first) EXPECT_EQ(RandomBelow(6), value);
}

}  // namespace
