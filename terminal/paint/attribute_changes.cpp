/*
 * Sends the fewest attribute changes that take the terminal from the pen's state to a cell's look.
 * Change resets first where bold or reverse has to go off, then turns attributes on, then sends
 * colours, and records each step in the pen for the next call to compare with. Colour sequences
 * are filled in once and reused until Restart empties both tables.
 */
#include "attribute_changes.h"

#include <cstring>

#include "terminfo_parameters.h"

bool ShowsForeground(const CellLook& look) { return look.Reverse || look.Glyph != U' '; }

void AttributeChanges::Restart(bool colours) {
  Colours = colours;
  Foregrounds = {};
  Backgrounds = {};
}

void AttributeChanges::Reset(Pen& pen, TerminalBytes& out) const {
  if (Caps.Reset != nullptr)
    out.AppendCapability(Caps.Reset);
  else if (Caps.SetAll != nullptr)
    out.AppendCapability(FilledIn(Caps.SetAll));
  // The colours become unknown too, so a Change that resets goes on to send the ones its look
  // needs.
  pen = Pen{};
  pen.Known = true;  // plain, in the terminal's default colours
}

void AttributeChanges::AppendColour(std::array<Sequence, 16>& made, const char* capability,
                                    uint32_t colour, TerminalBytes& out) {
  // Slots fill from the front, so the first empty one ends the search. A sequence that does not
  // fit leaves its slot empty and is sent directly.
  for (Sequence& sequence : made) {
    if (sequence.Length != 0 && sequence.Colour == colour) {
      out.Append(std::string_view(sequence.Bytes, sequence.Length));
      return;
    }
    if (sequence.Length == 0) {
      TerminalBytes bytes(sequence.Bytes, sizeof sequence.Bytes);
      bytes.AppendCapability(capability, static_cast<int>(colour));
      if (bytes.Overflowed() || bytes.Size() == 0) break;
      sequence.Colour = colour;
      sequence.Length = static_cast<uint8_t>(bytes.Size());
      out.Append(bytes.View());
      return;
    }
  }
  out.AppendCapability(capability, static_cast<int>(colour));  // too long or too many to keep
}

void AttributeChanges::Change(const CellLook& look, Pen& pen, TerminalBytes& out) {
  const bool shown = ShowsForeground(look);
  if (!pen.Known || (pen.Bold && shown && !look.Bold) || (pen.Reverse && !look.Reverse))
    Reset(pen, out);
  if (look.Reverse && !pen.Reverse) {
    out.AppendCapability(Caps.Reverse);
    pen.Reverse = true;
  }
  if (shown && look.Bold && !pen.Bold) {
    out.AppendCapability(Caps.Bold);
    pen.Bold = true;
  }
  if (!Colours) return;
  bool fore = shown && (!pen.ForeKnown || pen.Fore != look.Fore);
  bool back = !pen.BackKnown || pen.Back != look.Back;
  // One op changes both colours, so the other may need sending again: from 3 on 4 to 3 on the
  // terminal's own, op goes out and then foreground 3.
  if ((fore && look.Fore == OwnColour) || (back && look.Back == OwnColour)) {
    out.AppendCapability(Caps.DefaultColours);
    pen.Fore = pen.Back = OwnColour;
    pen.ForeKnown = pen.BackKnown = true;
    fore = shown && look.Fore != OwnColour;
    back = look.Back != OwnColour;
  }
  if (fore) {
    AppendColour(Foregrounds, Caps.Foreground, look.Fore, out);
    pen.Fore = look.Fore;
    pen.ForeKnown = true;
  }
  if (back) {
    AppendColour(Backgrounds, Caps.Background, look.Back, out);
    pen.Back = look.Back;
    pen.BackKnown = true;
  }
}
