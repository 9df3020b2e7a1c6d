// The console services over one device, one text screen and one keyboard.
#include "console.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>

#include "device.h"
#include "keyboard.h"

namespace {

Device* Machine = nullptr;          // the device in use, set by StartConsole
TextScreen Text;                    // what the program has drawn
Keyboard Keys;                      // keystrokes the device handed over, not yet read
bool BreakPending = false;          // a Ctrl-Break waits for the next NextKey
bool ScanPending = false;           // NextKey gave the 0 of an extended key
uint8_t PendingScan = 0;            // ... and owes its scan code
uint32_t RandSeed = 0;              // state of the random generator
uint64_t KeylessTick = UINT64_MAX;  // the counter when WaitForKeyOrTick last returned without a key

constexpr uint64_t MicrosPerTickUnit = 65'536'000'000;  // microseconds in 1,193,180 ticks
constexpr uint64_t TicksPerUnit = 1'193'180;

constexpr Keystroke AltBracketKey{0, 27};  // Alt-]: an extended key with the scan code of Esc

// Keys that end play as Esc does.
bool EndsPlay(Keystroke key) { return key == EscKeystroke || key == AltBracketKey; }

// Pump: let the device hand its keystrokes and Ctrl-Breaks straight into the buffer,
// once. While the display is too small only the keys that end play are kept, unless
// `everyKey`: at the game-over wait any key ends the game. The keyboard's room bounds
// the read, so a flood of input cannot keep the program here or hide a Ctrl-Break.
void PumpInput(bool everyKey = false) {
  Keys.Admit(everyKey || !Machine->TooSmall() ? nullptr : EndsPlay);
  Machine->ReadKeys(Keys);
  Keys.Admit(nullptr);
  if (Keys.TakeBreak()) BreakPending = true;
}

// The tick counter when the device's clock reads `ticks` ticks: their low 32 bits.
uint32_t CounterAt(uint64_t ticks) { return static_cast<uint32_t>(ticks); }

// Shows the screen; the device has compared what was written since the last time.
void Present() {
  Machine->Present(Text);
  Text.ForgetWrittenRows();
}

// Shows the screen and sleeps until `until` or input.
void Doze(uint64_t until) {
  Present();
  Machine->Sleep(until);
}

// Ends the program for a Ctrl-Break, as the next keyboard read after it does.
[[noreturn]] void EndOnBreak() {
  Text.WriteAtCursor("^C\r\n");
  Terminate(255);
}

// While the display is too small at start, nothing has begun: only the keys that
// end the game count.
void WaitWhileTooSmall() {
  while (Machine->TooSmall()) {
    Doze(Forever);
    PumpInput();
    if (BreakPending) EndOnBreak();
    for (Keystroke key; Keys.Pop(key);)
      if (EndsPlay(key)) Terminate(2);
  }
}

}  // namespace

uint64_t MicrosToTicks(uint64_t micros) {
  return micros / MicrosPerTickUnit * TicksPerUnit +
         micros % MicrosPerTickUnit * TicksPerUnit / MicrosPerTickUnit;
}

uint64_t TicksToMicros(uint64_t ticks) {
  const uint64_t part = ticks % TicksPerUnit * MicrosPerTickUnit;
  return ticks / TicksPerUnit * MicrosPerTickUnit + (part + TicksPerUnit - 1) / TicksPerUnit;
}

void StartConsole(Device& device) {
  Machine = &device;
  Text = TextScreen{};
  Text.Monochrome = device.Monochrome();
  Text.CurrentAttr = device.StartAttribute() & 0x7F;  // without the blink bit
  Keys = Keyboard{};
  KeylessTick = UINT64_MAX;
  BreakPending = ScanPending = false;
  PendingScan = 0;
  RandSeed = 0;
  device.StopTone();
  WaitWhileTooSmall();
}

const TextScreen& Screen() { return Text; }

void CountCellWrites(uint32_t* counters) { Text.WriteCounts = counters; }

bool OpenWindow(WindowHandle& handle, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, bool framed,
                bool cleared, [[maybe_unused]] bool saved, uint8_t windowAttr, uint8_t frameAttr,
                uint8_t headerAttr, std::string_view header) {
  Window window;
  window.Outer = Region{x1, y1, x2, y2};
  window.Framed = framed;
  window.Cleared = cleared;
  window.WindowAttr = Text.MapAttr(windowAttr);
  window.FrameAttr = Text.MapAttr(frameAttr);
  window.HeaderAttr = Text.MapAttr(headerAttr);
  if (framed && x2 > x1 + 1) {
    header = header.substr(0, static_cast<size_t>(x2 - x1 - 1));  // width - 2
    std::copy(header.begin(), header.end(), window.Header);
    window.HeaderLength = static_cast<uint8_t>(header.size());
  }
  return Text.Open(handle, window);
}

bool ShowWindow(WindowHandle handle) { return Text.Show(handle); }

void ClearScreen() {
  Text.Fill(Text.Active, Text.CurrentAttr);
  Text.CursorColumn = Text.Active.Left;
  Text.CursorRow = Text.Active.Top;
}

void SetCursor(uint8_t column, uint8_t row) {
  const int x = Text.Active.Left + column - 1;
  const int y = Text.Active.Top + row - 1;
  if (column < 1 || row < 1 || x > Text.Active.Right || y > Text.Active.Bottom) return;
  Text.CursorColumn = static_cast<uint8_t>(x);
  Text.CursorRow = static_cast<uint8_t>(y);
}

void PutTextInWindow(std::string_view text, uint8_t row, uint8_t column, uint8_t attribute) {
  Text.Write(Text.Active.Left + column - 1, Text.Active.Top + row - 1, text,
             Text.MapAttr(attribute));
}

void PutText(std::string_view text, uint8_t row, uint8_t column, uint8_t attribute) {
  Text.Write(column, row, text, attribute);
}

bool KeyAvailable() {
  PumpInput();
  return BreakPending || ScanPending || !Keys.Empty();
}

uint8_t NextKey() {
  if (Keys.Empty() && !ScanPending) PumpInput(true);  // else a poll just before has pumped
  for (;;) {
    if (BreakPending) EndOnBreak();
    if (ScanPending) {
      ScanPending = false;
      return PendingScan;
    }
    Keystroke key;
    if (Keys.Pop(key)) {
      ScanPending = key.Char == 0;
      PendingScan = key.Scan;
      return key.Char;
    }
    Doze(Forever);
    PumpInput(true);
  }
}

void FlushKeyboard() {
  PumpInput();
  Keys.Flush();
  Machine->DropPendingKeys();
}

void WaitForKeyOrTick(uint32_t tick) {
  uint64_t entry = UINT64_MAX;  // the counter at the first look
  for (;;) {
    if (KeyAvailable()) return;
    // One reading for both the counter and the wake-up: a tick boundary passing
    // between two readings would make the step a tick too long.
    const uint64_t ticks = MicrosToTicks(Machine->Now());
    const uint32_t counter = CounterAt(ticks);
    if (entry == UINT64_MAX) entry = counter;
    const uint32_t left = tick - counter;
    const bool due = left == 0 || left > INT32_MAX;  // reached, or already behind us
    // Without a key it returns only in a tick the caller has not been given: once the
    // tick is reached (every tick, when it is behind) or the counter moved otherwise.
    if (counter != KeylessTick && (due || counter != entry)) {
      KeylessTick = counter;
      return;
    }
    Doze(TicksToMicros(ticks + (due ? 1 : left)));
  }
}

void Tone(uint16_t hertz) {
  if (hertz > 18) Machine->StartTone(hertz);
}

void Silence() { Machine->StopTone(); }

void Pause(uint16_t milliseconds) {
  const uint64_t until = Machine->Now() + uint64_t{milliseconds} * 1000;
  Present();
  while (Machine->Now() < until) {
    Machine->Sleep(until);
    PumpInput();  // keys typed meanwhile wait in the buffer
    // Woken early: show what the device marked to be painted (a new size, a return
    // from a stop); a present with nothing to show sends nothing.
    if (Machine->Now() < until) Present();
  }
}

uint32_t TickCount() { return CounterAt(MicrosToTicks(Machine->Now())); }

void SeedRandom() { RandSeed = Machine->RandomSeed(); }

uint16_t RandomBelow(uint16_t n) {
  RandSeed = RandSeed * 134'775'813u + 1;  // linear congruential, full period
  return static_cast<uint16_t>((uint64_t{RandSeed} * n) >> 32);
}

void FormatNumber(int32_t value, uint8_t width, ShortString& text) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const size_t length = static_cast<size_t>(end - digits);
  const size_t padding = width > length ? width - length : 0;
  std::fill_n(text.Chars, padding, ' ');
  std::copy(digits, end, text.Chars + padding);
  text.Length = static_cast<uint8_t>(padding + length);
}

void Terminate(uint8_t code) {
  Machine->Exit(code, Text);
  std::abort();  // a device's Exit does not come back
}
