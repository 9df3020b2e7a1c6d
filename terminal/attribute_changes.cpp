/*
 * Compares the wanted look with the pen and appends a capability only where they differ, recording
 * each change in the pen. A reset goes first, because it wipes attributes that the later steps
 * then send again.
 */
#include "attribute_changes.h"

#include <term.h>

bool ShowsForeground(const CellLook& look) { return look.Reverse || look.Glyph != U' '; }

void ResetPen(const Capabilities& caps, Pen& pen, TerminalBytes& out) {
  if (caps.Reset != nullptr)
    out.AppendCapability(caps.Reset);
  else if (caps.SetAll != nullptr)
    out.AppendCapability(tiparm(caps.SetAll, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  pen = Pen{};
  pen.Known = true;  // plain, in the terminal's default colours
}

void ChangePen(const Capabilities& caps, bool colours, const CellLook& look, Pen& pen,
               TerminalBytes& out) {
  const bool shown = ShowsForeground(look);
  // Bold may stay on under a blank, so bold 'A', plain space, plain 'B' resets only at 'B'.
  // Reverse shows on a blank too, so it cannot wait.
  if (!pen.Known || (pen.Bold && shown && !look.Bold) || (pen.Reverse && !look.Reverse))
    ResetPen(caps, pen, out);
  if (look.Reverse && !pen.Reverse) {
    out.AppendCapability(caps.Reverse);
    pen.Reverse = true;
  }
  if (shown && look.Bold && !pen.Bold) {
    out.AppendCapability(caps.Bold);
    pen.Bold = true;
  }
  if (!colours) return;
  if (shown && (!pen.ForeKnown || pen.Fore != look.Fore)) {
    out.AppendCapability(caps.Foreground, static_cast<int>(look.Fore));
    pen.Fore = look.Fore;
    pen.ForeKnown = true;
  }
  if (!pen.BackKnown || pen.Back != look.Back) {
    out.AppendCapability(caps.Background, static_cast<int>(look.Back));
    pen.Back = look.Back;
    pen.BackKnown = true;
  }
}
