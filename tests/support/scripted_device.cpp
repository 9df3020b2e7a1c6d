/*
 * Plays the outside world for the program under test: timed actions, a virtual clock and a record
 * of the pictures shown. The actions wait in one list sorted by time; sleeping runs the earliest
 * one due and ends there, while reading keys runs everything already due. Actions queue
 * keystrokes, set flags or move the clock themselves. The program sees the clock through
 * DeviceTime, and its sleeps come back through VirtualTime, so both must apply the same shift of
 * whole ticks.
 */
#include "scripted_device.h"

#include <algorithm>

void ScriptedDevice::At(uint64_t micros, std::function<void()> action) {
  // After every event of the same time: actions scheduled together run in order.
  auto later =
      std::upper_bound(Events.begin(), Events.end(), micros,
                       [](uint64_t time, const Event& event) { return time < event.Time; });
  Events.insert(later, Event{micros, std::move(action)});
}

void ScriptedDevice::KeysAt(uint64_t micros, std::vector<Keystroke> keys) {
  At(micros,
     [this, keys = std::move(keys)] { Input.insert(Input.end(), keys.begin(), keys.end()); });
}

void ScriptedDevice::TooSmallAt(uint64_t micros, bool tooSmall) {
  At(micros, [this, tooSmall] { Small = tooSmall; });
}

void ScriptedDevice::BreakAt(uint64_t micros) {
  At(micros, [this] { Break = true; });
}

uint64_t ScriptedDevice::Now() {
  if (Clock != ReadAt) {
    ReadAt = Clock;
    ReadsAt = 0;
  }
  if (++ReadsAt == 1'000'000) throw Spinning{};
  return DeviceTime(Clock);
}

void ScriptedDevice::SetTickCounter(uint32_t value) {
  const auto counter = static_cast<uint32_t>(MicrosToTicks(DeviceTime(Clock)));
  // The subtraction wraps at 32 bits: going from counter 10 to value 4 adds 4,294,967,290 ticks to
  // the shift.
  TickShift += static_cast<uint32_t>(value - counter);  // ahead only: the clock never goes back
}

uint64_t ScriptedDevice::DeviceTime(uint64_t virtualTime) const {
  if (TickShift == 0) return virtualTime;
  const uint64_t tick = MicrosToTicks(virtualTime), shifted = tick + TickShift;
  const uint64_t into = virtualTime - TicksToMicros(tick);
  // Ticks differ in length by a microsecond: a place past the shifted tick's end is its last.
  const uint64_t last = TicksToMicros(shifted + 1) - TicksToMicros(shifted) - 1;
  return TicksToMicros(shifted) + std::min(into, last);
}

uint64_t ScriptedDevice::VirtualTime(uint64_t deviceTime) const {
  if (TickShift == 0) return deviceTime;
  const uint64_t shifted = MicrosToTicks(deviceTime);
  // A device time from before the shift has already passed; with 0, the max in SleepUntil leaves
  // the clock where it is.
  if (shifted < TickShift) return 0;
  const uint64_t tick = shifted - TickShift, into = deviceTime - TicksToMicros(shifted);
  const uint64_t length = TicksToMicros(tick + 1) - TicksToMicros(tick);
  return into < length ? TicksToMicros(tick) + into : TicksToMicros(tick + 1);
}

bool ScriptedDevice::RunDueEvent(uint64_t until) {
  if (Events.empty() || Events.front().Time > until) return false;
  // The event leaves the list before it runs, because its action may call At, which inserts into
  // the same list.
  Event event = std::move(Events.front());
  Events.erase(Events.begin());
  Clock = std::max(Clock, event.Time);
  event.Action();
  return true;
}

void ScriptedDevice::Present(const TextScreen& screen) {
  ++Presents;
  PresentedRows = screen.WrittenRows;
  if (!RecordFrames) return;
  if (!Frames.empty() && Frames.back().Cells == screen.Cells &&
      Frames.back().CursorColumn == screen.CursorColumn &&
      Frames.back().CursorRow == screen.CursorRow)
    return;
  Frames.push_back(Frame{Clock, screen.Cells, screen.CursorColumn, screen.CursorRow});
}

void ScriptedDevice::SleepUntil(uint64_t until) {
  if (Small) until = Forever;      // only an event ends a sleep while too small
  if (RunDueEvent(until)) return;  // something happened: the program takes a look
  if (until == Forever) throw Stalled{};
  Clock = std::max(Clock, until);
}

void ScriptedDevice::ReadKeys(Keyboard& into) {
  // Looping also catches actions that an action schedules for this same moment.
  while (RunDueEvent(Clock)) {
  }
  for (Keystroke key : Input) into.Push(key);  // a full keyboard drops the rest
  Input.clear();
  if (Break) into.NoteBreak();
  Break = false;
}

void ScriptedDevice::Exit(uint8_t code, const TextScreen& screen) {
  Present(screen);
  throw Terminated{code};
}
