#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string_view>

#include "device.h"
#include "keyboard.h"
#include "locale_charset.h"
#include "terminal_clock.h"
#include "terminal_files.h"
#include "terminal_modes.h"
#include "terminal_output.h"
#include "terminal_painter.h"
#include "terminal_signals.h"

namespace {

[[noreturn]] void RefuseStart(const char* why) {
  std::fprintf(stderr, "trivel: %s\n", why);
  std::exit(2);
}

// No terminfo entry for TERM: the message names the value, the thing to correct.
[[noreturn]] void RefuseUnknownTerminal(const char* name) {
  if (name == nullptr || *name == '\0')
    RefuseStart("TERM is not set, so no terminfo entry describes this terminal");
  char message[128];
  std::snprintf(message, sizeof message, "no terminfo entry describes TERM=%.64s", name);
  RefuseStart(message);
}

// The size the terminal reports, else its terminfo entry's (a serial line); zero
// when neither knows.
void ReportedSize(const Capabilities& caps, uint16_t& columns, uint16_t& rows) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns = size.ws_col;
    rows = size.ws_row;
  } else {
    columns = static_cast<uint16_t>(caps.EntryColumns > 0xFFFF ? 0xFFFF : caps.EntryColumns);
    rows = static_cast<uint16_t>(caps.EntryRows > 0xFFFF ? 0xFFFF : caps.EntryRows);
  }
}

// Refuses, before anything is sent, streams and terminals the game cannot be played on.
void CheckStart(TerminalPainter& painter) {
  if (!isatty(STDIN_FILENO)) RefuseStart("standard input is not a terminal");
  if (!isatty(STDOUT_FILENO)) RefuseStart("standard output is not a terminal");
  switch (painter.Load(STDOUT_FILENO)) {
    case TerminalPainter::Fit::Usable: break;
    case TerminalPainter::Fit::NoEntry: RefuseUnknownTerminal(std::getenv("TERM"));
    case TerminalPainter::Fit::NoCursorAddressing: {
      const char* name = std::getenv("TERM");
      char message[160];
      std::snprintf(message, sizeof message, "this terminal (TERM=%.64s) cannot move the cursor",
                    name != nullptr ? name : "");
      RefuseStart(message);
    }
  }
  uint16_t columns = 0, rows = 0;
  ReportedSize(painter.Terminal(), columns, rows);
  if (columns > 0 && rows > 0 && (columns < ScreenColumns || rows < ScreenRows)) {
    char message[96];
    std::snprintf(message, sizeof message, "needs a terminal of at least %dx%d, this one is %dx%d",
                  ScreenColumns, ScreenRows, columns, rows);
    RefuseStart(message);
  }
}

class TerminalDevice final : public Device {
 public:
  TerminalDevice() {
    CheckStart(Painter);
    tcgetattr(STDIN_FILENO, &Saved);
    OpenTerminalFiles();
    InstallSignalHandlers(Saved);
    Painter.Open(NamesUtf8(
        CharacterLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))));
    SetGameModes(TerminalIn, Saved);
    // Standard output on another terminal than the keys keeps that terminal's modes.
    termios output;
    if (tcgetattr(TerminalOut, &output) == 0)
      Painter.Use(WithoutTranslatedMoves(Painter.Terminal(), output));
    TakeSize();
  }

  uint64_t Now() override { return Clock.Now(); }

  void Present(const TextScreen& screen) override {
    Last = &screen;
    Send(Painter.Present(screen));
  }

  void Sleep(uint64_t until) override {
    const uint64_t now = Now();
    WaitForInput(until == Forever ? Forever : until > now ? until - now : 0);
    TakeNotes();
    if (!Painter.BigEnough() && !Ending) HoldWhileSmall();
  }

  size_t ReadInput(uint8_t* buffer, size_t capacity) override {
    if (EscHeld && capacity >= 2) {
      EscHeld = false;
      // Two Escs: the first is a key at once, with no delay to tell it from a sequence.
      buffer[0] = buffer[1] = 0x1B;
      return 2;
    }
    if (!WaitForInput(0)) return 0;
    const size_t count = ReadSome(buffer, capacity);
    TakePendingSignals();  // input that keeps coming keeps the game from sleeping
    TakeNotes();
    return count;
  }

  bool TakeBreak() override {
    const bool taken = Notes.Break != 0;
    Notes.Break = 0;
    Ending = Ending || taken;
    return taken;
  }

  void StartTone(uint16_t) override { Painter.RingBell(); }
  void StopTone() override {}

  uint32_t RandomSeed() override {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<uint32_t>(now.tv_sec * 100 + now.tv_nsec / 10'000'000);  // hundredths
  }

  bool Monochrome() override { return Painter.Colours() == Palette::None; }

  // ESCDELAY in milliseconds, as curses reads it: more time over a slow link.
  uint64_t EscapeDelay() override { return Keyboard::DelayFromSetting(std::getenv("ESCDELAY")); }

  void Exit(uint8_t code, const TextScreen& screen) override {
    Present(screen);
    GiveBack();
    std::exit(code);
  }

 private:
  // Puts the terminal back as it was, the picture staying, the cursor where the
  // game left it. Safe to call more than once.
  void GiveBack() {
    const TextScreen* screen = Last;
    const std::string_view reset =
        Painter.GiveBack(screen ? screen->CursorColumn : 1, screen ? screen->CursorRow : 1);
    SendLastBytes(reset.data(), reset.size());
    RestoreModes(TerminalIn, Saved);
    CloseTerminalFiles();
  }

  // Gives the terminal back and dies of the signal that asked to quit.
  [[noreturn]] void Quit(int signal) {
    GiveBack();
    DieOf(signal);
  }

  // The terminal has gone, or a wait for it ended for a signal that quits.
  [[noreturn]] void HangUp() { Quit(Notes.Quit ? Notes.Quit : SIGHUP); }

  // Bytes for the terminal; ones that cannot be sent mean it has gone.
  void Send(std::string_view bytes) {
    if (!bytes.empty() && !SendToTerminal(bytes.data(), bytes.size())) HangUp();
  }

  // The terminal's size, from the terminal itself; one that reports none is taken
  // to be big enough.
  void TakeSize() {
    uint16_t columns = 0, rows = 0;
    ReportedSize(Painter.Terminal(), columns, rows);
    if (columns == 0 || rows == 0) {
      columns = ScreenColumns;
      rows = ScreenRows;
    }
    Painter.SetSize(columns, rows);
  }

  // Waits up to `micros` for input on the terminal, taking signals meanwhile. True
  // when there is something to read.
  bool WaitForInput(uint64_t micros) {
    pollfd input{TerminalIn, POLLIN, 0};
    timespec timeout{static_cast<time_t>(micros / 1'000'000),
                     static_cast<long>(micros % 1'000'000 * 1000)};
    const int ready = WaitOnTerminal(&input, 1, micros == Forever ? nullptr : &timeout);
    if (ready <= 0) return false;
    if (input.revents & POLLIN) return true;
    HangUp();  // POLLHUP, POLLERR or POLLNVAL alone
  }

  // Reads what has arrived; a second reader of the same terminal may have taken it.
  size_t ReadSome(uint8_t* buffer, size_t capacity) {
    const ssize_t count = read(TerminalIn, buffer, capacity);
    if (count > 0) return static_cast<size_t>(count);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
    if (count == 0 && !WaitForInput(0)) return 0;  // nothing after all, not the end
    HangUp();  // end of input or a read error: the terminal has gone
  }

  void TakeNotes() {
    if (Notes.Quit) Quit(Notes.Quit);
    if (Notes.Suspend) {
      Notes.Suspend = 0;
      const TextScreen* screen = Last;
      Send(Painter.Suspend(screen ? screen->CursorColumn : 1, screen ? screen->CursorRow : 1));
      RestoreModes(TerminalIn, Saved);
      Clock.Hold();  // the game clock stands still meanwhile
      StopHere();
      Clock.Release();
      SetGameModes(TerminalIn, Saved);
      Notes.Resize = 1;  // the size may have changed while we were stopped
    }
    if (Notes.Resume) {  // stopped by someone else's SIGSTOP: the shell may have changed the modes
      Notes.Resume = 0;
      SetGameModes(TerminalIn, Saved);
      Notes.Resize = 1;
    }
    if (Notes.Resize) {
      Notes.Resize = 0;
      TakeSize();
      if (Last) Send(Painter.Present(*Last));
    }
  }

  // While the terminal is too small to show the game, every sleep lasts until it is
  // big enough again, the game's clock standing still as during Ctrl-Z. Keys typed
  // meanwhile are lost; only Esc and Ctrl-C reach the game, to end it as they do in
  // play.
  void HoldWhileSmall() {
    Clock.Hold();
    Keyboard typed{EscapeDelay()};
    while (!Painter.BigEnough() && !Notes.Break && !EscHeld) {
      const uint64_t settle = typed.Deadline();
      const uint64_t now = MonotonicMicros();
      const bool ready = WaitForInput(settle == UINT64_MAX ? Forever
                                      : settle > now       ? settle - now
                                                           : 0);
      TakeNotes();
      uint8_t bytes[256];
      const size_t count = ready ? ReadSome(bytes, sizeof bytes) : 0;
      typed.Feed(bytes, count, MonotonicMicros());
      typed.Expire(MonotonicMicros());
      for (Keystroke key; typed.Pop(key);) EscHeld = EscHeld || key == Keystroke{27, 0};
      if (typed.TakeBreak()) Notes.Break = 1;  // a Ctrl-C byte, when the terminal sends one
    }
    Clock.Release();
  }

  termios Saved{};  // terminal modes at start
  TerminalPainter Painter;
  GameClock Clock;
  const TextScreen* Last = nullptr;  // the screen last presented, for repaints
  bool EscHeld = false;              // an Esc typed while the game was held, not yet handed on
  bool Ending = false;               // a Ctrl-Break was handed on: the game is on its way out
};

}  // namespace

// Made in place on the first call rather than as a guarded local static: the guard
// would link the C++ exception and unwinding machinery into the game, and the pages
// it brings in count against the game's resident memory. One thread calls this.
Device& OpenTerminal() {
  alignas(TerminalDevice) static unsigned char storage[sizeof(TerminalDevice)];
  static TerminalDevice* device = nullptr;
  if (device == nullptr) device = new (storage) TerminalDevice;
  return *device;
}
