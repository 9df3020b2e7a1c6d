// The attributes the terminal draws with (its "pen"), kept across presents, and the
// least that changes them to what a cell needs. A blank cell shows only its
// background, so its foreground and boldness are left as they are; turning bold
// or reverse off takes a reset, which forgets the colours too; the terminal's own
// colours come back as a pair (op).
#pragma once

#include <array>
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

class AttributeChanges {
 public:
  // `colours`: the terminal draws colours (the looks' Fore and Back are sent).
  // `caps` must outlive this.
  explicit AttributeChanges(const Capabilities& caps, bool colours = false)
      : Caps(caps), Colours(colours) {}
  // It keeps the sequences it made, for the capabilities it was made with.
  AttributeChanges(const AttributeChanges&) = delete;
  AttributeChanges& operator=(const AttributeChanges&) = delete;

  // For the capabilities as they are now, with colours or without.
  void Restart(bool colours);

  // Appends what takes the pen to the look's attributes, and updates the pen.
  void Change(const CellLook& look, Pen& pen, TerminalBytes& out);
  // Appends the reset (sgr0, or sgr with every flag off) and updates the pen.
  void Reset(Pen& pen, TerminalBytes& out) const;

 private:
  // A colour sequence with its parameter filled in, kept: the game uses a handful.
  struct Sequence {
    uint32_t Colour = 0;
    uint8_t Length = 0;  // 0: not yet made
    char Bytes[MaxCapabilityBytes];
  };
  void AppendColour(std::array<Sequence, 16>& made, const char* capability, uint32_t colour,
                    TerminalBytes& out);

  const Capabilities& Caps;
  bool Colours = false;
  std::array<Sequence, 16> Foregrounds{}, Backgrounds{};
};
