#include "terminal_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// A pseudo-terminal in its kernel's default (cooked) modes: the game's side and
// the side a terminal emulator would hold.
class Pty {
 public:
  Pty() {
    Master = posix_openpt(O_RDWR | O_NOCTTY);
    if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0) return;
    Slave = open(ptsname(Master), O_RDWR | O_NOCTTY);
  }
  ~Pty() {
    if (Slave >= 0) close(Slave);
    if (Master >= 0) close(Master);
  }
  bool Ready() const { return Master >= 0 && Slave >= 0; }

  // Bytes readable from `fd` within `ms` milliseconds, up to `wanted` of them.
  static std::string Read(int fd, size_t wanted, int ms) {
    std::string got;
    pollfd ready{fd, POLLIN, 0};
    while (got.size() < wanted && poll(&ready, 1, ms) > 0) {
      char buffer[64];
      const ssize_t count = read(fd, buffer, sizeof buffer);
      if (count <= 0) break;
      got.append(buffer, static_cast<size_t>(count));
    }
    return got;
  }

  int Master = -1, Slave = -1;
};

TEST(TerminalModesTest, TheGameModesChangeOnlyWhatTheGameNeeds) {
  Pty pty;
  ASSERT_TRUE(pty.Ready());
  termios found;
  ASSERT_EQ(tcgetattr(pty.Slave, &found), 0);
  const termios game = GameModes(found);
  struct Flag {
    const char* Name;
    tcflag_t termios::*Field;
    tcflag_t Bit;
    bool On;
  };
  const Flag flags[] = {
      {"ICANON", &termios::c_lflag, ICANON, false}, {"ECHO", &termios::c_lflag, ECHO, false},
      {"ISIG", &termios::c_lflag, ISIG, true},      {"IXON", &termios::c_iflag, IXON, false},
      {"IXOFF", &termios::c_iflag, IXOFF, false},   {"ICRNL", &termios::c_iflag, ICRNL, false},
      {"OPOST", &termios::c_oflag, OPOST, false},
  };
  for (const Flag& flag : flags)
    EXPECT_EQ((game.*flag.Field & flag.Bit) != 0, flag.On) << flag.Name;
  EXPECT_EQ(game.c_cc[VMIN], 1);
  EXPECT_EQ(game.c_cc[VTIME], 0);
  EXPECT_EQ(game.c_cc[VINTR], found.c_cc[VINTR]);
  EXPECT_EQ(game.c_cc[VSUSP], found.c_cc[VSUSP]);
  EXPECT_EQ(game.c_cflag, found.c_cflag);
  EXPECT_EQ(cfgetospeed(&game), cfgetospeed(&found));
}

TEST(TerminalModesTest, OnATerminalKeysArriveAtOnceUnechoedAndALineFeedOnlyMovesDown) {
  Pty pty;
  ASSERT_TRUE(pty.Ready());
  termios found;
  ASSERT_EQ(tcgetattr(pty.Slave, &found), 0);
  ASSERT_TRUE(SetGameModes(pty.Slave, found));

  // Ctrl-C is taken as a signal (no process group waits for it here), Ctrl-S and
  // Enter are keys, and nothing waits for the end of a line.
  ASSERT_EQ(write(pty.Master, "\x03", 1), 1);
  ASSERT_EQ(write(pty.Master, "\x13q\r", 3), 3);
  EXPECT_EQ(Pty::Read(pty.Slave, 3, 1000), "\x13q\r");
  EXPECT_EQ(Pty::Read(pty.Master, 1, 0), "") << "the keys were echoed";

  ASSERT_EQ(write(pty.Slave, "a\nb\r", 4), 4);
  EXPECT_EQ(Pty::Read(pty.Master, 4, 1000), "a\nb\r");

  ASSERT_TRUE(RestoreModes(pty.Slave, found));
  ASSERT_EQ(write(pty.Slave, "a\n", 2), 2);
  EXPECT_EQ(Pty::Read(pty.Master, 3, 1000), "a\r\n") << "the modes found were not put back";
  termios back;
  ASSERT_EQ(tcgetattr(pty.Slave, &back), 0);
  EXPECT_EQ(back.c_lflag, found.c_lflag);
  EXPECT_EQ(back.c_iflag, found.c_iflag);
  EXPECT_EQ(back.c_oflag, found.c_oflag);
}

}  // namespace
