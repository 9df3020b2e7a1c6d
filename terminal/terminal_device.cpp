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

#include "key_decoder.h"
#include "locale_charset.h"
#include "open_terminal.h"
#include "terminal_clock.h"
#include "terminal_files.h"
#include "terminal_modes.h"
#include "terminal_output.h"
#include "terminal_painter.h"
#include "terminal_signals.h"
#include "terminfo_capabilities.h"

namespace {

[[noreturn]] void RefuseStart(const char* why) {
  std::fprintf(stderr, "trivel: %s\n", why);
  std::exit(2);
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
    Decoder.UseEntryArrows(LoadEntryArrows());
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
    FollowSize();
  }

  uint64_t Now() override { return Clock.Now(); }

  void Present(const TextScreen& screen) override {
    Last = &screen;
    Send(Painter.Present(screen));
  }

  void Sleep(uint64_t until) override {
    // Held, the clock stands still and no deadline comes; a lone Esc still settles.
    const uint64_t now = Now();
    const uint64_t game = Held() || until == Forever ? Forever : until > now ? until - now : 0;
    const uint64_t settle = Decoder.Deadline(), real = MonotonicMicros();
    const uint64_t esc = settle == UINT64_MAX ? Forever : settle > real ? settle - real : 0;
    InputReady = WaitForInput(game < esc ? game : esc);
    TakeNotes();
  }

  size_t ReadKeys(Keystroke* keys, size_t capacity) override {
    size_t count = 0;
    for (int read = 0; read < ReadsPerCall; ++read) {
      for (Keystroke key; count < capacity && Decoder.Pop(key);) keys[count++] = key;
      if (count == capacity || !Arrived()) break;
    }
    Decoder.Expire(MonotonicMicros());
    for (Keystroke key; count < capacity && Decoder.Pop(key);) keys[count++] = key;
    return count;
  }

  void DropPendingKeys() override { Decoder.DropPending(); }

  bool TakeBreak() override {
    const bool typed = Decoder.TakeBreak();  // a Ctrl-C byte, when the terminal sends one
    const bool taken = Notes.Break != 0 || typed;
    Notes.Break = 0;
    return taken;
  }

  bool Held() override { return !Painter.BigEnough(); }

  void StartTone(uint16_t) override { Painter.RingBell(); }
  void StopTone() override {}

  uint32_t RandomSeed() override {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<uint32_t>(now.tv_sec * 100 + now.tv_nsec / 10'000'000);  // hundredths
  }

  bool Monochrome() override { return Painter.Colours() == Palette::None; }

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
      FollowSize();
    }
  }

  // Reads what has arrived into the decoder. The terminal is read only when the last
  // wait said there is input: a key that comes after that answer wakes the next wait
  // at once, so a poll of the keyboard between two waits costs no system call.
  bool Arrived() {
    if (!InputReady) return false;
    uint8_t bytes[256];
    const size_t count = ReadSome(bytes, sizeof bytes);
    TakePendingSignals();  // input that keeps coming keeps the game from sleeping
    TakeNotes();
    Decoder.Feed(bytes, count, MonotonicMicros());
    InputReady = count == sizeof bytes;  // a short read emptied the queue
    return count > 0;
  }

  // While the terminal is too small to show the game the clock stands still, as
  // during Ctrl-Z.
  void FollowSize() {
    if (Held() && !ClockHeld) Clock.Hold();
    if (!Held() && ClockHeld) Clock.Release();
    ClockHeld = Held();
  }

  static constexpr int ReadsPerCall = 16;  // 4 KiB: all that a terminal's input queue holds

  termios Saved{};  // terminal modes at start
  TerminalPainter Painter;
  GameClock Clock;
  KeyDecoder Decoder{KeyDecoder::DelayFromSetting(std::getenv("ESCDELAY"))};
  const TextScreen* Last = nullptr;  // the screen last presented, for repaints
  bool InputReady = true;            // the last wait found input that is not yet read
  bool ClockHeld = false;            // the clock stands still for a terminal too small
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
