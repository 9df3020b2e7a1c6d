// The Windows console the program was started in, as the console services' device.
#pragma once

#include "device.h"

// The console on standard input and output, ready for StartConsole. When either is
// not a console, writes one line that says so to standard error and ends the program
// with exit code 2, the console untouched.
Device& OpenWindowsConsole();
