/*
 * Checks which bytes bring a terminal from the attributes it draws with to those a cell needs.
 * Each table row pairs capabilities and a starting Pen with a target CellLook and the exact bytes
 * expected. Change writes to a buffer and updates the Pen it is given, so the next call starts
 * from there.
 */
#include "attribute_changes.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal_fixtures.h"

namespace {

CellLook Look(char32_t glyph, uint32_t fore, uint32_t back, bool bold = false,
              bool reverse = false) {
  CellLook look;
  look.Glyph = glyph;
  look.Fore = fore;
  look.Back = back;
  look.Bold = bold;
  look.Reverse = reverse;
  return look;
}

Pen Drawing(uint32_t fore, uint32_t back, bool bold = false, bool reverse = false) {
  return {true, true, true, fore, back, bold, reverse};
}

Capabilities DirectTerminal() {  // xterm-direct's colours
  Capabilities caps = TmuxTerminal();
  // Values below 8 take the short form, 3 and the digit; larger ones are split into red, green and
  // blue: 0xFFFF55 gives 255, 255 and 85.
  caps.Foreground =
      "\033[%?%p1%{8}%<%t3%p1%d%e38:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m";
  caps.Background =
      "\033[%?%p1%{8}%<%t4%p1%d%e48:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m";
  caps.Colours = 1 << 24;
  caps.DirectColour = true;
  return caps;
}

Capabilities ResetBySetAll() {  // no sgr0: sgr with every attribute off resets
  Capabilities caps = Vt100Terminal();
  caps.Reset = nullptr;
  // With every parameter 0 the bold and reverse tests add nothing and p9 picks \017, which leaves
  // \033[0m\017. The $<2> is terminfo padding, not text, so the expected bytes leave it out.
  caps.SetAll = "\033[0%?%p1%p6%|%t;1%;%?%p1%p3%|%t;7%;m%?%p9%t\016%e\017%;$<2>";
  return caps;
}

TEST(AttributeChangesTest, OnlyWhatDiffersIsSent) {
  struct Case {
    const char* Name;
    Capabilities Caps;
    bool Colours;
    Pen From;
    CellLook To;
    const char* Bytes;
  };
  // Dropping bold or reverse takes a reset, which loses the colours too, so they must follow it:
  // from bold 3 on 4 to plain 0 on 7 come the reset, 30 and 47. A blank shows no foreground, so
  // its foreground and bold may stay as they were.
  const Case cases[] = {
      {"at start: a reset, then a blank's background only", TmuxTerminal(), true, Pen{},
       Look(U' ', 7, 0), "\033[m\017\033[40m"},
      {"a run of blocks: the background", TmuxTerminal(), true, Drawing(11, 0), Look(U' ', 12, 12),
       "\033[104m"},
      {"the same look: nothing", TmuxTerminal(), true, Drawing(11, 4), Look(U'\u2550', 11, 4), ""},
      {"text on the same background: the foreground", TmuxTerminal(), true, Drawing(11, 4),
       Look(U'T', 9, 4), "\033[91m"},
      {"a blank on another background keeps the foreground", TmuxTerminal(), true, Drawing(11, 4),
       Look(U' ', 0, 7), "\033[47m"},
      {"8 colours: a blank keeps bold", TmuxTerminal(), true, Drawing(3, 4, true), Look(U' ', 7, 0),
       "\033[40m"},
      {"8 colours: text without bold takes a reset", TmuxTerminal(), true, Drawing(3, 4, true),
       Look(U'S', 0, 7), "\033[m\017\033[30m\033[47m"},
      {"8 colours: a bright gem", TmuxTerminal(), true, Drawing(0, 0), Look(U'\u2588', 3, 0, true),
       "\033[1m\033[33m"},
      {"no colours: reverse off takes a reset", Vt100Terminal(), false, Drawing(7, 0, false, true),
       Look(U' ', 7, 0), "\033[m\017"},
      {"no colours: a bright reversed block", Vt100Terminal(), false, Drawing(7, 0),
       Look(U' ', 7, 0, true, true), "\033[7m\033[1m"},
      {"no sgr0: sgr resets", ResetBySetAll(), false, Drawing(7, 0, true), Look(U'x', 7, 0),
       "\033[0m\017"},
      {"direct colour: RGB values", DirectTerminal(), true, Pen{},
       Look(U'\u2552', 0xFFFF55, 0x0000AA), "\033[m\017\033[38:2::255:255:85m\033[48:2::0:0:170m"},
  };
  for (const Case& c : cases) {
    char storage[128];
    TerminalBytes out(storage, sizeof storage);
    AttributeChanges changes(c.Caps, c.Colours);
    Pen pen = c.From;
    changes.Change(c.To, pen, out);
    EXPECT_EQ(std::string(out.View()), c.Bytes) << c.Name;
    // Whatever it took, the same look again needs nothing more.
    out.Clear();
    // The pen is carried over from the first call; starting from c.From again would repeat the
    // bytes.
    changes.Change(c.To, pen, out);
    EXPECT_EQ(std::string(out.View()), "") << c.Name << ", again";
  }
}

}  // namespace
