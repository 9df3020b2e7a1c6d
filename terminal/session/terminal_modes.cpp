#include "terminal_modes.h"

termios GameModes(const termios& found) {
  termios modes = found;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR);
  // Output goes out as the painter wrote it: a line feed only moves down, a carriage
  // return only to column 1, and a present is handed to the terminal in one piece
  // (the kernel's output processing passes the moves on a byte at a time).
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

bool SetGameModes(int fd, const termios& found) {
  const termios modes = GameModes(found);
  return tcsetattr(fd, TCSANOW, &modes) == 0;
}

bool RestoreModes(int fd, const termios& found) { return tcsetattr(fd, TCSANOW, &found) == 0; }
