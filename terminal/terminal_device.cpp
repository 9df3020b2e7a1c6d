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

#include "held_clock.h"
#include "key_decoder.h"
#include "locale_charset.h"
#include "open_terminal.h"
#include "terminal_clock.h"
#include "terminal_files.h"
#include "terminal_modes.h"
#include "terminal_output.h"
#include "terminal_painter.h"
#include "terminal_session.h"
#include "terminal_signals.h"
#include "terminal_size.h"
#include "terminfo_capabilities.h"
#include "translated_moves.h"

namespace {

// A start that fails after the terminal was taken gives it back first.
[[noreturn]] void RefuseStart(const char* why) {
  GiveBackTerminal();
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

// Refuses, before anything is sent, streams and terminals the game cannot be played on.
void CheckStart(Capabilities& caps) {
  if (!isatty(STDIN_FILENO)) RefuseStart("standard input is not a terminal");
  if (!isatty(STDOUT_FILENO)) RefuseStart("standard output is not a terminal");
  if (!LoadCapabilities(STDOUT_FILENO, caps)) RefuseUnknownTerminal(std::getenv("TERM"));
  if (!Paintable(caps)) {
    const char* name = std::getenv("TERM");
    char message[160];
    std::snprintf(message, sizeof message, "this terminal (TERM=%.64s) cannot move the cursor",
                  name != nullptr ? name : "");
    RefuseStart(message);
  }
}

// A terminal too small waits to be made larger, unless no resize can end the wait.
void CheckSize(const TerminalSize& size) {
  if (size.FromEntry && size.Columns > 0 && size.Rows > 0 &&
      (size.Columns < ScreenColumns || size.Rows < ScreenRows)) {
    char message[96];
    std::snprintf(message, sizeof message, "needs a terminal of at least %dx%d, this one is %dx%d",
                  ScreenColumns, ScreenRows, size.Columns, size.Rows);
    RefuseStart(message);
  }
}

class TerminalDevice final : public Device {
 public:
  TerminalDevice() {
    CheckStart(Entry);
    Decoder.UseEntryArrows({Entry.KeyUp, Entry.KeyDown, Entry.KeyLeft, Entry.KeyRight});
    CheckSize(SizeNow());
    if (!TakeTerminal()) RefuseStart("the terminal does not take the game's modes");
    // Standard output on another terminal than the keys keeps that terminal's modes.
    termios output;
    const bool translates = tcgetattr(TerminalOut, &output) == 0;
    const bool direct = TellsDirectColour(std::getenv("COLORTERM"));
    Painter.Open(
        WithDirectColour(translates ? WithoutTranslatedMoves(Entry, output) : Entry, direct),
        NamesUtf8(
            CharacterLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))));
    TakeSize();
    // Too small at start: a terminal that takes window operations is asked once to grow
    // (a desktop's terminal opens at 80x24); then the game waits as for any other.
    Send(Painter.AskToGrow());
    FollowSize();
  }

  uint64_t Now() override { return Clock.Now(); }

  void Present(const TextScreen& screen) override { Send(Paint(screen)); }

  void Sleep(uint64_t until) override {
    // Held, the clock stands still and no deadline comes; a lone Esc still settles.
    const uint64_t now = Now();
    const uint64_t game = Held() || until == Forever ? Forever : until > now ? until - now : 0;
    const uint64_t settle = Decoder.Deadline(), real = MonotonicMicros();
    const uint64_t esc = settle == UINT64_MAX ? Forever : settle > real ? settle - real : 0;
    // A Ctrl-C or Ctrl-Z that came during a write is already noted: no wait would
    // end for it.
    if (!Notes.Break && !Notes.Suspend) InputReady = WaitForInput(game < esc ? game : esc);
    TakeNotes();
  }

  size_t ReadKeys(Keystroke* keys, size_t capacity) override {
    size_t count = 0;
    for (int read = 0;; ++read) {
      Decoder.Expire(MonotonicMicros());  // a lone Esc whose delay has passed is a key
      for (Keystroke key; count < capacity && Decoder.Pop(key);) keys[count++] = key;
      if (count == capacity || read == ReadsPerCall || !Arrived()) return count;
    }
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

  // The last picture waits for room no longer than the rest of the give-back.
  void Exit(uint8_t code, const TextScreen& screen) override {
    GiveBackTerminal(Paint(screen));
    std::exit(code);
  }

 private:
  // A give-back is a reset, the terminal's own colours, the line set switched off,
  // the bell's own tone and a cursor address.
  static_assert(GiveBackCapacity >= 5 * MaxCapabilityBytes, "a give-back fits the session's");

  // The bytes of a present, the bytes that give that picture back kept beside.
  std::string_view Paint(const TextScreen& screen) {
    Last = &screen;
    const std::string_view bytes = Painter.ComposeFrame(screen);
    if (!GiveBackKept || screen.CursorColumn != KeptColumn || screen.CursorRow != KeptRow) {
      char storage[GiveBackCapacity];
      TerminalBytes giveBack(storage, sizeof storage);
      Painter.AppendLeavingBytes(giveBack, screen.CursorColumn, screen.CursorRow);
      SetGiveBack(giveBack.View());
      GiveBackKept = true;
      KeptColumn = screen.CursorColumn;
      KeptRow = screen.CursorRow;
    }
    return bytes;
  }

  // Gives the terminal back and dies of the signal that asked to quit.
  [[noreturn]] void Quit(int signal) {
    GiveBackTerminal();
    DieOf(signal);
  }

  // The terminal has gone, or a wait for it ended for a signal that quits.
  [[noreturn]] void HangUp() { Quit(Notes.Quit ? Notes.Quit : SIGHUP); }

  // Bytes for the terminal; ones that cannot be sent mean it has gone. A Ctrl-C
  // abandons a write that waits for room, and the next present paints whole.
  void Send(std::string_view bytes) {
    if (bytes.empty()) return;
    const Sent sent = SendToTerminal(bytes.data(), bytes.size());
    if (sent == Sent::Failed) HangUp();
    if (sent == Sent::Abandoned) Painter.PaintAllNext();
  }

  // The terminal's size now; one that nothing reports is taken to be big enough.
  void TakeSize() {
    const TerminalSize size = SizeNow();
    const bool known = size.Columns > 0 && size.Rows > 0;
    Painter.SetSize(known ? size.Columns : ScreenColumns, known ? size.Rows : ScreenRows);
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
      GiveBackTerminal();
      Clock.Hold();  // the game clock stands still meanwhile
      StopHere();
      Clock.Release();
      TakeTerminalAgain();
      Notes.Resize = 1;  // the size may have changed while we were stopped: all is repainted
    }
    if (Notes.Resume) {  // stopped by someone else's SIGSTOP: the shell may have changed the modes
      Notes.Resume = 0;
      TakeTerminalAgain();
      Notes.Resize = 1;
    }
    if (Notes.Resize) {
      Notes.Resize = 0;
      TakeSize();
      if (Last) Send(Paint(*Last));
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

  TerminalSize SizeNow() const {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) size = winsize{};
    return ChooseSize(size.ws_col, size.ws_row, SetColumns, SetRows, Entry.EntryColumns,
                      Entry.EntryRows);
  }

  // While the terminal is too small to show the game the clock stands still, as
  // during Ctrl-Z.
  void FollowSize() {
    if (Held() && !ClockHeld) Clock.Hold();
    if (!Held() && ClockHeld) Clock.Release();
    ClockHeld = Held();
  }

  static constexpr int ReadsPerCall = 16;  // 4 KiB: all that a terminal's input queue holds

  // LINES and COLUMNS as found: loading the terminfo entry puts the terminal's report
  // in their place.
  const uint16_t SetColumns = SizeSetting(std::getenv("COLUMNS"));
  const uint16_t SetRows = SizeSetting(std::getenv("LINES"));
  Capabilities Entry;  // the terminal's entry as loaded, before the painter's choices
  TerminalPainter Painter;
  HeldClock Clock{MonotonicMicros};  // stands still while stopped or too small
  KeyDecoder Decoder{KeyDecoder::DelayFromSetting(std::getenv("ESCDELAY"))};
  const TextScreen* Last = nullptr;     // the screen last presented, for repaints
  bool InputReady = true;               // the last wait found input that is not yet read
  bool ClockHeld = false;               // the clock stands still for a terminal too small
  bool GiveBackKept = false;            // the session has the give-back of the cursor ...
  uint8_t KeptColumn = 0, KeptRow = 0;  // ... at this place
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
