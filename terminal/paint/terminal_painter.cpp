#include "terminal_painter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "too_small_line.h"

namespace {

// How far ahead rewriting unchanged cells may beat a cursor move.
constexpr uint16_t RewriteReach = 8;

bool Contains(const char* text, const char* part) {
  return text != nullptr && part != nullptr && std::strstr(text, part) != nullptr;
}

}  // namespace

bool Paintable(const Capabilities& caps) { return CursorMoves::Addresses(caps); }

void TerminalPainter::Open(const Capabilities& caps, bool utf8) {
  Caps = caps;
  Utf8 = utf8;
  if (Caps.Colours <= 0)
    Kind = Palette::None;
  else if (Caps.DirectColour)
    Kind = Palette::Direct;
  else if (Caps.Colours >= 16)
    Kind = Palette::Sixteen;
  else if (Caps.Colours >= 8)
    Kind = Palette::Eight;
  else
    Kind = Palette::None;
  Attributes.Restart(Kind != Palette::None);
  Lines.Use(Caps.LineSetOn, Caps.LineSetOff);
  Rules.Colours = Kind;
  Rules.BlockGlyph = Utf8 || LineChar(LineGlyph::Block) != '\0';
  Rules.OwnColours = Caps.DefaultColours != nullptr;
  Rules.ReverseBold = Caps.Reverse != nullptr && Caps.Bold != nullptr;
  Moves.Choose(Caps);
  IsOpen = true;
  PaintAllNext();
}

void TerminalPainter::SetSize(uint16_t columns, uint16_t rows) {
  Columns = columns;
  Rows = rows;
  PaintAllNext();
}

void TerminalPainter::PaintAllNext() {
  PaintAll = true;
  Shown.Forget();
  Drawing = Pen{};
  Lines.Forget();
  Cursor.Known = false;
}

CellLook TerminalPainter::LookAt(Cell cell) const {
  CellLook look = LookOf(cell, Rules);
  if (Caps.ColoursInPcOrder && Kind != Palette::Direct) {
    if (look.Fore != OwnColour) look.Fore = InPcOrder(look.Fore);
    if (look.Back != OwnColour) look.Back = InPcOrder(look.Back);
  }
  return look;
}

char TerminalPainter::LineChar(LineGlyph line) const {
  const char letter = VtLineLetter(line);
  if (letter == '\0' || Caps.LineSetOn == nullptr || Caps.LineChars == nullptr) return '\0';
  for (const char* pair = Caps.LineChars; pair[0] != '\0' && pair[1] != '\0'; pair += 2)
    if (pair[0] == letter) return pair[1];
  return '\0';
}

void TerminalPainter::FollowLineSet() {
  const std::string_view sent = Bytes.View();
  if (Followed < sent.size()) Lines.Follow(sent.substr(Followed));
  Followed = sent.size();
}

void TerminalPainter::ClearBytes() {
  Bytes.Clear();
  Followed = 0;
}

void TerminalPainter::SetLineSet(bool on) {
  FollowLineSet();
  if (Lines.Is(on) || (!on && Caps.LineSetOff == nullptr)) return;
  Bytes.AppendCapability(on ? Caps.LineSetOn : Caps.LineSetOff);
  FollowLineSet();
}

void TerminalPainter::DrawGlyph(const CellLook& look) {
  if (Utf8) {
    Bytes.AppendUtf8(look.Glyph);
    return;
  }
  const char line = LineChar(look.Line);
  SetLineSet(line != '\0');
  if (line != '\0')
    Bytes.Append(line);
  else
    Bytes.Append(look.Line != LineGlyph::None ? AsciiLine(look.Line) : look.Ascii);
}

void TerminalPainter::MoveTo(uint16_t column, uint16_t row) {
  const CursorPlace to{column, row, true};
  if (Cursor == to) return;
  // Switch bold and reverse off first on terminals that draw a move with them on.
  if (!Caps.MoveInStandout && (Drawing.Bold || Drawing.Reverse)) Attributes.Reset(Drawing, Bytes);
  Moves.Move(Cursor, to, Bytes);
  Cursor = to;
}

void TerminalPainter::PaintCell(uint16_t column, uint16_t row, Cell cell) {
  // Never write the last cell of a terminal that wraps at once: it would scroll.
  if (column == Columns && row == Rows && Caps.AutoMargin && !Caps.LateWrap) return;
  MoveTo(column, row);
  const CellLook look = LookAt(cell);
  Attributes.Change(look, Drawing, Bytes);
  DrawGlyph(look);
  if (column >= Columns)
    Cursor.Known = false;  // at the margin the next move must not trust the position
  else
    ++Cursor.Column;
}

// Count the bytes of rewriting the unchanged cells of a row from `from` to before
// `to`, if the pen draws them as they are; SIZE_MAX when it would have to change.
size_t TerminalPainter::RewriteCost(const TextScreen& screen, uint16_t row, uint16_t from,
                                    uint16_t to) {
  if (!Cursor.Known || Cursor.Row != row || Cursor.Column != from || to <= from ||
      to - from > RewriteReach || to > Columns)
    return SIZE_MAX;
  FollowLineSet();
  size_t bytes = 0;
  for (uint16_t column = from; column < to; ++column) {
    const CellLook look = LookAt(screen.At(column, row));
    char scratch[64];
    TerminalBytes change(scratch, sizeof scratch);
    Pen pen = Drawing;
    Attributes.Change(look, pen, change);
    if (change.Size() != 0 || pen != Drawing) return SIZE_MAX;
    if (Utf8) {
      char32_t glyph = look.Glyph;
      bytes += glyph < 0x80 ? 1 : glyph < 0x800 ? 2 : glyph < 0x10000 ? 3 : 4;
    } else {
      if (!Lines.Is(LineChar(look.Line) != '\0')) return SIZE_MAX;
      ++bytes;
    }
  }
  return bytes;
}

// Paint the runs of changed cells in order, rewriting the unchanged cells between two
// runs of a row where that is shorter than moving over them.
void TerminalPainter::PaintRuns(const TextScreen& screen, std::span<const CellRun> runs,
                                uint16_t columns) {
  const bool mayBeBold = LooksMayBeBold(Rules);
  for (const CellRun& run : runs) {
    const uint16_t row = run.Row, from = Cursor.Column;
    const size_t rewrite = RewriteCost(screen, row, from, run.Left);
    if (rewrite != SIZE_MAX && rewrite < Moves.Cost(Cursor, {run.Left, row, true}))
      for (uint16_t between = from; between < run.Left; ++between)
        PaintCell(between, row, screen.At(between, row));
    for (uint16_t column = run.Left; column <= run.Right; ++column)
      PaintCell(column, row, screen.At(column, row));
    // A terminal without a bold font draws bold twice, one pixel apart, into the cell
    // to the right: when a bold glyph goes, paint that cell again too.
    if (mayBeBold && run.Right < columns) {
      const CellLook was = LookAt(run.Was);
      if (was.Bold && was.Glyph != U' ')
        PaintCell(static_cast<uint16_t>(run.Right + 1), row, screen.At(run.Right + 1, row));
    }
  }
}

void TerminalPainter::Begin() {
  // Set the bell's tone at start, after a stop and after a resize: before any bell,
  // and again after the terminal was left.
  Bytes.AppendCapability(Caps.BellTone);
  if (!Utf8) Bytes.AppendCapability(Caps.LineSetEnable);  // first: a reset may leave the set
  Attributes.Reset(Drawing, Bytes);
  // Where clearing fills with the background colour, clear in that of an empty cell;
  // elsewhere it fills with the terminal's own, which an empty cell may show too.
  // The screen then shows what a blank text screen would.
  const Cell blank{' ', StartAttribute};
  const CellLook look = LookAt(blank);
  const bool colours = Kind != Palette::None;
  if (colours && Caps.BackColourErase) Attributes.Change(look, Drawing, Bytes);
  Bytes.AppendCapability(Caps.Clear);
  if (Caps.Clear != nullptr && (!colours || Caps.BackColourErase || look.Back == OwnColour))
    Shown.Cleared(blank);
  else
    Shown.Forget();
  Cursor = {1, 1, Caps.Clear != nullptr};
  PaintAll = false;
}

void TerminalPainter::PaintTooSmall() {
  static_assert(TooSmallLine::Room <= TooSmallBytes, "the line fits a frame's storage");
  const TooSmallLine message = TooSmallMessage(Columns, Rows);
  const size_t room = Caps.AutoMargin && !Caps.LateWrap ? Columns - 1u : Columns;
  const size_t shown = std::min(message.Length, room);
  MoveTo(1, Rows);
  CellLook reversed;
  reversed.Reverse = true;
  reversed.Glyph = U'x';  // shown, so that the colours are set too
  Attributes.Change(reversed, Drawing, Bytes);
  SetLineSet(false);
  Bytes.Append(message.View().substr(0, shown));
  Cursor.Known = false;
}

std::string_view TerminalPainter::ComposeFrame(const TextScreen& screen) {
  ClearBytes();
  if (!IsOpen || Columns == 0 || Rows == 0) return {};
  const CursorPlace wanted{screen.CursorColumn, screen.CursorRow, true};
  if (BigEnough()) {
    if (PaintAll) Begin();
    PaintRuns(screen, Shown.Take(screen), ScreenColumns);
    if (Cursor != wanted) MoveTo(wanted.Column, wanted.Row);
  } else {
    // Too small: paint what fits above a line that says so, whole on any change.
    const int rows = std::min<int>(Rows - 1, ScreenRows),
              columns = std::min<int>(Columns, ScreenColumns);
    if (PaintAll || !Shown.Take(screen, rows, columns).empty()) {
      Begin();
      Shown.Forget();
      PaintRuns(screen, Shown.Take(screen, rows, columns), static_cast<uint16_t>(columns));
      PaintTooSmall();
      if (wanted.Column <= Columns && wanted.Row < Rows) MoveTo(wanted.Column, wanted.Row);
    }
  }
  if (Bell) {
    Bytes.AppendCapability(Caps.Bell);
    Bell = false;
  }
  FollowLineSet();
  if (Bytes.Overflowed()) PaintAllNext();  // what fitted goes out; the next frame mends it
  return Bytes.View();
}

std::string_view TerminalPainter::AskToGrow() {
  ClearBytes();
  const bool csi = Caps.Address != nullptr && std::strncmp(Caps.Address, "\033[", 2) == 0;
  if (!csi || Columns == 0 || Rows == 0 || BigEnough()) return {};
  char request[32];
  const int length = std::snprintf(request, sizeof request, "\033[8;%d;%dt",
                                   Rows > ScreenRows ? int{Rows} : int{ScreenRows},
                                   Columns > ScreenColumns ? int{Columns} : int{ScreenColumns});
  if (length > 0 && static_cast<size_t>(length) < sizeof request)
    Bytes.Append(std::string_view(request, static_cast<size_t>(length)));
  return Bytes.View();
}

void TerminalPainter::AppendLeavingBytes(TerminalBytes& out, uint8_t cursorColumn,
                                         uint8_t cursorRow) const {
  Pen pen;
  Attributes.Reset(pen, out);
  // Ask for the terminal's own colours too: an entry's reset may keep the game's.
  if (Kind != Palette::None) out.AppendCapability(Caps.DefaultColours);
  if (!Utf8 && !Contains(Caps.Reset, Caps.LineSetOff)) out.AppendCapability(Caps.LineSetOff);
  out.AppendCapability(Caps.BellToneBack);
  out.AppendCapability(Caps.Address, cursorRow - 1, cursorColumn - 1);
}
