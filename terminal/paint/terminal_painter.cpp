#include "terminal_painter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "too_small_line.h"

namespace {

// How far ahead rewriting unchanged cells may beat a cursor move.
constexpr uint16_t RewriteReach = 8;

// The first cell from `from` on, before `to`, where two rows differ; `to` if none.
// Four cells at a time: a changed row mostly differs in a few cells.
size_t FirstDifference(const Cell* a, const Cell* b, size_t from, size_t to) {
  static_assert(sizeof(Cell) == 2, "a cell is its two bytes");
  for (uint64_t left, right; from + 4 <= to; from += 4) {
    std::memcpy(&left, a + from, sizeof left);
    std::memcpy(&right, b + from, sizeof right);
    if (left != right) break;
  }
  while (from < to && a[from] == b[from]) ++from;
  return from;
}

bool Contains(const char* text, const char* part) {
  return text != nullptr && part != nullptr && std::strstr(text, part) != nullptr;
}

}  // namespace

TerminalPainter::Fit TerminalPainter::Load(int fd) {
  Capabilities caps;
  if (!LoadCapabilities(fd, caps)) return Fit::NoEntry;
  return Use(caps);
}

TerminalPainter::Fit TerminalPainter::Use(const Capabilities& caps) {
  Caps = caps;
  if (IsOpen) Moves.Choose(Caps);  // else when it opens: once, for the terminal it opens on
  Attributes.Restart(Kind != Palette::None);
  Lines.Use(Caps.LineSetOn, Caps.LineSetOff);
  TakeRules();
  return CursorMoves::Addresses(Caps) ? Fit::Usable : Fit::NoCursorAddressing;
}

void TerminalPainter::TakeRules() {
  Rules.Colours = Kind;
  Rules.BlockGlyph = Utf8 || LineChar(LineGlyph::Block) != '\0';
  Rules.OwnColours = Caps.DefaultColours != nullptr;
  Rules.ReverseBold = Caps.Reverse != nullptr && Caps.Bold != nullptr;
}

void TerminalPainter::Open(bool utf8) {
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
  TakeRules();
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
  Whole = true;
  ShownKnown = false;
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
  const std::string_view sent = Out.View();
  if (Followed < sent.size()) Lines.Follow(sent.substr(Followed));
  Followed = sent.size();
}

void TerminalPainter::ClearOut() {
  Out.Clear();
  Followed = 0;
}

void TerminalPainter::SetLineSet(bool on) {
  FollowLineSet();
  if (Lines.Is(on) || (!on && Caps.LineSetOff == nullptr)) return;
  Out.AppendCapability(on ? Caps.LineSetOn : Caps.LineSetOff);
  FollowLineSet();
}

void TerminalPainter::DrawGlyph(const CellLook& look) {
  if (Utf8) {
    Out.AppendUtf8(look.Glyph);
    return;
  }
  const char line = LineChar(look.Line);
  SetLineSet(line != '\0');
  if (line != '\0')
    Out.Append(line);
  else
    Out.Append(look.Line != LineGlyph::None ? AsciiLine(look.Line) : look.Ascii);
}

void TerminalPainter::MoveTo(uint16_t column, uint16_t row) {
  const CursorPlace to{column, row, true};
  if (Cursor == to) return;
  // Some terminals draw a move with bold or reverse on; those are switched off first.
  if (!Caps.MoveInStandout && (Drawing.Bold || Drawing.Reverse)) Attributes.Reset(Drawing, Out);
  Moves.Move(Cursor, to, Out);
  Cursor = to;
}

void TerminalPainter::PaintCell(uint16_t column, uint16_t row, Cell cell) {
  // Writing the last cell of a terminal that wraps at once would scroll it.
  if (column == Columns && row == Rows && Caps.AutoMargin && !Caps.LateWrap) return;
  MoveTo(column, row);
  const CellLook look = LookAt(cell);
  Attributes.Change(look, Drawing, Out);
  DrawGlyph(look);
  if (column >= Columns)
    Cursor.Known = false;  // at the margin the next move must not trust the position
  else
    ++Cursor.Column;
}

// The bytes of rewriting the unchanged cells of a row from `from` to before `to`,
// if the pen draws them as they are; SIZE_MAX when it would have to change.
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

void TerminalPainter::PaintRows(const TextScreen& screen, uint16_t rows, uint16_t columns,
                                bool writtenOnly) {
  for (uint16_t row = 1; row <= rows; ++row) {
    const size_t first = static_cast<size_t>((row - 1) * ScreenColumns);
    // Most presents write a few rows, and change fewer.
    if (ShownKnown &&
        ((writtenOnly && !screen.RowWritten(row)) ||
         std::memcmp(&screen.Cells[first], &Shown[first], columns * sizeof(Cell)) == 0))
      continue;
    // A terminal without a bold font draws bold twice, one pixel apart, into the
    // cell to the right: when a bold glyph goes, that cell is painted again too.
    bool spilt = false;
    const Cell* drawn = &screen.Cells[first];
    Cell* shownRow = &Shown[first];
    for (uint16_t column = 1; column <= columns; ++column) {
      if (ShownKnown && !spilt) {
        column = static_cast<uint16_t>(FirstDifference(drawn, shownRow, column - 1u, columns) + 1);
        if (column > columns) break;
      }
      const Cell cell = drawn[column - 1];
      Cell& shown = shownRow[column - 1];
      const bool intoThis = spilt;
      spilt = false;
      if (ShownKnown && cell == shown && !intoThis) continue;
      if (ShownKnown && cell != shown && LooksMayBeBold(Rules)) {
        const CellLook was = LookAt(shown);
        spilt = was.Bold && was.Glyph != U' ';
      }
      const uint16_t from = Cursor.Column;
      const size_t rewrite = RewriteCost(screen, row, from, column);
      if (rewrite != SIZE_MAX && rewrite < Moves.Cost(Cursor, {column, row, true}))
        for (uint16_t between = from; between < column; ++between)
          PaintCell(between, row, screen.At(between, row));
      PaintCell(column, row, cell);
      shown = cell;
    }
  }
}

void TerminalPainter::Begin() {
  // At start, after a stop and after a resize: before any bell, and again after a
  // give-back.
  Out.AppendCapability(Caps.BellTone);
  if (!Utf8) Out.AppendCapability(Caps.LineSetEnable);  // first: a reset may leave the set
  Attributes.Reset(Drawing, Out);
  // Where clearing fills with the background colour, clear in that of an empty cell;
  // elsewhere it fills with the terminal's own, which an empty cell may show too.
  // The screen then shows what a blank text screen would.
  const Cell blank{' ', StartScreenAttribute};
  const CellLook look = LookAt(blank);
  const bool colours = Kind != Palette::None;
  if (colours && Caps.BackColourErase) Attributes.Change(look, Drawing, Out);
  Out.AppendCapability(Caps.Clear);
  ShownKnown =
      Caps.Clear != nullptr && (!colours || Caps.BackColourErase || look.Back == OwnColour);
  Shown.fill(blank);
  Cursor = {1, 1, Caps.Clear != nullptr};
  Whole = false;
}

void TerminalPainter::PaintTooSmall() {
  static_assert(TooSmallLine::Room <= TooSmallBytes, "the line fits a present's storage");
  const TooSmallLine message = TooSmallMessage(Columns, Rows);
  const size_t room = Caps.AutoMargin && !Caps.LateWrap ? Columns - 1u : Columns;
  const size_t shown = std::min(message.Length, room);
  MoveTo(1, Rows);
  CellLook reversed;
  reversed.Reverse = true;
  reversed.Glyph = U'x';  // shown, so that the colours are set too
  Attributes.Change(reversed, Drawing, Out);
  SetLineSet(false);
  Out.Append(message.View().substr(0, shown));
  Cursor.Known = false;
}

std::string_view TerminalPainter::Present(const TextScreen& screen) {
  ClearOut();
  if (!IsOpen || Columns == 0 || Rows == 0) return {};
  const CursorPlace wanted{screen.CursorColumn, screen.CursorRow, true};
  if (BigEnough()) {
    // Shown is the last picture: only the rows written since can differ from it.
    const bool writtenOnly = !Whole && ShownKnown;
    if (Whole) Begin();
    PaintRows(screen, ScreenRows, ScreenColumns, writtenOnly);
    ShownKnown = true;
    if (Cursor != wanted) MoveTo(wanted.Column, wanted.Row);
  } else if (Whole || !ShownKnown || (screen.WrittenRows != 0 && screen.Cells != Shown)) {
    // Too small: what fits above a line that says so, painted whole each time.
    Begin();
    ShownKnown = false;
    PaintRows(screen, Rows - 1 < ScreenRows ? static_cast<uint16_t>(Rows - 1) : ScreenRows,
              Columns < ScreenColumns ? Columns : ScreenColumns, false);
    Shown = screen.Cells;
    ShownKnown = true;
    PaintTooSmall();
    Whole = false;
    if (wanted.Column <= Columns && wanted.Row < Rows) MoveTo(wanted.Column, wanted.Row);
  }
  if (Bell) {
    Out.AppendCapability(Caps.Bell);
    Bell = false;
  }
  FollowLineSet();
  if (Out.Overflowed()) PaintAllNext();  // what fitted goes out; the next present mends it
  return Out.View();
}

std::string_view TerminalPainter::AskToGrow() {
  ClearOut();
  const bool csi = Caps.Address != nullptr && std::strncmp(Caps.Address, "\033[", 2) == 0;
  if (!csi || Columns == 0 || Rows == 0 || BigEnough()) return {};
  char request[32];
  const int length = std::snprintf(request, sizeof request, "\033[8;%d;%dt",
                                   Rows > ScreenRows ? int{Rows} : int{ScreenRows},
                                   Columns > ScreenColumns ? int{Columns} : int{ScreenColumns});
  if (length > 0 && static_cast<size_t>(length) < sizeof request)
    Out.Append(std::string_view(request, static_cast<size_t>(length)));
  return Out.View();
}

void TerminalPainter::GiveBack(TerminalBytes& out, uint8_t cursorColumn, uint8_t cursorRow) const {
  Pen pen;
  Attributes.Reset(pen, out);
  // Ask for the terminal's own colours too: an entry's reset may keep the game's.
  if (Kind != Palette::None) out.AppendCapability(Caps.DefaultColours);
  if (!Utf8 && !Contains(Caps.Reset, Caps.LineSetOff)) out.AppendCapability(Caps.LineSetOff);
  out.AppendCapability(Caps.BellToneBack);
  out.AppendCapability(Caps.Address, cursorRow - 1, cursorColumn - 1);
}
