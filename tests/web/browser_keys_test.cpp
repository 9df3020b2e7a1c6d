// The browser's keys as the PC keystrokes the page's device hands the console: the
// same codes as the terminal's and the Windows console's, from the PC's table.
#include "browser_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* Code;
  bool Shift, Ctrl, Alt;
  char32_t Character;
  bool Given;  // a PC gives a keystroke
  Keystroke Expected;
};

constexpr bool N = false, Y = true;

constexpr Case Cases[] = {
    // The game's keys, and what the page's buttons and pads hand on.
    {"ArrowLeft", N, N, N, 0, Y, {0, 75}},
    {"ArrowRight", N, N, N, 0, Y, {0, 77}},
    {"ArrowUp", N, N, N, 0, Y, {0, 72}},
    {"ArrowDown", N, N, N, 0, Y, {0, 80}},
    {"Escape", N, N, N, 0, Y, {27, 0}},
    {"Space", N, N, N, ' ', Y, {32, 0}},
    // Alt-] ends play as Esc does; Alt-Esc is an extended key that does nothing.
    {"BracketRight", N, N, Y, ']', Y, {0, 27}},
    {"Escape", N, N, Y, 0, Y, {0, 1}},
    // The PC's Alt-Space is the character, and Tab with modifiers its own codes.
    {"Space", N, N, Y, ' ', Y, {32, 0}},
    {"Tab", N, N, Y, 0, Y, {0, 165}},
    {"Tab", N, Y, N, 0, Y, {0, 148}},
    {"Tab", Y, N, N, 0, Y, {0, 15}},
    {"Tab", N, N, N, 0, Y, {9, 0}},
    // Modifiers with the extended keys: Shift leaves the cursor keys alone; Alt comes
    // before Ctrl, as the BIOS looks at it first.
    {"ArrowLeft", Y, N, N, 0, Y, {0, 75}},
    {"ArrowLeft", N, Y, N, 0, Y, {0, 115}},
    {"ArrowLeft", N, Y, Y, 0, Y, {0, 155}},
    {"ArrowLeft", Y, Y, N, 0, Y, {0, 115}},
    {"F12", N, N, Y, 0, Y, {0, 140}},
    {"Home", N, N, N, 0, Y, {0, 71}},
    {"PageDown", N, Y, N, 0, Y, {0, 118}},
    {"Delete", N, N, Y, 0, Y, {0, 163}},
    {"F1", N, N, N, 0, Y, {0, 59}},
    {"F10", Y, N, N, 0, Y, {0, 93}},
    {"F12", N, Y, N, 0, Y, {0, 138}},
    {"F13", N, N, N, 0, N, {}},
    // Alt with a character key is the key's scan code, whatever the layout types.
    {"KeyQ", N, N, Y, 0x153, Y, {0, 16}},
    {"Digit1", Y, N, Y, '!', Y, {0, 120}},
    {"Enter", N, N, Y, 0, Y, {0, 28}},
    {"Backspace", N, N, Y, 0, Y, {0, 14}},
    // Characters as typed, in code page 437.
    {"KeyA", Y, N, N, 'A', Y, {'A', 0}},
    {"Semicolon", N, N, N, U'\u00e9', Y, {0x82, 0}},
    {"KeyZ", N, N, N, U'\u4e2d', Y, {'?', 0}},
    {"Enter", N, N, N, 0, Y, {13, 0}},
    {"Backspace", N, N, N, 0, Y, {8, 0}},
    {"KeyQ", N, N, N, 'q', Y, {'q', 0}},
    {"KeyR", N, Y, N, 0, Y, {0x12, 0}},  // Ctrl-R, should the page hand it on
    {"Digit1", N, Y, N, 0, N, {}},       // the PC has no code for Ctrl-1
    {"Unidentified", N, N, N, 0, N, {}},
};

TEST(BrowserKeysTest, EachKeyIsThePcKeystroke) {
  for (const Case& c : Cases) {
    const std::string what = std::string(c.Code) + (c.Shift ? " Shift" : "") +
                             (c.Ctrl ? " Ctrl" : "") + (c.Alt ? " Alt" : "");
    Keystroke keystroke{0xEE, 0xEE};
    ASSERT_EQ(BrowserKeystroke({c.Code, c.Shift, c.Ctrl, c.Alt, c.Character}, keystroke), c.Given)
        << what;
    if (c.Given) {
      EXPECT_EQ(keystroke.Char, c.Expected.Char) << what;
      EXPECT_EQ(keystroke.Scan, c.Expected.Scan) << what;
    }
  }
}

}  // namespace
