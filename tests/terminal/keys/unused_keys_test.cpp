// Keys the game has no use for, as a terminal sends them: at game over each one ends
// the program, during play none of them moves the piece or ends the game. Replies a
// terminal sends are no keys.
#include "cp437.h"
#include "game_fixture.h"
#include "game_loop.h"
#include "key_decoder.h"
#include "piece_control.h"
#include "terminal_keys_device.h"

namespace {

struct UnusedKey {
  const char* Name;
  std::string Bytes;  // as the terminal sends them
  uint8_t Char;       // what NextKey gives first
  uint64_t Settles;   // microseconds of silence it needs before it counts
};

const UnusedKey UnusedKeys[] = {
    {"Ctrl-@", std::string(1, '\0'), 0, 0},  // 0, then the scan code 3
    {"Ctrl-\\", "\x1c", 0x1C, 0},
    {"Ctrl-]", "\x1d", 0x1D, 0},
    {"Ctrl-^", "\x1e", 0x1E, 0},
    {"Ctrl-_", "\x1f", 0x1F, 0},
    {"e acute", "\xc3\xa9", 0x82, 0},
    {"a character code page 437 lacks", "\xe2\x82\xac", Cp437Fallback, 0},
    {"a Latin-1 byte", "\xe9", Cp437Fallback, KeyDecoder::DefaultEscapeDelay},
    // Alt as an Esc before the key: extended keys, or characters, but never Esc.
    {"Alt-Backspace", "\x1b\x7f", 0, 0},
    {"Alt-Enter", "\x1b\r", 0, 0},
    {"Alt-Tab", "\x1b\t", 0, 0},
    {"Alt-Space", "\x1b ", ' ', 0},
    {"Alt-;", "\x1b;", 0, 0},
    {"Alt-\\", "\x1b\\", 0, 0},
    {"Alt-Up, Alt as an Esc before the arrow", "\x1b\x1b[A", 0, 0},
    {"Ctrl-Shift-Left", "\x1b[1;6D", 0, 0},
    {"Alt-Shift-Right", "\x1b[1;4C", 0, 0},
    {"Ctrl-Shift-F5", "\x1b[15;6~", 0, 0},
    {"Alt-P and a key in one write", "\x1bPa", 0, KeyDecoder::DefaultEscapeDelay},
    {"Alt-_ alone", "\x1b_", 0, KeyDecoder::DefaultEscapeDelay},
    {"rxvt's Ctrl-Left", "\x1bOd", 0, 0},
    {"rxvt's Shift-Insert", "\x1b[2$", 0, 0},
    {"keypad 5 without Num Lock", "\x1b[E", 0, 0},
};

char Letter(uint8_t gem) { return static_cast<char>('A' + gem - 1); }

class UnusedKeyTest : public GameTestOn<TerminalKeysDevice> {
 protected:
  // Stacks column 3 from row 5 to the floor as the first piece arrives, in two
  // colours the piece lacks: it lands after one step, no line forms, and the game is
  // over within the first second.
  void EndTheGameEarly() {
    Device.At(1, [] {
      uint8_t spare[2] = {}, found = 0;
      for (uint8_t colour = 1; found < 2; ++colour)
        if (colour != Piece[0] && colour != Piece[1] && colour != Piece[2]) spare[found++] = colour;
      for (int row = 5; row <= RowCount; ++row) Board(row, 3) = spare[row % 2];
    });
  }
  // The game from the start with keys at given times; true when the game was over,
  // beep and all, before the first key came. ExitCode is -2 when the game-over wait
  // was still waiting after the last key.
  bool OverBeforeTheKeys(std::initializer_list<std::pair<uint64_t, std::string>> keys) {
    EndTheGameEarly();
    for (const auto& [at, bytes] : keys) Device.BytesAt(at, bytes);
    try {
      ExitCode = ExitCodeOf(RunGame);
    } catch (const Stalled&) {
      ExitCode = -2;
    }
    return Board(3, 3) != 0 && !Device.Tones.empty() && Device.Tones.back().Hertz == 0 &&
           Device.Tones.back().Time < keys.begin()->first;
  }
  int ExitCode = -1;
};

TEST_F(UnusedKeyTest, EachEndsTheGameOverWaitWithZero) {
  for (const UnusedKey& key : UnusedKeys) {
    SCOPED_TRACE(key.Name);
    SetUp();
    EXPECT_TRUE(OverBeforeTheKeys({{Millis(2000), key.Bytes}}));
    EXPECT_EQ(ExitCode, 0);
    EXPECT_EQ(Device.Clock, Millis(2000) + key.Settles);
    EXPECT_EQ(LastKey, key.Char);
  }
}

TEST_F(UnusedKeyTest, DuringPlayNoneMovesThePieceOrEndsTheGame) {
  for (const UnusedKey& key : UnusedKeys) {
    SCOPED_TRACE(key.Name);
    SetUp();
    StartGame();
    Triple arrived{};
    Device.At(1, [&arrived] { arrived = Piece; });
    Device.BytesAt(Millis(100), key.Bytes + key.Bytes);
    EXPECT_EQ(ExitCodeOf(PlayPiece), -1);
    EXPECT_EQ(Device.Clock, Ticks(180));  // undisturbed: fifteen steps of twelve ticks
    const std::string column = "...";
    EXPECT_EQ(BottomRows(3),
              (Rows{column + Letter(arrived[2]) + "..", column + Letter(arrived[1]) + "..",
                    column + Letter(arrived[0]) + ".."}));
  }
}

TEST_F(UnusedKeyTest, ATerminalsReplyIsNoKey) {
  const std::string replies[] = {
      "\x1b]11;rgb:0000/0000/0000\x07",    // OSC, ended by BEL
      "\x1b]10;rgb:aaaa/aaaa/aaaa\x1b\\",  // OSC, ended by ST
      "\x1bP1$r0m\x1b\\",                  // DCS
      "\x1b_Gi=1;OK\x1b\\",                // APC
      "\x1b^private\x1b\\",                // PM
  };
  for (const std::string& reply : replies) {
    SCOPED_TRACE(reply.substr(1));
    SetUp();
    EXPECT_TRUE(OverBeforeTheKeys({{Millis(2000), reply}, {Millis(3000), "x"}}));
    EXPECT_EQ(ExitCode, 0);
    EXPECT_EQ(Device.Clock, Millis(3000));
    EXPECT_EQ(LastKey, 'x');

    SetUp();
    StartGame();
    Device.BytesAt(Millis(100), reply);
    EXPECT_EQ(ExitCodeOf(PlayPiece), -1);  // the fall goes on to the floor
    EXPECT_EQ(Device.Clock, Ticks(180));
  }
}

}  // namespace
