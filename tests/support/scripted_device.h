// Run the program for a test on a virtual clock that only waiting advances, with input
// scheduled at virtual times, recording every presented frame and every tone with its time.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "device.h"

// Thrown by Exit: the test catches the exit code.
struct Terminated {
  uint8_t Code;
};

// Thrown when the program waits with nothing scheduled: it would wait for ever.
struct Stalled {};

// Thrown when the program reads the clock a million times while it stands still: it
// polls without ever waiting, and on a real machine that loop would spin.
struct Spinning {};

class ScriptedDevice : public Device {
 public:
  struct Frame {
    uint64_t Time;                        // microseconds
    std::array<Cell, ScreenCells> Cells;  // the picture
    uint8_t CursorColumn, CursorRow;
  };
  struct ToneEvent {
    uint64_t Time;   // microseconds
    uint16_t Hertz;  // 0: the speaker went silent
  };

  explicit ScriptedDevice(uint32_t seed = 1) : Seed(seed) {}

  // Type keystrokes at a virtual time (microseconds).
  void KeysAt(uint64_t micros, std::vector<Keystroke> keys);
  // Make the display too small to show the screen (true), or large enough again
  // (false), from a virtual time on. The virtual clock goes on meanwhile; a sleep ends
  // only for an event.
  void TooSmallAt(uint64_t micros, bool tooSmall);
  // Press Ctrl-Break at a virtual time.
  void BreakAt(uint64_t micros);
  // Runs an action at a virtual time, as the outside world would.
  void At(uint64_t micros, std::function<void()> action);
  // Set the tick counter to count on from `value`: the device's clock jumps ahead by
  // whole ticks, as after a long stop, while the virtual clock goes on.
  void SetTickCounter(uint32_t value);

  uint64_t Clock = 0;         // virtual microseconds; Now() reads them, moved by the tick counter
  bool NoColour = false;      // pretend the display is monochrome
  bool Small = false;         // pretend the display is too small for the screen
  bool RecordFrames = true;   // keep the pictures, not just count them
  std::vector<Frame> Frames;  // presented pictures, each different from the one before
  std::vector<ToneEvent> Tones;  // speaker on and off
  uint32_t Presents = 0;         // times the screen was shown, changed or not
  uint32_t PresentedRows = 0;    // the rows the screen had written at the last present

  uint64_t Now() override;
  void Present(const TextScreen& screen) override;
  void Sleep(uint64_t until) override {
    SleepUntil(until == Forever ? Forever : VirtualTime(until));
  }
  void ReadKeys(Keyboard& into) override;
  bool TooSmall() override { return Small; }
  void StartTone(uint16_t hertz) override { Tones.push_back({Clock, hertz}); }
  void StopTone() override { Tones.push_back({Clock, 0}); }
  uint32_t RandomSeed() override { return Seed; }
  bool Monochrome() override { return NoColour; }
  [[noreturn]] void Exit(uint8_t code, const TextScreen& screen) override;

 protected:
  // Sleep until the virtual clock reaches `until`, or an event comes first.
  virtual void SleepUntil(uint64_t until);

 private:
  struct Event {
    uint64_t Time;
    std::function<void()> Action;
  };
  bool RunDueEvent(uint64_t until);  // runs the earliest event at or before `until`
  // The device's clock at a virtual time: as many ticks ahead as SetTickCounter moved
  // the counter, at the same place in the tick, so that ticks begin at the same
  // virtual times whatever the counter reads.
  uint64_t DeviceTime(uint64_t virtualTime) const;
  // The first virtual time at which the device's clock reads `deviceTime` or later.
  uint64_t VirtualTime(uint64_t deviceTime) const;

  uint32_t Seed;
  uint64_t TickShift = 0;       // ticks the device's clock runs ahead of the virtual clock
  std::vector<Event> Events;    // in order of time, then of scheduling
  std::deque<Keystroke> Input;  // keystrokes arrived and not yet read
  bool Break = false;           // a Ctrl-Break not yet taken
  uint64_t ReadAt = 0;          // the clock at the last reading ...
  uint32_t ReadsAt = 0;         // ... and how many readings it has had
};
