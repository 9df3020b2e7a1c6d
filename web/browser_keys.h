// The PC keyboard's codes for the page: a key event named as a PC key with its
// modifiers becomes the keystroke the PC gives, packed as the page's key queue holds
// keystrokes, so that the page need keep no table of scan codes of its own.
#pragma once

// Modifier bits of BrowserKey.
constexpr int BrowserShift = 1, BrowserCtrl = 2, BrowserAlt = 4;

extern "C" {
// The keystroke of `key`, a PcKey's number (a character key by the character it types
// without Shift on a US keyboard, 'a' or '1'; Up 0x80, Down, Left, Right, Home, End,
// Insert, Delete, PageUp, PageDown, the keypad centre, F1 to F12 on from there; Tab,
// Esc, Backspace, Enter and Space their ASCII codes), with the modifiers held: the
// character | the scan code << 21, as PageNextKey hands keys over; -1 where the PC
// gives nothing.
int BrowserKey(int key, int modifiers);
}
