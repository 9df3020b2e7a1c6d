// What the page's scripts (page_*.js, linked in by web_library.js) do for the device.
// Times are the page's clock in microseconds: it stands still while the page is hidden.
#pragma once

#include <cstdint>

extern "C" {
// The sixteen colours as 0xRRGGBB, before anything is drawn.
void PageSetPalette(const uint32_t* rgb);
double PageNow();
// Draws `count` cells, two words each: column | row << 8 | glyph << 16 | attribute << 24,
// then the character the glyph shows (the page's fallback where it has no bitmap of
// its own); then puts the cursor at a screen position.
void PageDraw(const uint32_t* cells, int count, int cursorColumn, int cursorRow);
// Gives the browser its event loop back until the page's clock reaches `until`, a key
// arrives, or at once when one waits; a negative `until` waits for a key alone.
void PageSleep(double until);
// The next key the page took: writes its KeyboardEvent code ("ArrowLeft", "KeyA") into
// `code`, at most `capacity` bytes with the closing zero, and returns the character it
// types (a Unicode code point, 0 for none) << 3 | Alt 4 | Ctrl 2 | Shift 1; -1 when
// none waits.
int PageNextKey(char* code, int capacity);
int PageTakeBreak();  // 1 once for each Ctrl-Break
// The speaker on; returns the moment on the page's clock its sound starts from.
double PageStartTone(int hertz);
// The speaker off, as from a moment on the page's clock.
void PageStopTone(double at);
uint32_t PageRandom();
// Shows how the game ended and stops the program where it stands: never returns.
[[noreturn]] void PageExit(int code);
}
