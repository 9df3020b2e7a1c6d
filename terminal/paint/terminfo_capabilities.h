// What the painter needs of a terminal, read from its terminfo entry: the
// sequences it may send (null when the entry lacks them) and the facts it relies
// on. Plain data, so that tests can describe a terminal by hand.
#pragma once

#include <cstdint>

struct Capabilities {
  // Cursor moves, under terminfo's own names. Parameters count from 0, as terminfo does.
  const char* Address = nullptr;  // cup: to a row and column
  const char* Cuf1 = nullptr;     // one column right
  const char* Cuf = nullptr;      // n columns right
  const char* Cub1 = nullptr;     // one column left
  const char* Cub = nullptr;      // n columns left
  const char* Cud1 = nullptr;     // one row down (never scrolls above the last row)
  const char* Cud = nullptr;      // n rows down
  const char* Cuu1 = nullptr;     // one row up
  const char* Cuu = nullptr;      // n rows up
  const char* Hpa = nullptr;      // to a column of this row
  const char* Vpa = nullptr;      // to a row in this column
  const char* Cr = nullptr;       // to the first column
  const char* Clear = nullptr;    // clear: blank the screen, cursor home
  // Attributes.
  const char* Reset = nullptr;    // sgr0: every attribute off
  const char* SetAll = nullptr;   // sgr: the attributes as nine flags, used to reset if sgr0 lacks
  const char* Bold = nullptr;     // bold
  const char* Reverse = nullptr;  // rev, or standout (smso)
  const char* Foreground = nullptr;      // setaf, or setf (then ColoursInPcOrder)
  const char* Background = nullptr;      // setab, or setb
  const char* DefaultColours = nullptr;  // op: the terminal's own foreground and background
  bool ColoursInPcOrder = false;         // setf/setb number colours blue-green-red like the PC
  int Colours = 0;                       // colors: how many the terminal has, 0 if none
  bool DirectColour = false;             // RGB: a colour number is 0xRRGGBB
  bool IsoDirectColour = false;          // Tc: reads CSI 38;2;r;g;b m (tmux's flag)
  bool BackColourErase = false;          // bce: clearing fills with the background colour
  bool MoveInStandout = false;           // msgr: moving is safe with bold or reverse on
  // Characters.
  const char* LineSetOn = nullptr;      // smacs: the line-drawing set on
  const char* LineSetOff = nullptr;     // rmacs: and off
  const char* LineSetEnable = nullptr;  // enacs: makes the set available
  const char* LineChars = nullptr;      // acsc: VT100 line-drawing letters to this terminal's
  bool AutoMargin = false;              // am: writing the last column wraps
  bool LateWrap = false;                // xenl: ... only with the next character
  // Keys: the arrows as the entry gives them, sent in keypad-transmit mode, which the
  // game never turns on (where the other mode differs, the key decoder knows it).
  const char* KeyUp = nullptr;     // kcuu1
  const char* KeyDown = nullptr;   // kcud1
  const char* KeyLeft = nullptr;   // kcub1
  const char* KeyRight = nullptr;  // kcuf1
  // Other.
  const char* Bell = nullptr;           // bel, or flash
  const char* BellTone = nullptr;       // the bell made the PC's tone, 300 Hz for 25 ms ...
  const char* BellToneBack = nullptr;   // ... and the terminal's own given back
  int EntryColumns = 0, EntryRows = 0;  // cols and lines: the size when the terminal reports none
};

// Read the entry named by TERM for the terminal on `fd`, and send nothing. False when
// there is no entry; a hard-copy terminal gets no capabilities at all. A capability
// that takes a string parameter, where the game gives numbers, is left out. The
// strings stay valid for the rest of the run. The bell's tone is no terminfo
// capability: only the Linux console (a TERM that begins with "linux") has one, which
// the game sets.
bool LoadCapabilities(int fd, Capabilities& caps);

// Tell whether COLORTERM's value tells of a terminal that shows every RGB colour:
// "truecolor" or "24bit", in either case. Inside GNU screen (`screenSession`, its
// STY, set) it tells nothing: screen passes on the COLORTERM of the terminal it runs
// in, and turns RGB colours into other attributes.
bool TellsDirectColour(const char* colourTerm, const char* screenSession);

// Give `caps` drawing colours as RGB values, with CSI 38;2;r;g;b m and CSI 48;2;r;g;b m,
// where the terminal reads them: its entry has Tc, or `told` (COLORTERM says so) and
// the entry has 256 colours or more. An entry with colours as RGB values (RGB) keeps
// its own sequences, and so does every other.
Capabilities WithDirectColour(const Capabilities& caps, bool told);

// The Linux console's pitch and length of its bell (its private sequences CSI 10 ; Hz ]
// and CSI 11 ; ms ]), and the same without a value, which gives back its defaults.
constexpr const char* LinuxBellTone = "\033[10;300]\033[11;25]";
constexpr const char* LinuxBellToneBack = "\033[10]\033[11]";
