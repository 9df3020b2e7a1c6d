// What stands behind the console services: the only code that touches the outside
// world. Each device speaks its own input and hands the console PC keystrokes: one for
// a Unix terminal, one for a web page, one for the Windows console, and the test
// devices, which run on a virtual clock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "keyboard.h"
#include "text_screen.h"

constexpr uint64_t Forever = UINT64_MAX;  // a Sleep with no deadline

class Device {
 public:
  // Read the device's clock in microseconds; it never goes back, and the tick counter
  // counts it in ticks.
  virtual uint64_t Now() = 0;
  // Show the screen as it stands now.
  virtual void Present(const TextScreen& screen) = 0;
  // Sleep until Now() reaches `until`, keys or a break arrive, or something else
  // needs a look; callers test their condition again, so an early return is
  // harmless. While the display is too small the deadline does not end it.
  virtual void Sleep(uint64_t until) = 0;
  // Hand the keystrokes that have arrived straight to `into` in typing order, and
  // note there each Ctrl-Break (Ctrl-C); never wait. A full keyboard drops what it
  // cannot take, as a PC's buffer does.
  virtual void ReadKeys(Keyboard& into) = 0;
  // Forget a key the device is still telling apart (a terminal's lone Esc within its
  // delay): a flush of the keyboard loses what was typed before it.
  virtual void DropPendingKeys() {}
  // Answer true while the display cannot show the screen (a terminal too small for
  // it). The device's clock stands still meanwhile, and the console keeps only the
  // keys that end the game.
  virtual bool TooSmall() { return false; }
  virtual void StartTone(uint16_t hertz) = 0;
  virtual void StopTone() = 0;
  // Give a seed for the random generator: the time of day on a real machine.
  virtual uint32_t RandomSeed() = 0;
  // Give the attribute under the cursor when the program started.
  virtual uint8_t StartAttribute() { return 0x07; }
  // Answer true for a display without colours: window writes use the monochrome
  // mapping.
  virtual bool Monochrome() { return false; }
  // Show the last frame, give the display back and end the program with `code`.
  [[noreturn]] virtual void Exit(uint8_t code, const TextScreen& screen) = 0;

 protected:
  ~Device() = default;  // a device lives for the whole run and is never deleted
};

// Start the console services on a device: screen cleared to the start attribute,
// speaker silent, keyboard empty, no window open, the whole screen active. While the
// display is too small, wait until it is not, the clock not yet running; Esc (or
// Alt-]) ends the program meanwhile with exit code 2, a Ctrl-Break with 255.
void StartConsole(Device& device);

// Convert between microseconds and ticks of the PC timer (65,536 / 1,193,180 s each).
uint64_t MicrosToTicks(uint64_t micros);
uint64_t TicksToMicros(uint64_t ticks);  // the first microsecond of the tick

// For tests only: read the console's text screen as the game left it, and count
// every write to each of its cells from now on into `counters` (ScreenCells of them,
// row by row; null to stop), until the next StartConsole.
const TextScreen& Screen();
void CountCellWrites(uint32_t* counters);
