// Cursor moves as a terminal that translates its output would pass them on.
#pragma once

#include <termios.h>

#include "terminfo_capabilities.h"

// The capabilities without the cursor moves that a terminal with output modes
// `output` would not pass on as they are: where it turns a line feed into a new
// line or a carriage return into a line feed, those moves are dropped and the
// painter takes the next best. Matters for a terminal the game writes to but does
// not read, which keeps its own modes.
Capabilities WithoutTranslatedMoves(Capabilities caps, const termios& output);
