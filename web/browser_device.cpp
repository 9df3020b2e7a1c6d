// The console's device in a web page. The page's scripts draw, listen and sound; this
// side keeps what the console expects of any device: a clock that never goes back,
// only the changed cells drawn, keys as the PC's keyboard table gives them.
#include <algorithm>
#include <array>

#include "browser_keys.h"
#include "cp437.h"
#include "open_browser.h"
#include "page.h"
#include "shown_cells.h"
#include "vga_palette.h"

namespace {

class BrowserDevice final : public Device {
 public:
  BrowserDevice() { PageSetPalette(VgaRgb); }

  uint64_t Now() override {
    Last = std::max(Last, static_cast<uint64_t>(PageNow()));
    return Last;
  }

  // Hand the page the changed cells, each as two words: its place, glyph and
  // attribute, and its Unicode character.
  void Present(const TextScreen& screen) override {
    int count = 0;
    for (const CellRun& run : Shown.Take(screen))
      for (uint32_t column = run.Left; column <= run.Right; ++column) {
        const Cell cell = screen.At(static_cast<int>(column), run.Row);
        Changes[static_cast<size_t>(2 * count)] = column | uint32_t{run.Row} << 8 |
                                                  uint32_t{cell.Glyph} << 16 |
                                                  uint32_t{cell.Attr} << 24;
        Changes[static_cast<size_t>(2 * count + 1)] = Cp437ToUnicode(cell.Glyph);
        ++count;
      }
    PageDraw(Changes.data(), count, screen.CursorColumn, screen.CursorRow);
  }

  void Sleep(uint64_t until) override {
    if (ToneOn && until != Forever) ToneDue = until;
    PageSleep(until == Forever ? -1.0 : static_cast<double>(until));
  }

  // The page's keys as the PC's table gives them; a key the PC has not is passed over,
  // and one a full keyboard cannot take is dropped.
  void ReadKeys(Keyboard& into) override {
    char code[32];
    for (int key; (key = PageNextKey(code, sizeof code)) >= 0;) {
      const BrowserKey browserKey{code, (key & 1) != 0, (key & 2) != 0, (key & 4) != 0,
                                  static_cast<char32_t>(key >> 3)};
      Keystroke keystroke;
      if (BrowserKeystroke(browserKey, keystroke)) into.Push(keystroke);
    }
    if (PageTakeBreak() != 0) into.NoteBreak();
  }
  // The tone counts from the moment the page started its oscillator, after making it:
  // the wait that follows takes its deadline from a later reading, so the first beep,
  // which makes the page build its audio graph, is no longer than the others.
  void StartTone(uint16_t hertz) override {
    ToneOn = true;
    Last = std::max(Last, static_cast<uint64_t>(PageStartTone(hertz)));
    ToneSince = ToneDue = Last;
  }
  // A tone ends when the wait it sounded through was due: a browser that wakes the
  // page late (a busy machine, a throttled timer) does not make the beep longer.
  void StopTone() override {
    const uint64_t now = Now();
    PageStopTone(static_cast<double>(ToneOn && ToneDue > ToneSince ? std::min(ToneDue, now) : now));
    ToneOn = false;
  }
  uint32_t RandomSeed() override { return PageRandom(); }

  [[noreturn]] void Exit(uint8_t code, const TextScreen& screen) override {
    Present(screen);
    StopTone();
    PageExit(code);
  }

 private:
  uint64_t Last = 0;                                // the clock's latest reading
  bool ToneOn = false;                              // the speaker sounds
  uint64_t ToneSince = 0, ToneDue = 0;              // when it began; the deadline of the
                                                    // last wait since
  ShownCells Shown;                                 // what the page shows
  std::array<uint32_t, 2 * ScreenCells> Changes{};  // cells for PageDraw, two words each
};

}  // namespace

Device& OpenBrowser() {
  static BrowserDevice device;
  return device;
}
