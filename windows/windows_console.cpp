// The Windows console device. The console is a grid of cells, each a character and
// an attribute byte laid out as the PC's, written with WriteConsoleOutputW; its key
// events carry the PC's scan codes. So the screen goes out cell for cell with the
// attribute as it is, and the keys come in as the PC gives them.
#include <windows.h>
// after windows.h, whose types it uses
#include <bcrypt.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "console_keys.h"
#include "console_tone.h"
#include "console_window.h"
#include "device.h"
#include "held_clock.h"
#include "keyboard.h"
#include "open_windows_console.h"

namespace {

namespace Codes = ConsoleKeyCodes;
static_assert(Codes::Shift == VK_SHIFT && Codes::Control == VK_CONTROL && Codes::Menu == VK_MENU &&
              Codes::Capital == VK_CAPITAL && Codes::NumLock == VK_NUMLOCK &&
              Codes::ScrollLock == VK_SCROLL && Codes::LeftWin == VK_LWIN &&
              Codes::RightWin == VK_RWIN && Codes::Escape == VK_ESCAPE && Codes::Tab == VK_TAB);
static_assert(Codes::Left == VK_LEFT && Codes::Up == VK_UP && Codes::Right == VK_RIGHT &&
              Codes::Down == VK_DOWN && Codes::Home == VK_HOME && Codes::End == VK_END &&
              Codes::Clear == VK_CLEAR && Codes::Insert == VK_INSERT &&
              Codes::Delete == VK_DELETE && Codes::PageUp == VK_PRIOR &&
              Codes::PageDown == VK_NEXT && Codes::F1 == VK_F1 && Codes::F12 == VK_F12);
static_assert(Codes::RightAlt == RIGHT_ALT_PRESSED && Codes::LeftAlt == LEFT_ALT_PRESSED &&
              Codes::RightCtrl == RIGHT_CTRL_PRESSED && Codes::LeftCtrl == LEFT_CTRL_PRESSED &&
              Codes::ShiftHeld == SHIFT_PRESSED);

constexpr DWORD SmallLook = 250;          // ms between looks at the window while it is too small
constexpr uint64_t SizeLook = 1'000'000;  // µs between looks at the window's size in play
constexpr int InputReadsPerDrain = 8;     // reads of up to 64 events: a flood cannot hold the game

// Ctrl-C and Ctrl-Break, noted by the handler on a thread of the system's; taken at
// the next keyboard read.
std::atomic<bool> BreakSeen{false};
HANDLE BreakEvent = nullptr;  // wakes a Sleep for it

BOOL WINAPI OnControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;  // closing: the default
  BreakSeen = true;
  SetEvent(BreakEvent);
  return TRUE;
}

// The performance counter's rate in counts a second, fixed at boot; 0 when it cannot
// be read, and then the game does not start.
const uint64_t CounterRate = [] {
  LARGE_INTEGER rate;
  return QueryPerformanceFrequency(&rate) ? static_cast<uint64_t>(rate.QuadPart) : 0;
}();

// Microseconds of the performance counter, never going back.
uint64_t CounterMicros() {
  LARGE_INTEGER now;
  if (CounterRate == 0 || !QueryPerformanceCounter(&now)) return 0;
  const auto counts = static_cast<uint64_t>(now.QuadPart);
  return counts / CounterRate * 1'000'000 + counts % CounterRate * 1'000'000 / CounterRate;
}

[[noreturn]] void StopWithMessage(const char* why) {
  std::fprintf(stderr, "trivel: %s\n", why);
  std::exit(2);
}

class WindowsConsole final : public Device {
 public:
  // Every call that sets the game up is checked: one that fails ends the program
  // with a line that names it and exit code 2, what was already changed restored.
  WindowsConsole() {
    if (!GetConsoleMode(In, &SavedIn)) StopWithMessage("standard input is not a console");
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleMode(ScreenBuffer, &SavedOut) ||
        !GetConsoleScreenBufferInfo(ScreenBuffer, &info))
      StopWithMessage("standard output is not a console");
    SavedAttr = info.wAttributes;
    if (!GetConsoleCursorInfo(ScreenBuffer, &SavedCursor))
      StopWithMessage("the console's cursor cannot be read");
    SetLastError(ERROR_SUCCESS);  // an empty title reads as 0 characters, and no error
    if (GetConsoleTitleW(SavedTitle, TitleRoom) == 0 && GetLastError() != ERROR_SUCCESS)
      StopWithMessage("the console's title cannot be read");
    if (CounterRate == 0) StopWithMessage("the performance counter cannot be read");
    BreakEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!BreakEvent) StopWithMessage("an event for Ctrl-C cannot be made");
    if (!Speaker.Open()) StopWithMessage("an event for the speaker cannot be made");
    // Ctrl-C to the handler also when the program was started with it ignored (a new
    // process group, start /b): that setting is inherited.
    if (!SetConsoleCtrlHandler(nullptr, FALSE) || !SetConsoleCtrlHandler(OnControl, TRUE))
      StopWithMessage("Ctrl-C cannot be taken");
    SetUnhandledExceptionFilter(OnCrash);
    Changed = true;
    // Keys one by one, unechoed; Ctrl-C to the handler; size changes as events. Quick
    // edit off: a selection made with the mouse would stop every write meanwhile.
    if (!SetConsoleMode(In, ENABLE_EXTENDED_FLAGS | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT))
      GiveUp("the console's input mode cannot be set");
    if (!SetConsoleTitleW(L"trivel")) GiveUp("the console's title cannot be set");
    TakeSize();
  }

  uint64_t Now() override { return Clock.Now(); }

  void Present(const TextScreen& screen) override { Display.WriteChanges(screen); }

  // The deadline as the wait's timeout. Windows wakes timers on its clock's interrupt
  // (about 16 ms by default), so a wake-up can be that late; the fall is counted in
  // ticks from the start, so lateness does not add up.
  void Sleep(uint64_t until) override {
    DWORD timeout = INFINITE;
    if (Small) {
      timeout = SmallLook;  // a window that only changes its height sends no event
    } else if (until != Forever) {
      const uint64_t now = Now();
      const uint64_t milliseconds = until > now ? (until - now + 999) / 1000 : 0;
      timeout = milliseconds < INFINITE ? static_cast<DWORD>(milliseconds) : INFINITE - 1;
    }
    const HANDLE waits[] = {In, BreakEvent};
    const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, timeout);
    if (woken == WAIT_FAILED) GiveUp("waiting for the console failed");  // rather than spin
    if (woken == WAIT_OBJECT_0) InputWaiting = true;  // the next ReadKeys takes it
    if (CounterMicros() - SizeLookedAt >= (Small ? SmallLook * 1000 : SizeLook)) TakeSize();
  }

  // Reads the console's events: keys straight into the keyboard, and a size change
  // looked at before the next present.
  void ReadKeys(Keyboard& into) override {
    DrainInput(into);
    if (SizeChanged) TakeSize();
    if (BreakSeen.exchange(false)) into.NoteBreak();
  }

  bool TooSmall() override { return Small; }

  void StartTone(uint16_t hertz) override { Speaker.Start(hertz); }
  void StopTone() override {}  // the tone's length was given when it started

  uint32_t RandomSeed() override {
    uint32_t seed = 0;
    if (BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&seed), sizeof seed,
                        BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
      seed = static_cast<uint32_t>(CounterMicros());  // no random source: the time will do
    return seed;
  }

  uint8_t StartAttribute() override { return static_cast<uint8_t>(SavedAttr); }

  void Exit(uint8_t code, const TextScreen& screen) override {
    Present(screen);
    RestoreConsole();
    Speaker.WaitForQuiet();  // the last tone is heard whole
    std::exit(code);
  }

  // Restore the console's modes, colours, cursor and title; leave the picture, and the
  // cursor where the game left it. Safe to call more than once.
  void RestoreConsole() {
    if (!Changed) return;
    SetConsoleMode(In, SavedIn);
    SetConsoleMode(ScreenBuffer, SavedOut);
    SetConsoleTextAttribute(ScreenBuffer, SavedAttr);
    SetConsoleCursorInfo(ScreenBuffer, &SavedCursor);
    SetConsoleTitleW(SavedTitle);
  }

 private:
  static LONG WINAPI OnCrash(EXCEPTION_POINTERS*);

  // Give up after a call the game cannot go on without has failed: restore the
  // console, print a line that says which, and exit with code 2.
  [[noreturn]] void GiveUp(const char* why) {
    RestoreConsole();
    StopWithMessage(why);
  }

  // Looks at the window: one that changed its size or place gets the screen whole at
  // the next present, and one too small holds the game's clock.
  void TakeSize() {
    SizeLookedAt = CounterMicros();
    SizeChanged = false;
    if (!Display.LookAtSize()) return;
    Small = Display.TooSmall();
    Clock.HoldWhile(Small);
  }

  // Takes the events that have arrived: keys into the keyboard, size changes noted.
  // Every event is read, so that a wait on the input never finds stale ones. Between
  // a wait that timed out and the next wait nothing is asked: a key typed meanwhile
  // ends the next wait at once. (Under wine every console call is a round trip
  // through the wine server to the console host, the game's main cost.)
  void DrainInput(Keyboard& into) {
    for (int read = 0; read < InputReadsPerDrain && InputWaiting; ++read) {
      DWORD waiting = 0, got = 0;
      INPUT_RECORD events[64];
      if (!GetNumberOfConsoleInputEvents(In, &waiting) || waiting == 0) {
        InputWaiting = false;
        return;
      }
      if (!ReadConsoleInputW(In, events, waiting < 64 ? waiting : 64, &got)) return;
      for (DWORD event = 0; event < got; ++event) {
        const INPUT_RECORD& record = events[event];
        if (record.EventType == KEY_EVENT) TakeKey(record.Event.KeyEvent, into);
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) SizeChanged = true;
      }
    }
  }

  void TakeKey(const KEY_EVENT_RECORD& record, Keyboard& into) {
    const ConsoleKeyEvent event{record.bKeyDown != FALSE, record.wVirtualKeyCode,
                                record.wVirtualScanCode,
                                static_cast<char16_t>(record.uChar.UnicodeChar),
                                static_cast<uint32_t>(record.dwControlKeyState)};
    Keystroke key;
    switch (TranslateKeyEvent(event, key)) {
      case ConsoleKeyMeaning::Nothing: break;
      case ConsoleKeyMeaning::Break: BreakSeen = true; break;
      case ConsoleKeyMeaning::Key:
        for (WORD repeat = 0; repeat < record.wRepeatCount; ++repeat) into.Push(key);
        break;
    }
  }

  HANDLE In = GetStdHandle(STD_INPUT_HANDLE),
         ScreenBuffer = GetStdHandle(STD_OUTPUT_HANDLE);  // the console's input and screen buffer
  DWORD SavedIn = 0, SavedOut = 0;                        // their modes at start
  WORD SavedAttr = 0x07;                                  // the attribute the console wrote text in
  CONSOLE_CURSOR_INFO SavedCursor{25, TRUE};              // the cursor's shape at start
  static constexpr DWORD TitleRoom = 1024;                // characters of the title kept
  WCHAR SavedTitle[TitleRoom] = {};                       // the console's title at start
  bool Changed = false;                 // the console has been set up for the game
  HeldClock Clock{CounterMicros};       // the game's time
  bool Small = false;                   // the window is too small: the clock stands still
  uint64_t SizeLookedAt = 0;            // when the window was last looked at
  bool SizeChanged = false;             // the console said the buffer's size changed
  bool InputWaiting = true;             // events may wait in the console's input
  ConsoleWindow Display{ScreenBuffer};  // the game's screen on the console
  ConsoleTone Speaker;
};

WindowsConsole* Opened = nullptr;  // for the crash filter

// A crash gives the console back before the system ends the program.
LONG WINAPI WindowsConsole::OnCrash(EXCEPTION_POINTERS*) {
  if (Opened) Opened->RestoreConsole();
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

Device& OpenWindowsConsole() {
  static WindowsConsole console;
  Opened = &console;
  return console;
}
