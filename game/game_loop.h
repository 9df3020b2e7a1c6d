// The program's outer flow: start-up, a new game, one piece after another, game over.
#pragma once

// Seeds the random generator, clears the screen, shows the SCORE and well windows,
// plays one game and ends the program: 0 after game over and a key, 2 on Esc or
// when a window cannot be made or shown.
[[noreturn]] void RunGame();

// Everything before the first piece: seeds the random generator, clears the screen,
// shows the two windows (exit code 2 if one cannot be made or shown), empties the
// board, draws it, and sets the score, the speed and the line count to their start.
void StartGame();

// After each resolution: exactly 19 lines since the last speed-up make the fall
// faster (12, 8, 4, 2, 0 ticks a row) and start the count again.
void ApplySpeedUp();
