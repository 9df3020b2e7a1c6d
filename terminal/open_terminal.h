// The terminal device, for the game's composition root.
#pragma once

#include "device.h"

// The terminal on standard input and output, ready for StartConsole. When either is
// not a terminal, or the terminal cannot host the game, writes one line that says so
// to standard error and ends the program with exit code 2, the terminal untouched.
Device& OpenTerminal();
