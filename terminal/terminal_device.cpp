#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "device.h"
#include "locale_charset.h"
#include "terminal_modes.h"
#include "terminal_output.h"
#include "terminal_painter.h"
#include "terminal_signals.h"

namespace {

uint64_t MonotonicMicros() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

[[noreturn]] void RefuseStart(const char* why) {
  std::fprintf(stderr, "trivel: %s\n", why);
  std::exit(2);
}

// Refuses, before anything is sent, streams and terminals the game cannot be played on.
void CheckStart(TerminalPainter& painter) {
  if (!isatty(STDIN_FILENO)) RefuseStart("standard input is not a terminal");
  if (!isatty(STDOUT_FILENO)) RefuseStart("standard output is not a terminal");
  switch (painter.Load(STDOUT_FILENO)) {
    case TerminalPainter::Fit::Usable: break;
    case TerminalPainter::Fit::NoEntry: RefuseStart("cannot drive this terminal (is TERM set?)");
    case TerminalPainter::Fit::NoCursorAddressing: {
      const char* name = std::getenv("TERM");
      char message[160];
      std::snprintf(message, sizeof message, "this terminal (TERM=%.64s) cannot move the cursor",
                    name != nullptr ? name : "");
      RefuseStart(message);
    }
  }
  uint16_t columns = 0, rows = 0;
  painter.ReportedSize(STDOUT_FILENO, columns, rows);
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
    SleepMask = InstallSignalHandlers(Saved);
    Painter.Open(NamesUtf8(
        CharacterLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))));
    SetGameModes(STDIN_FILENO, Saved);
    TakeSize();
    Start = MonotonicMicros();
  }

  uint64_t Now() override { return MonotonicMicros() - Start - Stopped; }

  void Present(const TextScreen& screen) override {
    Last = &screen;
    Send(Painter.Present(screen));
  }

  void Sleep(uint64_t until) override {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    timespec timeout{};
    const timespec* wait = nullptr;
    if (until != Forever) {
      const uint64_t now = Now();
      const uint64_t left = until > now ? until - now : 0;
      timeout.tv_sec = static_cast<time_t>(left / 1'000'000);
      timeout.tv_nsec = static_cast<long>(left % 1'000'000 * 1000);
      wait = &timeout;
    }
    const int ready = ppoll(&input, 1, wait, &SleepMask);
    HandleNotes();
    if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(input.revents & POLLIN))
      HangUp();
  }

  size_t ReadInput(uint8_t* buffer, size_t capacity) override {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0) return 0;
    const ssize_t count = read(STDIN_FILENO, buffer, capacity);
    if (count > 0) return static_cast<size_t>(count);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
    HangUp();  // end of input or a read error: the terminal has gone
  }

  bool TakeBreak() override {
    const bool taken = Notes.Break != 0;
    Notes.Break = 0;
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
    SendToTerminal(reset.data(), reset.size());
    RestoreModes(STDIN_FILENO, Saved);
  }

  // A present to the terminal; one that cannot be sent means the terminal has gone.
  void Send(std::string_view bytes) {
    if (!bytes.empty() && !SendToTerminal(bytes.data(), bytes.size())) HangUp();
  }

  // The terminal's size, from the terminal itself; one that reports none is taken
  // to be big enough.
  void TakeSize() {
    uint16_t columns = 0, rows = 0;
    Painter.ReportedSize(STDOUT_FILENO, columns, rows);
    if (columns == 0 || rows == 0) {
      columns = ScreenColumns;
      rows = ScreenRows;
    }
    Painter.SetSize(columns, rows);
  }

  [[noreturn]] void HangUp() {
    GiveBack();
    DieOf(SIGHUP);
  }

  void HandleNotes() {
    if (Notes.Quit) {
      GiveBack();
      DieOf(Notes.Quit);
    }
    if (Notes.Suspend) {
      Notes.Suspend = 0;
      const TextScreen* screen = Last;
      const std::string_view reset =
          Painter.Suspend(screen ? screen->CursorColumn : 1, screen ? screen->CursorRow : 1);
      SendToTerminal(reset.data(), reset.size());
      RestoreModes(STDIN_FILENO, Saved);
      const uint64_t stoppedAt = MonotonicMicros();
      StopHere();
      Stopped += MonotonicMicros() - stoppedAt;  // the game clock stands still meanwhile
      SetGameModes(STDIN_FILENO, Saved);
      Notes.Resize = 1;  // the size may have changed while we were stopped
    }
    if (Notes.Resume) {  // stopped by someone else's SIGSTOP: the shell may have changed the modes
      Notes.Resume = 0;
      SetGameModes(STDIN_FILENO, Saved);
      Notes.Resize = 1;
    }
    if (Notes.Resize) {
      Notes.Resize = 0;
      TakeSize();
      if (Last) Send(Painter.Present(*Last));
    }
  }

  termios Saved{};       // terminal modes at start
  sigset_t SleepMask{};  // the signal mask while sleeping: noted signals let through
  TerminalPainter Painter;
  const TextScreen* Last = nullptr;  // the screen last presented, for repaints
  uint64_t Start = 0;                // monotonic microseconds at start
  uint64_t Stopped = 0;              // microseconds spent stopped by Ctrl-Z
};

}  // namespace

Device& OpenTerminal() {
  static TerminalDevice device;
  return device;
}
