// The services the game calls: a PC text screen with framed windows, the keyboard,
// the speaker, the tick counter, pauses, random numbers, number formatting and exit.
// Positions count from 1: on the screen (columns 1 to 80, rows 1 to 25) or from the
// top-left cell of the active region. Nothing here reaches the display at once:
// writes change the in-memory text screen, which the device shows when the program
// waits.
#pragma once

#include <cstdint>
#include <string_view>

using WindowHandle = uint8_t;  // index of a window made by OpenWindow, in TextScreen::Windows

// A text of up to 255 characters, kept in place so that play allocates nothing.
struct ShortString {
  uint8_t Length = 0;  // characters in use
  char Chars[255] = {};
  std::string_view View() const { return {Chars, Length}; }
};

// Makes a window with outer rectangle (x1, y1)-(x2, y2) in screen positions; draws
// nothing. Framed: the frame takes the outer cells and the interior is one cell
// smaller on every side. Cleared: the interior is blanked when first shown. Saved
// asks for the contents to be kept for a redisplay; a window is shown only once, so
// nothing is kept. False when no window can be made there.
bool OpenWindow(WindowHandle& handle, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, bool framed,
                bool cleared, bool saved, uint8_t windowAttr, uint8_t frameAttr, uint8_t headerAttr,
                std::string_view header);

// Draws the window; its interior becomes the active region, its attribute the
// current one, the cursor goes to the interior's top-left. False if already shown.
bool ShowWindow(WindowHandle handle);

// The active region to spaces in the current attribute; cursor to its top-left.
void ClearScreen();

// Moves the cursor to a position of the active region; ignored outside it.
void SetCursor(uint8_t column, uint8_t row);

// Writes text at a position of the active region, not clipped to it, in the
// attribute mapped for the display. The cursor does not move.
void PutTextInWindow(std::string_view text, uint8_t row, uint8_t column, uint8_t attribute);

// Writes text at a screen position in the attribute as given. The cursor does not move.
void PutText(std::string_view text, uint8_t row, uint8_t column, uint8_t attribute);

// True while a keystroke, the scan code of an extended key, or a Ctrl-Break waits.
// Never waits.
bool KeyAvailable();

// Waits for a keystroke and returns its character; an extended key gives 0, then its
// scan code at the next call. After a Ctrl-Break it writes "^C" and a line break at
// the cursor and ends the program with exit code 255.
uint8_t NextKey();

// Discards the keystrokes typed so far; reads and waits for nothing.
void FlushKeyboard();

// Returns once a key waits or the tick counter has reached `tick` (or has moved on
// otherwise), but never twice within one tick without a key: once `tick` is behind
// (after a long stop from outside), a poll loop wakes once a tick and cannot spin.
// Sleeps meanwhile, so a poll loop costs one wake-up per step.
void WaitForKeyOrTick(uint32_t tick);

// Speaker on at the given frequency; 18 Hz or less is ignored. Silence turns it off.
void Tone(uint16_t hertz);
void Silence();

// Shows the screen, then waits the given number of milliseconds.
void Pause(uint16_t milliseconds);

// The tick counter: 1,193,180 / 65,536 ticks a second (about 18.2), 32 bits.
uint32_t TickCount();

// Seeds the random generator from the time of day.
void SeedRandom();

// A pseudo-random integer in [0, n); 0 when n is 0.
uint16_t RandomBelow(uint16_t n);

// The decimal form of value, padded on the left with spaces to width, never cut.
void FormatNumber(int32_t value, uint8_t width, ShortString& text);

// Ends the program with the exit code; the screen stays as it is.
[[noreturn]] void Terminate(uint8_t code);
