// Console key events as the PC keystrokes they stand for, as Windows and wine send them.
#include "console_keys.h"

#include <gtest/gtest.h>

namespace {

using namespace ConsoleKeyCodes;

struct KeyCase {
  const char* What;
  // In order: key down, virtual key code, scan code, UTF-16 character, and the control-key state,
  // where 0x100 marks an enhanced key.
  ConsoleKeyEvent Event;
  ConsoleKeyMeaning Meaning;
  // Either a character with Scan 0, or Char 0 with an extended code in Scan. That code may differ
  // from the event's scan code: F1 comes in as 59 and with Shift gives 84.
  Keystroke Key;  // when Meaning is Key
};

constexpr auto Nothing = ConsoleKeyMeaning::Nothing;
// Bare Key is this meaning, while test.Key is the expected keystroke.
constexpr auto Key = ConsoleKeyMeaning::Key;
constexpr auto Break = ConsoleKeyMeaning::Break;

// Modifiers decide between character and code. Right Alt alone turns 'a' into {0, 30}, but
// together with left Ctrl it is AltGr, so '@' stays a character. Characters beyond ASCII become
// code page 437 bytes, U+00E9 giving 0x82, and one without a place there, such as U+20AC, gives
// '?'.
const KeyCase Cases[] = {
    {"Left", {true, Left, 75, 0, 0}, Key, {0, 75}},
    {"Right, an enhanced key", {true, Right, 77, 0, 0x100}, Key, {0, 77}},
    {"Up", {true, Up, 72, 0, 0}, Key, {0, 72}},
    {"Down", {true, Down, 80, 0, 0}, Key, {0, 80}},
    {"F1", {true, F1, 59, 0, 0}, Key, {0, 59}},
    {"Shift-F1", {true, F1, 59, 0, ShiftHeld}, Key, {0, 84}},
    {"Alt-F12", {true, F12, 88, 0, LeftAlt}, Key, {0, 140}},
    {"Ctrl-Left, which no arrow's code is", {true, Left, 75, 0, LeftCtrl | 0x100}, Key, {0, 115}},
    {"Alt-Down", {true, Down, 80, 0, LeftAlt | 0x100}, Key, {0, 160}},
    {"Shift-Up is Up", {true, Up, 72, 0, ShiftHeld | 0x100}, Key, {0, 72}},
    {"Home", {true, Home, 71, 0, 0x100}, Key, {0, 71}},
    {"Page Down", {true, PageDown, 81, 0, 0x100}, Key, {0, 81}},
    {"Shift-Tab", {true, Tab, 15, u'\t', ShiftHeld}, Key, {0, 15}},
    {"Tab", {true, Tab, 15, u'\t', 0}, Key, {'\t', 0}},
    {"Alt-1 has a code of its own", {true, 0x31, 2, u'1', LeftAlt}, Key, {0, 120}},
    {"Alt-Space is a space", {true, 0x20, 57, u' ', LeftAlt}, Key, {' ', 0}},
    {"Alt-Esc", {true, Escape, 1, 0, LeftAlt}, Key, {0, 1}},
    {"an extended key the PC lacks gives its scan code", {true, 0x2C, 55, 0, 0x100}, Key, {0, 55}},
    {"a letter", {true, 0x41, 30, u'a', 0}, Key, {'a', 0}},
    {"Esc as Windows sends it", {true, Escape, 1, 0x1B, 0}, Key, {27, 0}},
    {"Esc as wine sends it, with no character", {true, Escape, 1, 0, 0}, Key, {27, 0}},
    {"Alt-] is an extended key with the scan code of ]",
     {true, 0xDD, 27, u']', LeftAlt},
     Key,
     {0, 27}},
    {"right Alt alone is Alt too", {true, 0x41, 30, u'a', RightAlt}, Key, {0, 30}},
    {"AltGr types its character", {true, 0x51, 16, u'@', RightAlt | LeftCtrl}, Key, {'@', 0}},
    {"a character of code page 437", {true, 0xBA, 39, u'\u00E9', 0}, Key, {0x82, 0}},
    {"a character code page 437 lacks",
     {true, 0x45, 18, u'\u20AC', RightAlt | LeftCtrl},
     Key,
     {'?', 0}},
    {"a pasted character without a scan code", {true, 0xE7, 0, u'x', 0}, Key, {'x', 0}},
    {"an event with neither", {true, 0xE7, 0, 0, 0}, Nothing, {}},
    {"a release", {false, Left, 75, 0, 0}, Nothing, {}},
    {"Shift alone", {true, Shift, 42, 0, 0}, Nothing, {}},
    {"Alt alone", {true, Menu, 56, 0, LeftAlt}, Nothing, {}},
    {"Ctrl alone", {true, Control, 29, 0, LeftCtrl}, Nothing, {}},
    {"Caps Lock", {true, Capital, 58, 0, 0}, Nothing, {}},
    {"the Windows key", {true, LeftWin, 91, 0, 0x100}, Nothing, {}},
    {"Ctrl-C typed as a character", {true, 0x43, 46, 0x03, LeftCtrl}, Break, {}},
};

TEST(ConsoleKeys, EachEventGivesTheKeystrokeOfAPcKeyboard) {
  for (const KeyCase& test : Cases) {
    SCOPED_TRACE(test.What);
    // No case expects 0xEE in either field, so a keystroke that was never filled in fails below,
    // where a zeroed one could match an expected 0 by chance.
    Keystroke key{0xEE, 0xEE};
    EXPECT_EQ(TranslateKeyEvent(test.Event, key), test.Meaning);
    // With Nothing or Break just the returned meaning counts; what the call leaves in key is not
    // checked.
    if (test.Meaning == Key) {
      EXPECT_EQ(key.Char, test.Key.Char);
      EXPECT_EQ(key.Scan, test.Key.Scan);
    }
  }
}

}  // namespace
