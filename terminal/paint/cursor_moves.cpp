/*
 * Picks the shorter of an absolute address and a vertical plus a horizontal relative move, and
 * sends it. Choose has to run first, as it measures the moves and stores the short strings in Pool
 * that the later calls read. Cost and Move both decide through Relative, so they agree on the way
 * taken. A move that cannot be made costs SIZE_MAX, held as Missing in the byte-sized tables, and
 * so never beats one that can.
 */
#include "cursor_moves.h"

#include <cstring>

#include "terminfo_parameters.h"
#include "text_screen.h"

namespace {

size_t Times(size_t bytes, int count) {
  return bytes == SIZE_MAX ? SIZE_MAX : bytes * static_cast<size_t>(count);
}

// Unguarded, SIZE_MAX + 1 would wrap to 0 and make an impossible move look free.
size_t Sum(size_t a, size_t b) { return a == SIZE_MAX || b == SIZE_MAX ? SIZE_MAX : a + b; }

// Count the bytes of a capability with its parameters filled in.
size_t ParameterCost(const char* capability, int value) {
  return capability == nullptr ? SIZE_MAX : CapabilityLength(FilledIn(capability, value));
}

size_t ParameterCost(const char* capability, int first, int second) {
  return capability == nullptr ? SIZE_MAX : CapabilityLength(FilledIn(capability, first, second));
}

// A capability as it is sent (unpadded), and its length: 0 for none, SIZE_MAX when
// it is too long to send.
struct Expanded {
  char Bytes[MaxCapabilityBytes];
  size_t Length = 0;
  std::string_view View() const { return {Bytes, Length == SIZE_MAX ? 0 : Length}; }
};

Expanded Unpadded(const char* sent) {
  Expanded expanded;
  expanded.Length = CapabilityLength(sent);
  TerminalBytes bytes(expanded.Bytes, sizeof expanded.Bytes);
  bytes.AppendCapability(sent);
  return expanded;
}

Expanded Expand(const char* address, int row, int column) {
  return Unpadded(FilledIn(address, row, column));
}

}  // namespace

// The last cell has the largest row and column numbers, so its address stands for the longest. The
// screen counts from 1 and the parameters from 0, hence the - 1.
bool CursorMoves::Addresses(const Capabilities& caps) {
  return caps.Address != nullptr &&
         CapabilityLength(FilledIn(caps.Address, ScreenRows - 1, ScreenColumns - 1)) != SIZE_MAX;
}

// Pool has room for one string of MaxCapabilityBytes per slice, so a caller keeps each slice once
// per Choose and passes nothing longer.
CursorMoves::Slice CursorMoves::Keep(std::string_view bytes) {
  std::memcpy(Pool.data() + Used, bytes.data(), bytes.size());
  const Slice slice{static_cast<uint16_t>(Used), static_cast<uint8_t>(bytes.size())};
  Used += bytes.size();
  return slice;
}

// A string too long to send has length SIZE_MAX and becomes an empty Slice, whose Length is
// Missing.
CursorMoves::Slice CursorMoves::KeepSent(const char* sent) {
  const Expanded expanded = Unpadded(sent);
  return expanded.Length > MaxCapabilityBytes ? Slice{} : Keep(expanded.View());
}

template <int Size>
void CursorMoves::ChooseAxis(Axis<Size>& axis, const char* forward, const char* back,
                             const char* forwardBy, const char* backBy, const char* to) {
  // A null capability costs SIZE_MAX, so it ends as Missing here just like one that is too long.
  const auto bytes = [](const char* capability, int value) {
    const size_t cost = ParameterCost(capability, value);
    return cost > MaxCapabilityBytes ? Missing : static_cast<uint8_t>(cost);
  };
  axis.Forward = forward == nullptr ? Slice{} : KeepSent(forward);
  axis.Back = back == nullptr ? Slice{} : KeepSent(back);
  axis.ForwardBy = forwardBy;
  axis.BackBy = backBy;
  axis.To = to;
  for (int count = 1; count <= Size; ++count) {
    axis.ForwardByBytes[static_cast<size_t>(count)] = bytes(forwardBy, count);
    axis.BackByBytes[static_cast<size_t>(count)] = bytes(backBy, count);
    // Indexed by the target counted from 1, while the parameter counts from 0: entry 5 holds the
    // cost of sending 4.
    axis.ToBytes[static_cast<size_t>(count)] = bytes(to, count - 1);
  }
}

// Split the address into a row's head and a column's tail: take the tails from the
// first row's addresses without what they share, a row's head from its first address
// without the first tail, and check every address against its two parts. Where that
// fails, keep the cost of each address instead.
void CursorMoves::ChooseAddresses(const char* address) {
  Address = address;
  Split = address != nullptr;
  if (!Split) {
    AddressBytes.fill(Missing);  // a terminal that cannot address the cursor moves relatively
    return;
  }
  // With addresses like "ESC [ 1 ; 1 H", the first row shares the 4 bytes "ESC [ 1 ;", which
  // leaves tails "1H" and, for column 10, "10H". Row 10 starts with the 7 bytes "ESC [ 10 ; 1 H";
  // less the 2-byte tail, its head is "ESC [ 10 ;". Row 10, column 10 then costs 5 + 3 = 8.
  size_t shared = SIZE_MAX;
  const Expanded corner = Expand(address, 0, 0);
  for (uint16_t column = 1; column <= ScreenColumns; ++column) {
    const Expanded first = Expand(address, 0, column - 1);
    Split = Split && first.Length <= MaxCapabilityBytes;
    const std::string_view bytes = first.View();
    size_t same = 0;
    while (same < bytes.size() && same < corner.View().size() && bytes[same] == corner.Bytes[same])
      ++same;
    if (same < shared) shared = same;
    ColumnTails[column] = Keep(bytes);
  }
  for (uint16_t column = 1; column <= ScreenColumns; ++column) {
    // The whole addresses were kept, so each slice is moved past the shared bytes. No address is
    // shorter than `shared`, so the lengths cannot go below zero.
    ColumnTails[column].At = static_cast<uint16_t>(ColumnTails[column].At + shared);
    ColumnTails[column].Length = static_cast<uint8_t>(ColumnTails[column].Length - shared);
  }
  for (uint16_t row = 1; Split && row <= ScreenRows; ++row) {
    const Expanded expanded = Expand(address, row - 1, 0);
    const std::string_view first = expanded.View();
    const size_t tail = ColumnTails[1].Length;
    // A first address shorter than the tail gives an empty head, and the length test below then
    // fails at column 1 and ends the split.
    const size_t head = first.size() >= tail ? first.size() - tail : 0;
    RowHeads[row] = Keep(std::string_view(first.data(), head));
    const std::string_view kept(Pool.data() + RowHeads[row].At, RowHeads[row].Length);
    for (uint16_t column = 1; Split && column <= ScreenColumns; ++column) {
      const Expanded cell = Expand(address, row - 1, column - 1);
      const Slice end = ColumnTails[column];
      // The lengths are compared first: a match rules out SIZE_MAX and keeps both comparisons
      // within the bytes that were filled in.
      Split = cell.Length == head + end.Length && std::string_view(cell.Bytes, head) == kept &&
              std::string_view(cell.Bytes + head, end.Length) ==
                  std::string_view(Pool.data() + end.At, end.Length);
    }
  }
  if (Split) return;
  for (uint16_t row = 1; row <= ScreenRows; ++row)
    for (uint16_t column = 1; column <= ScreenColumns; ++column) {
      const size_t cost = Expand(address, row - 1, column - 1).Length;
      AddressBytes[static_cast<size_t>((row - 1) * ScreenColumns + column - 1)] =
          cost > MaxCapabilityBytes ? Missing : static_cast<uint8_t>(cost);
    }
}

void CursorMoves::Choose(const Capabilities& caps) {
  // Later strings overwrite those of an earlier Choose, so the slices must all be set again. Row
  // heads left from before do no harm without a split, as they are read only when Split is true.
  Used = 0;
  ChooseAxis(ColumnMoves, caps.Cuf1, caps.Cub1, caps.Cuf, caps.Cub, caps.Hpa);
  ChooseAxis(RowMoves, caps.Cud1, caps.Cuu1, caps.Cud, caps.Cuu, caps.Vpa);
  Cr = caps.Cr == nullptr ? Slice{} : KeepSent(caps.Cr);
  ChooseAddresses(caps.Address);
}

void CursorMoves::Append(Slice slice, TerminalBytes& out) const {
  if (slice.Length != Missing) out.Append(std::string_view(Pool.data() + slice.At, slice.Length));
}

size_t CursorMoves::AddressCost(uint16_t toColumn, uint16_t toRow) const {
  // The tables end at the screen's edge, so an address beyond it is expanded just to be counted.
  if (toColumn > ScreenColumns || toRow > ScreenRows)
    return ParameterCost(Address, toRow - 1, toColumn - 1);
  if (Split) return RowHeads[toRow].Length + ColumnTails[toColumn].Length;
  return BytesOf(AddressBytes[static_cast<size_t>((toRow - 1) * ScreenColumns + toColumn - 1)]);
}

void CursorMoves::AppendAddress(uint16_t toColumn, uint16_t toRow, TerminalBytes& out) const {
  if (Split && toColumn <= ScreenColumns && toRow <= ScreenRows) {
    Append(RowHeads[toRow], out);
    Append(ColumnTails[toColumn], out);
  } else if (Address != nullptr) {
    out.AppendCapability(Address, toRow - 1, toColumn - 1);
  }
}

template <int Size>
CursorMoves::Choice CursorMoves::Along(const Axis<Size>& axis, uint16_t from, uint16_t to) const {
  if (from == to) return {Way::None, 0};
  const bool forward = to > from;
  const int count = forward ? to - from : from - to;
  // Later ways replace this one only when strictly shorter, so a tie keeps the earlier. From
  // column 10 to 13, a 3-byte cuf1 costs 9 in all, "ESC [ 3 C" 4 and "ESC [ 13 G" 5, so the move
  // by n wins.
  Choice best{Way::Repeat, Times(CostOf(forward ? axis.Forward : axis.Back), count)};
  const size_t by =
      count <= Size
          ? BytesOf((forward ? axis.ForwardByBytes : axis.BackByBytes)[static_cast<size_t>(count)])
          : ParameterCost(forward ? axis.ForwardBy : axis.BackBy, count);
  if (by < best.Bytes) best = {Way::Parameter, by};
  const size_t absolute = to <= Size ? BytesOf(axis.ToBytes[to]) : ParameterCost(axis.To, to - 1);
  if (absolute < best.Bytes) best = {Way::Absolute, absolute};
  return best;
}

CursorMoves::Choice CursorMoves::Horizontal(uint16_t from, uint16_t to) const {
  Choice best = Along(ColumnMoves, from, to);
  // Returning first can only help leftwards. To column 1 it costs Cr alone, since Along from 1 to
  // 1 is free.
  if (to < from) {
    const size_t back = Sum(CostOf(Cr), Along(ColumnMoves, 1, to).Bytes);
    if (back < best.Bytes) best = {Way::ReturnThenRight, back};
  }
  return best;
}

// The two choices mean something only when the result is not SIZE_MAX; with an unknown start they
// are not even set. On a tie the address wins.
size_t CursorMoves::Relative(CursorPlace from, CursorPlace to, size_t address, Choice& vertical,
                             Choice& horizontal) const {
  if (!from.Known) return SIZE_MAX;
  vertical = Vertical(from.Row, to.Row);
  horizontal = Horizontal(from.Column, to.Column);
  const size_t relative = Sum(vertical.Bytes, horizontal.Bytes);
  return relative < address && relative <= MaxCapabilityBytes ? relative : SIZE_MAX;
}

size_t CursorMoves::Cost(CursorPlace from, CursorPlace to) const {
  const size_t address = AddressCost(to.Column, to.Row);
  Choice vertical, horizontal;
  const size_t relative = Relative(from, to, address, vertical, horizontal);
  return relative != SIZE_MAX ? relative : address;
}

template <int Size>
void CursorMoves::AppendAlong(const Axis<Size>& axis, Choice choice, uint16_t from, uint16_t to,
                              TerminalBytes& out) const {
  const bool forward = to > from;
  const int count = forward ? to - from : from - to;
  switch (choice.How) {
    case Way::Repeat:
      for (int step = 0; step < count; ++step) Append(forward ? axis.Forward : axis.Back, out);
      break;
    case Way::Parameter: out.AppendCapability(forward ? axis.ForwardBy : axis.BackBy, count); break;
    case Way::Absolute: out.AppendCapability(axis.To, to - 1); break;
    case Way::None:
    // AppendHorizontal deals with this way itself, since it needs Cr and a new starting column.
    case Way::ReturnThenRight: break;
  }
}

void CursorMoves::AppendHorizontal(Choice choice, uint16_t from, uint16_t to,
                                   TerminalBytes& out) const {
  if (choice.How != Way::ReturnThenRight) return AppendAlong(ColumnMoves, choice, from, to, out);
  Append(Cr, out);
  // The choice holds only the total, so the way right from column 1 is worked out again by the
  // same call Horizontal counted with.
  AppendAlong(ColumnMoves, Along(ColumnMoves, 1, to), 1, to, out);
}

void CursorMoves::Move(CursorPlace from, CursorPlace to, TerminalBytes& out) const {
  Choice vertical, horizontal;
  if (Relative(from, to, AddressCost(to.Column, to.Row), vertical, horizontal) != SIZE_MAX) {
    AppendAlong(RowMoves, vertical, from.Row, to.Row, out);
    AppendHorizontal(horizontal, from.Column, to.Column, out);
    return;
  }
  // An address does not depend on where the cursor was, so this also serves a start that is not
  // Known.
  AppendAddress(to.Column, to.Row, out);
}
