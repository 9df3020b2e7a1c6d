// Plays one falling piece, from its arrival at the top of the well to its landing.
#pragma once

// Brings a new piece of three random gems into column 3, lets it fall one row per
// StepDelay ticks under keyboard control, and stores its gems in Board where it
// comes to rest. Esc ends the program with exit code 2.
void PlayPiece();
