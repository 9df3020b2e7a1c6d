// The device of a real terminal, on ncursesw. Opening it checks the terminal,
// saves its modes and sets it up; every way out puts the modes back and leaves the
// last picture on the terminal with the cursor where the game left it.
#pragma once

#include "device.h"

// The terminal on standard input and output, ready for StartConsole. When either is
// not a terminal, or the terminal is smaller than 80x25, writes one line that says
// so to standard error and ends the program with exit code 2, the terminal untouched.
Device& OpenTerminal();
