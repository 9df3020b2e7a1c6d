// The attributes the terminal draws with (its "pen"), kept across presents, and the
// least that changes them to what a cell needs. A blank cell shows only its
// background, so its foreground and boldness are left as they are; turning bold
// or reverse off takes a reset, which forgets the colours too.
#pragma once

#include <cstdint>

#include "terminal_bytes.h"
#include "terminal_look.h"
#include "terminfo_capabilities.h"

struct Pen {
  bool Known = false;           // false: anything may be in force (at start, after a stop)
  bool ForeKnown = false;       // Fore is the terminal's foreground colour
  bool BackKnown = false;       // Back is its background colour
  uint32_t Fore = 0, Back = 0;  // in the terminal's numbering, as in CellLook
  bool Bold = false, Reverse = false;
  bool operator==(const Pen&) const = default;
};

// Does the look show its foreground and boldness? A space that is not reversed does not.
bool ShowsForeground(const CellLook& look);

// Appends what takes the pen to the look's attributes, and updates the pen. `colours`:
// the terminal draws colours (the look's Fore and Back are sent).
void ChangePen(const Capabilities& caps, bool colours, const CellLook& look, Pen& pen,
               TerminalBytes& out);

// Appends the reset (sgr0, or sgr with every flag off) and updates the pen.
void ResetPen(const Capabilities& caps, Pen& pen, TerminalBytes& out);
