// What stands behind the console services: the only code that touches the outside
// world. The terminal device (terminal/) drives a real terminal through terminfo; the
// scripted device runs on a virtual clock for tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "keyboard.h"
#include "text_screen.h"

constexpr uint64_t Forever = UINT64_MAX;  // a Sleep with no deadline

class Device {
 public:
  // Microseconds on the device's clock, never going back.
  virtual uint64_t Now() = 0;
  // The tick count when Now() was 0.
  virtual uint32_t TickBase() { return 0; }
  // Shows the screen as it stands now.
  virtual void Present(const TextScreen& screen) = 0;
  // Sleeps until Now() reaches `until`, input arrives, or something else needs a
  // look; callers test their condition again, so an early return is harmless.
  virtual void Sleep(uint64_t until) = 0;
  // Input bytes that have arrived; never waits. Returns how many were stored.
  virtual size_t ReadInput(uint8_t* buffer, size_t capacity) = 0;
  // True once for each Ctrl-Break (Ctrl-C) since the last call.
  virtual bool TakeBreak() = 0;
  virtual void StartTone(uint16_t hertz) = 0;
  virtual void StopTone() = 0;
  // A seed for the random generator, from the time of day on a real machine.
  virtual uint32_t RandomSeed() = 0;
  // The attribute under the cursor when the program started.
  virtual uint8_t StartAttribute() { return 0x07; }
  // A display without colours: window writes use the monochrome mapping.
  virtual bool Monochrome() { return false; }
  // Microseconds of silence after an Esc byte that make it the Esc key rather than
  // the start of a key's sequence.
  virtual uint64_t EscapeDelay() { return Keyboard::EscapeDelay; }
  // Shows the last frame, gives the terminal back and ends with the code.
  [[noreturn]] virtual void Exit(uint8_t code, const TextScreen& screen) = 0;

 protected:
  ~Device() = default;  // devices are never deleted through this interface
};

// The terminal on standard input and output, ready for StartConsole. When either is
// not a terminal, or the terminal cannot host the game, writes one line that says so
// to standard error and ends the program with exit code 2, the terminal untouched.
// Defined by the terminal library, which only the game's executable links.
Device& OpenTerminal();

// Starts the console services on a device: screen cleared to the start attribute,
// speaker silent, keyboard empty, no window open, the whole screen active.
void StartConsole(Device& device);

// The console's text screen, for devices and tests to read.
const TextScreen& Screen();

// Tick arithmetic of the PC timer: 65,536 / 1,193,180 seconds a tick.
uint64_t MicrosToTicks(uint64_t micros);
uint64_t TicksToMicros(uint64_t ticks);  // the first microsecond of the tick
