#include "terminal_modes.h"

termios GameModes(const termios& found) {
  termios modes = found;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR);
  // The painter moves down with a line feed and to column 1 with a carriage return.
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR | OCRNL | ONLRET | ONOCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

bool SetGameModes(int fd, const termios& found) {
  const termios modes = GameModes(found);
  return tcsetattr(fd, TCSANOW, &modes) == 0;
}

bool RestoreModes(int fd, const termios& found) { return tcsetattr(fd, TCSANOW, &found) == 0; }
