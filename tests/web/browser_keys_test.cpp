// The page's keys as the PC gives them: a key and its modifier bits in, the keystroke
// packed as the page's queue holds it out.
#include "browser_keys.h"

#include <gtest/gtest.h>

#include "pc_key_codes.h"

namespace {

constexpr int Extended(int scan) { return scan << 21; }

struct Case {
  const char* What;
  int Key;
  int Modifiers;
  int Packed;
};

const Case Cases[] = {
    {"Left", static_cast<int>(PcKey::Left), 0, Extended(75)},
    {"Ctrl-Left", static_cast<int>(PcKey::Left), BrowserCtrl, Extended(115)},
    {"Ctrl-Shift-Left is Ctrl-Left", static_cast<int>(PcKey::Left), BrowserCtrl | BrowserShift,
     Extended(115)},
    {"Alt-F12", static_cast<int>(PcKey::F12), BrowserAlt, Extended(140)},
    {"Shift-Tab", '\t', BrowserShift, Extended(15)},
    {"Esc", 0x1B, 0, 27},
    {"Alt-Esc", 0x1B, BrowserAlt, Extended(1)},
    {"Alt-Space is a space", ' ', BrowserAlt, ' '},
    {"Alt-] ends play as on the PC", ']', BrowserAlt, Extended(27)},
    {"Alt-1", '1', BrowserAlt, Extended(120)},
    {"a letter key", 'q', 0, 'q'},
    {"Ctrl-1, which the PC has no code for", '1', BrowserCtrl, -1},
    {"a number no key has", 0x7F, 0, -1},
    {"out of range", 0x1234, 0, -1},
    {"negative", -1, 0, -1},
};

TEST(BrowserKeys, EachKeyWithItsModifiersGivesThePcKeystroke) {
  for (const Case& test : Cases) {
    SCOPED_TRACE(test.What);
    EXPECT_EQ(BrowserKey(test.Key, test.Modifiers), test.Packed);
  }
}

}  // namespace
