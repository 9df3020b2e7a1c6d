// Drop the cursor moves a terminal that translates its output would not pass on.
#pragma once

#include <termios.h>

#include "terminfo_capabilities.h"

// Return `caps` without the cursor moves that a terminal with output modes `output`
// would change on the way: where it turns a line feed into a new line, or a carriage
// return into a line feed, drop those moves and leave the painter the next best. Made
// before the painter opens, for a terminal the game writes to but does not read (it
// keeps its own modes).
Capabilities WithoutTranslatedMoves(Capabilities caps, const termios& output);
