// The terminal device: joins the session (the terminal taken and given back, the
// wait, signals, clock, size), the key decoder and the painter.
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string_view>

#include "deeper_stack.h"
#include "held_clock.h"
#include "key_decoder.h"
#include "locale_charset.h"
#include "open_terminal.h"
#include "printable.h"
#include "terminal_clock.h"
#include "terminal_input.h"
#include "terminal_modes.h"
#include "terminal_output.h"
#include "terminal_painter.h"
#include "terminal_session.h"
#include "terminal_signals.h"
#include "terminal_size.h"
#include "terminfo_capabilities.h"
#include "translated_moves.h"

namespace {

// Microseconds from `now` to `deadline` on one clock; Forever for no deadline.
uint64_t MicrosUntil(uint64_t deadline, uint64_t now) {
  if (deadline == Forever) return Forever;
  return deadline > now ? deadline - now : 0;
}

class TerminalDevice final : public Device, private TerminalInput {
 public:
  // Start: each step one line, in the order they need; a step that fails writes its
  // line, gives back what was taken and ends the program with exit code 2.
  TerminalDevice() {
    Require(isatty(STDIN_FILENO), "standard input is not a terminal");
    Require(isatty(STDOUT_FILENO), "standard output is not a terminal");
    LoadEntry();             // the terminfo entry, which must move the cursor
    UseEntryArrows();        // the entry's own arrow strings
    RequireRoom(SizeNow());  // refuse a size that no resize can change
    if (const char* why = OpenWait()) Refuse(why);  // before the game's other descriptors
    Require(TakeTerminal(Session), "the terminal does not take the game's modes");
    OpenPainter();  // after the modes: the moves are chosen for them once
    TakeSize();
    Send(Painter.AskToGrow());  // too small at start: ask once to grow (80x24 desktops)
    FollowSize();               // then wait, as for any terminal too small
    ReleaseDeeperStack();       // the terminfo loader's buffers, never used again
  }

  uint64_t Now() override { return Clock.Now(); }

  // Present, unless the size is still changing: no frame of a stale size is sent, and
  // the first after it settles paints all.
  void Present(const TextScreen& screen) override {
    if (ResizeSettles == 0) Send(Frame(screen));
  }

  // Sleep: wait for input until the game's deadline, on its clock, which stands still
  // while the terminal is too small, or until the Esc delay or a new size settles, on
  // the raw clock, which never does.
  void Sleep(uint64_t until) override {
    const uint64_t game = TooSmall() ? Forever : MicrosUntil(until, Clock.Now());
    const uint64_t raw = MonotonicMicros();
    const uint64_t esc = MicrosUntil(Decoder.Deadline(), raw);
    const uint64_t size = ResizeSettles == 0 ? Forever : MicrosUntil(ResizeSettles, raw);
    WaitForInput(std::min({game, esc, size}));
  }

  void ReadKeys(Keyboard& into) override {
    ReadTerminalKeys(Decoder, *this, MonotonicMicros(), into);
    if (Decoder.TakeRepaint()) Painter.PaintAllNext();  // Ctrl-L: afresh at the next present
    if (BreakCame) into.NoteBreak();                    // a Ctrl-C that raised SIGINT
    BreakCame = false;
  }

  void DropPendingKeys() override { Decoder.DropPending(); }

  bool TooSmall() override { return !Painter.BigEnough(); }

  void StartTone(uint16_t) override { Painter.RingBell(); }
  void StopTone() override {}

  uint32_t RandomSeed() override {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<uint32_t>(now.tv_sec * 100 + now.tv_nsec / 10'000'000);  // hundredths
  }

  bool Monochrome() override { return Painter.Colours() == Palette::None; }

  // Exit: send the last picture and give the terminal back, waiting for room no
  // longer than the rest of the way out.
  void Exit(uint8_t code, const TextScreen& screen) override {
    if (ResizeSettles != 0) TakeSettledSize();
    GiveBackTerminal(Session, Frame(screen));
    std::exit(code);
  }

 private:
  // Leaving bytes are a reset, the terminal's own colours, the line set switched off,
  // the bell's own tone and a cursor address.
  static_assert(LeavingBytesCapacity >= 5 * MaxCapabilityBytes, "leaving bytes fit the session");

  // Refuses to start: gives back what was taken, writes why and ends with exit code 2.
  [[noreturn]] void Refuse(const char* why) {
    GiveBackTerminal(Session);
    std::fprintf(stderr, "trivel: %s\n", why);
    std::exit(2);
  }

  void Require(bool holds, const char* why) {
    if (!holds) Refuse(why);
  }

  // Loads the entry of TERM; refuses one that is missing or cannot move the cursor,
  // naming the value to correct.
  void LoadEntry() {
    const char* name = std::getenv("TERM");
    char shown[PrintableCapacity(64)], message[64 + sizeof shown];
    if (!LoadCapabilities(STDOUT_FILENO, Entry)) {
      if (name == nullptr || *name == '\0')
        Refuse("TERM is not set, so no terminfo entry describes this terminal");
      std::snprintf(message, sizeof message, "no terminfo entry describes TERM=%s",
                    Printable(name, 64, shown));
      Refuse(message);
    }
    if (Paintable(Entry)) return;
    std::snprintf(message, sizeof message, "this terminal (TERM=%s) cannot move the cursor",
                  Printable(name, 64, shown));
    Refuse(message);
  }

  void UseEntryArrows() {
    Decoder.UseEntryArrows({Entry.KeyUp, Entry.KeyDown, Entry.KeyLeft, Entry.KeyRight});
  }

  // Refuses a terminal too small whose size comes from its entry: no resize would end
  // the wait for a larger one.
  void RequireRoom(const TerminalSize& size) {
    if (!size.FromEntry || size.Columns == 0 || size.Rows == 0 ||
        (size.Columns >= ScreenColumns && size.Rows >= ScreenRows))
      return;
    char message[96];
    std::snprintf(message, sizeof message, "needs a terminal of at least %dx%d, this one is %dx%d",
                  ScreenColumns, ScreenRows, size.Columns, size.Rows);
    Refuse(message);
  }

  // Opens the painter on its final capabilities: without the cursor moves that the
  // output's modes would translate (standard output on another terminal keeps its own).
  void OpenPainter() {
    termios output;
    const bool translates = tcgetattr(Session.Files.Out, &output) == 0;
    const bool direct = TellsDirectColour(std::getenv("COLORTERM"), std::getenv("STY"));
    Painter.Open(
        WithDirectColour(translates ? WithoutTranslatedMoves(Entry, output) : Entry, direct),
        NamesUtf8(
            CharacterLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))));
  }

  // The bytes of a present; keeps beside them the bytes that give that picture back.
  std::string_view Frame(const TextScreen& screen) {
    const std::string_view bytes = Painter.ComposeFrame(screen);
    if (!LeavingKept || screen.CursorColumn != KeptColumn || screen.CursorRow != KeptRow) {
      char storage[LeavingBytesCapacity];
      TerminalBytes leaving(storage, sizeof storage);
      Painter.AppendLeavingBytes(leaving, screen.CursorColumn, screen.CursorRow);
      KeepLeavingBytes(Session, leaving.View());
      LeavingKept = true;
      KeptColumn = screen.CursorColumn;
      KeptRow = screen.CursorRow;
    }
    return bytes;
  }

  // Quit: give the terminal back and die of the signal that asked.
  [[noreturn]] void Quit(int signal) {
    GiveBackTerminal(Session);
    DieOf(signal);
  }

  // The terminal has gone, or a wait for it ended for a signal that quits.
  [[noreturn]] void HangUp() { Quit(Notes.Quit ? Notes.Quit : SIGHUP); }

  // Sends bytes; ones that cannot be sent mean the terminal has gone. A Ctrl-C or
  // Ctrl-Z abandons a write that waits for room: a look at once takes it, and the
  // next present paints all.
  void Send(std::string_view bytes) {
    if (bytes.empty()) return;
    const Sent sent = SendToTerminal(Session.Files.Out, bytes.data(), bytes.size());
    if (sent == Sent::Failed) HangUp();
    if (sent != Sent::Abandoned) return;
    Painter.PaintAllNext();
    WaitForInput(0);
  }

  // Takes the terminal's size now; one that nothing reports is taken to be big enough.
  // The painter paints all at its next present.
  void TakeSize() {
    const TerminalSize size = SizeNow();
    const bool known = size.Columns > 0 && size.Rows > 0;
    Painter.SetSize(known ? size.Columns : ScreenColumns, known ? size.Rows : ScreenRows);
  }

  // Holds the clock while the terminal is too small to show the game, as during Ctrl-Z.
  void FollowSize() { Clock.HoldWhile(TooSmall()); }

  // Takes the size now, which the painter paints all for at its next present.
  void TakeSettledSize() {
    ResizeSettles = 0;
    TakeSize();
    FollowSize();
  }

  // The wait: up to `micros` for input, signals let in. The one place that acts on
  // the signals' notes. True when there is input to read.
  bool WaitForInput(uint64_t micros) {
    // A Ctrl-C or Ctrl-Z noted during a write ends no wait: look without waiting.
    if (Notes.Break || Notes.Suspend) micros = 0;
    pollfd input{Session.Files.In, POLLIN, 0};
    timespec timeout{static_cast<time_t>(micros / 1'000'000),
                     static_cast<long>(micros % 1'000'000 * 1000)};
    const int ready = WaitOnTerminal(&input, 1, micros == Forever ? nullptr : &timeout);
    if (ready > 0) TakePendingSignals();  // a wait that finds input at once lets none in
    TakeNotes();
    if (ready > 0 && !(input.revents & POLLIN)) HangUp();  // POLLHUP, POLLERR or POLLNVAL alone
    InputReady = ready > 0;
    return InputReady;
  }

  // Acts on the signals noted: quits, stops, or takes the terminal and its size anew,
  // a new size once it has held ResizeSettling. What must be painted again is marked
  // for the next present; nothing is sent here.
  void TakeNotes() {
    if (Notes.Quit) Quit(Notes.Quit);
    if (Notes.Break) BreakCame = true;  // for the next ReadKeys
    Notes.Break = 0;
    if (Notes.Suspend) {
      Notes.Suspend = 0;
      StopForCtrlZ();
      TakeSettledSize();  // the size may have changed while we were stopped
    }
    if (Notes.Resume) {  // stopped by someone else's SIGSTOP: the shell may have changed the modes
      Notes.Resume = 0;
      TakeTerminalAgain(Session);
      TakeSettledSize();
    }
    if (Notes.Resize) {  // a storm of them, as a window is dragged, costs one paint
      Notes.Resize = 0;
      ResizeSettles = MonotonicMicros() + ResizeSettling;
    }
    if (ResizeSettles != 0 && MonotonicMicros() >= ResizeSettles) TakeSettledSize();
  }

  // Ctrl-Z: give the terminal back and stop, the game's clock standing still; once
  // continued, take the terminal again.
  void StopForCtrlZ() {
    GiveBackTerminal(Session);
    Clock.Hold();
    StopHere();
    Clock.Release();
    TakeTerminalAgain(Session);
  }

  // Reads what has arrived, for the key decoder's reads. The terminal is read only
  // when a wait said there is input: a key that comes after that answer wakes the
  // next wait at once, so a poll of the keyboard between two waits costs no system
  // call. After a full read a look without waiting says whether more is there, and
  // takes the signals that a flood of input would hold up.
  size_t Read(uint8_t* bytes, size_t capacity) override {
    if (!InputReady) return 0;
    const size_t count = ReadSome(bytes, capacity);
    InputReady = count == capacity && WaitForInput(0);
    return count;
  }

  // Reads once; a second reader of the same terminal may have taken what was there.
  size_t ReadSome(uint8_t* buffer, size_t capacity) {
    const ssize_t count = read(Session.Files.In, buffer, capacity);
    if (count > 0) return static_cast<size_t>(count);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
    if (count == 0 && !WaitForInput(0)) return 0;  // nothing after all, not the end
    HangUp();  // end of input or a read error: the terminal has gone
  }

  TerminalSize SizeNow() const {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) size = winsize{};
    return ChooseSize(size.ws_col, size.ws_row, SetColumns, SetRows, Entry.EntryColumns,
                      Entry.EntryRows);
  }

  // LINES and COLUMNS as found: loading the terminfo entry puts the terminal's report
  // in their place.
  const uint16_t SetColumns = SizeSetting(std::getenv("COLUMNS"));
  const uint16_t SetRows = SizeSetting(std::getenv("LINES"));
  Capabilities Entry;                // the terminal's entry as loaded, before the painter's choices
  TerminalSession Session;           // the terminal taken: descriptors, modes found, leaving bytes
  HeldClock Clock{MonotonicMicros};  // stands still while stopped or too small
  KeyDecoder Decoder{KeyDecoder::DelayFromSetting(std::getenv("ESCDELAY"))};
  static constexpr uint64_t ResizeSettling = 40'000;  // µs a new size holds before it is painted
  uint64_t ResizeSettles = 0;  // when the size last changed settles (raw clock), 0 when it has
  bool InputReady = true;      // the last look found input that is not yet read
  bool BreakCame = false;      // a SIGINT noted, for the next ReadKeys
  bool LeavingKept = false;    // the session keeps the leaving bytes of the cursor ...
  uint8_t KeptColumn = 0, KeptRow = 0;  // ... at this place
  // Last: the painter ends in a frame's storage, whose pages past a frame's bytes are
  // never touched; a member after it would take a page of its own.
  TerminalPainter Painter;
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
