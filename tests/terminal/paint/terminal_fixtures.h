// Terminals described by hand for the painter's tests, with the sequences of
// their terminfo entries (infocmp -1), padding included where the entry has it.
#pragma once

#include "terminfo_capabilities.h"

// tmux-256color: relative moves of every kind, 16 colours and more, no bce.
inline Capabilities TmuxTerminal() {
  Capabilities caps;
  caps.Address = "\033[%i%p1%d;%p2%dH";
  caps.Cuf1 = "\033[C";
  caps.Cuf = "\033[%p1%dC";
  caps.Cub1 = "\010";
  caps.Cub = "\033[%p1%dD";
  caps.Cud1 = "\n";
  caps.Cud = "\033[%p1%dB";
  caps.Cuu1 = "\033M";
  caps.Cuu = "\033[%p1%dA";
  caps.Hpa = "\033[%i%p1%dG";
  caps.Vpa = "\033[%i%p1%dd";
  caps.Cr = "\r";
  caps.Clear = "\033[H\033[J";
  caps.Reset = "\033[m\017";
  caps.Bold = "\033[1m";
  caps.Reverse = "\033[7m";
  caps.Foreground = "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  caps.Background = "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  caps.Colours = 256;
  caps.MoveInStandout = true;
  caps.LineSetOn = "\016";
  caps.LineSetOff = "\017";
  caps.LineSetEnable = "\033(B\033)0";
  caps.LineChars = "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  caps.AutoMargin = true;
  caps.LateWrap = true;
  caps.Bell = "\007";
  caps.DefaultColours = "\033[39;49m";
  return caps;
}

// vt100: padding on its sequences, no column or row addressing, no colours.
inline Capabilities Vt100Terminal() {
  Capabilities caps;
  caps.Address = "\033[%i%p1%d;%p2%dH$<5>";
  caps.Cuf1 = "\033[C$<2>";
  caps.Cuf = "\033[%p1%dC";
  caps.Cub1 = "\010";
  caps.Cub = "\033[%p1%dD";
  caps.Cud1 = "\n";
  caps.Cud = "\033[%p1%dB";
  caps.Cuu1 = "\033[A$<2>";
  caps.Cuu = "\033[%p1%dA";
  caps.Cr = "\r";
  caps.Clear = "\033[H\033[J$<50>";
  caps.Reset = "\033[m\017$<2>";
  caps.Bold = "\033[1m$<2>";
  caps.Reverse = "\033[7m$<2>";
  caps.MoveInStandout = true;
  caps.LineSetOn = "\016";
  caps.LineSetOff = "\017";
  caps.LineChars = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  caps.AutoMargin = true;
  caps.LateWrap = true;
  caps.Bell = "\007";
  return caps;
}

// A terminal's reset and line-drawing set in place of those of `caps`.
inline Capabilities WithLineSet(Capabilities caps, const char* reset, const char* on,
                                const char* off, const char* enable, const char* chars) {
  caps.Reset = reset;
  caps.LineSetOn = on;
  caps.LineSetOff = off;
  caps.LineSetEnable = enable;
  caps.LineChars = chars;
  return caps;
}

// xterm: 8 colours, bce, and a line set chosen by designating G0 (sgr0 leaves it);
// its moves are tmux's but for the row up.
inline Capabilities XtermTerminal() {
  Capabilities caps = TmuxTerminal();
  caps.Cuu1 = "\033[A";
  caps.Clear = "\033[H\033[2J";
  caps.Foreground = "\033[3%p1%dm";
  caps.Background = "\033[4%p1%dm";
  caps.Colours = 8;
  caps.BackColourErase = true;
  return WithLineSet(caps, "\033(B\033[m", "\033(0", "\033(B", nullptr,
                     "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
}

// vt220: as xterm's line set, padded, the reset leaving the set last; no colours.
inline Capabilities Vt220Terminal() {
  Capabilities caps = WithLineSet(XtermTerminal(), "\033[m\033(B", "\033(0$<2>", "\033(B$<4>",
                                  "\033)0", "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
  caps.Foreground = caps.Background = caps.DefaultColours = nullptr;
  caps.Colours = 0;
  caps.BackColourErase = false;
  return caps;
}

// linux: 8 colours, bce, the set shifted in and out; sgr0 shifts it out.
inline Capabilities LinuxTerminal() {
  return WithLineSet(XtermTerminal(), "\033[m\017", "\016", "\017", "\033)0",
                     "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
}

// A terminal that can only address the cursor.
inline Capabilities AddressOnlyTerminal() {
  Capabilities caps;
  caps.Address = "\033[%i%p1%d;%p2%dH";
  caps.Clear = "\033[H\033[J";
  return caps;
}
