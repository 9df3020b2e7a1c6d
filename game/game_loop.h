// Runs the program's outer flow: start up, play one piece after another, end at game over.
#pragma once

// Seeds the random generator, clears the screen, shows the SCORE and well windows,
// plays one game and ends the program: 0 after game over and a key, 2 on Esc or
// when a window cannot be made or shown.
[[noreturn]] void RunGame();

// Prepares the first piece: seeds the random generator, clears the screen, shows the
// two windows (exit code 2 if one cannot be made or shown), empties and draws the
// board, and sets the score, the speed and the line count to their start.
void StartGame();

// Speeds up the fall (12, 8, 4, 2, 0 ticks a row) when, after a resolution, exactly 19
// lines have been cleared since the last speed-up, and starts the count again.
void ApplySpeedUp();
