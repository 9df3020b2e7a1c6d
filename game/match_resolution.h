// Resolves a landing: removes the lines of three, lets the gems above fall, repeats
// for chains, shows the score.
#pragma once

#include "playfield.h"

// Removes every line of three, lets the gems above fall in visible one-row steps and
// repeats until nothing more goes; beeps once if anything went, then shows the score
// at screen row 24, column 60.
void ResolveMatches();

// Marks every line of three that starts at (row, column) of `board` in one of the
// four directions, counting each in Score and MatchCount.
void CheckCell(uint8_t column, uint8_t row, Grid board);

// Closes the gaps under gems one row per pass, pausing 100 ms and redrawing after
// every pass, the last one that moved nothing included.
void ApplyGravity();

// Sounds a 300 Hz tone for 25 ms.
void Beep();
