// A terminal's bytes in play, through the path a real terminal's bytes take: the Esc
// delay, a sequence split by a slow link or a busy machine, Alt and the modifiers a
// PC lacks.
#include <vector>

#include "console.h"
#include "game_fixture.h"
#include "game_loop.h"
#include "key_decoder.h"
#include "piece_control.h"
#include "terminal_keys_device.h"

namespace {

using TerminalGameTest = GameTestOn<TerminalKeysDevice>;

// Every key available now, as NextKey hands them out.
std::vector<uint8_t> KeysNow() {
  std::vector<uint8_t> keys;
  while (KeyAvailable()) keys.push_back(NextKey());
  return keys;
}

TEST(TerminalKeysConsoleTest, TheDevicesEscDelayTellsAnEscFromASplitSequence) {
  TerminalKeysDevice device(1, Millis(200));
  StartConsole(device);
  device.BytesAt(0, "\x1b");
  device.BytesAt(Millis(150), "[C");  // an arrow split by a slow link
  device.BytesAt(Millis(300), "\x1b");
  EXPECT_EQ(NextKey(), 0);
  EXPECT_EQ(NextKey(), 77);
  EXPECT_EQ(device.Clock, Millis(150));
  EXPECT_EQ(NextKey(), 27);
  EXPECT_EQ(device.Clock, Millis(500));
}

// An Esc read alone at 100 ms and the rest of Left, "[D", arriving later: what has
// arrived is read before the Esc is judged, so only a silence the game saw past the
// Esc delay (25 ms) makes it an Esc.
TEST(TerminalKeysConsoleTest, AnArrowIsSplitOnlyByASilenceSeenPastTheDelay) {
  struct Case {
    const char* Name;
    uint64_t Tail;                // ms after the Esc that "[D" arrives
    std::vector<uint64_t> Looks;  // ms after the Esc that the game looks at its keys
    std::vector<uint8_t> Keys;    // what NextKey hands out, in order
  };
  const Case cases[] = {
      {"the rest came at once", 10, {0, 10}, {0, 75}},
      {"the rest came while the game was busy past the delay", 30, {0, 40}, {0, 75}},
      {"a look at the delay found silence", 30, {0, 25, 40}, {27, '[', 'D'}},
      {"no rest: a lone Esc counts at the delay", 1000, {0, 24, 25}, {27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TerminalKeysDevice device;
    StartConsole(device);
    device.BytesAt(Millis(100), "\x1b");
    device.BytesAt(Millis(100 + c.Tail), "[D");
    std::vector<uint8_t> keys;
    for (uint64_t look : c.Looks) {
      device.Clock = Millis(100 + look);  // nothing read meanwhile: the game was busy
      for (uint8_t key : KeysNow()) keys.push_back(key);
    }
    EXPECT_EQ(keys, c.Keys);
  }
}

TEST(TerminalKeysConsoleTest, AFlushForgetsALoneEscStillBeingToldApart) {
  TerminalKeysDevice device;
  StartConsole(device);
  device.BytesAt(0, "\x1b");
  device.BytesAt(Millis(100), "x");
  Pause(10);
  FlushKeyboard();  // the Esc came before: it is lost like any key typed so far
  EXPECT_EQ(NextKey(), 'x');
}

class TerminalPieceTest : public TerminalGameTest {
 protected:
  void SetUp() override {
    TerminalGameTest::SetUp();
    StartGame();
  }
};

TEST_F(TerminalPieceTest, ALoneEscOrAltBracketEndsTheGameOnceItStandsAlone) {
  struct Case {
    const char* Bytes;  // at 500 ms
    uint64_t End;
  };
  const Case cases[] = {
      {"\x1b", Millis(500) + KeyDecoder::DefaultEscapeDelay},
      {"\x1b\x1b", Millis(500) + KeyDecoder::DefaultEscapeDelay},  // Esc twice in a hurry
      {"\x1b]", Millis(500) + KeyDecoder::DefaultEscapeDelay},
      // Alt-] and another key in one write: no reply ends, so it was Alt-] after all.
      {"\x1b]a", Millis(500) + KeyDecoder::DefaultEscapeDelay},
      {"\x1b]\r", Millis(500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bytes + 1);
    SetUp();
    Device.BytesAt(Millis(500), c.Bytes);
    EXPECT_EQ(ExitCodeOf(PlayPiece), 2);
    EXPECT_EQ(Device.Clock, c.End);
    for (uint8_t cell : Board.Cells) EXPECT_EQ(cell, 0);
  }
}

TEST_F(TerminalPieceTest, ModifiersThePcLacksLeaveTheArrowAndAltIsNoEsc) {
  struct Case {
    const char* Name;
    const char* Bytes;  // at 10 ms
    int Column;         // the piece's column afterwards
  };
  const Case cases[] = {
      {"rxvt's Shift-Left, Left as Shift-Left is on a PC", "\x1b[d", 2},
      {"Meta-Left", "\x1b[1;9D", 2},
      {"Alt-Left as an Esc before Left: neither Esc nor Left", "\x1b\x1b[D", 3},
      {"Ctrl-Shift-Left, Ctrl-Left", "\x1b[1;6D", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Device.BytesAt(Millis(10), c.Bytes);
    EXPECT_EQ(ExitCodeOf(PlayPiece), -1);
    EXPECT_EQ(PieceCol, c.Column);
  }
}

}  // namespace
