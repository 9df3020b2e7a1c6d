#include "cursor_moves.h"

#include "terminfo_parameters.h"
#include "text_screen.h"

namespace {

size_t Times(size_t bytes, int count) {
  return bytes == SIZE_MAX ? SIZE_MAX : bytes * static_cast<size_t>(count);
}

size_t Sum(size_t a, size_t b) { return a == SIZE_MAX || b == SIZE_MAX ? SIZE_MAX : a + b; }

size_t LengthOf(const char* capability) {
  return capability == nullptr ? SIZE_MAX : CapabilityLength(capability);
}

size_t ParameterCost(const char* capability, int value) {
  return capability == nullptr ? SIZE_MAX : CapabilityLength(FilledIn(capability, value));
}

}  // namespace

template <size_t Size>
template <typename Compute>
size_t CursorMoves::Memo<Size>::Get(size_t index, Compute compute) {
  if (index >= Size) return compute();
  if (Stored[index] == 0) {
    const size_t bytes = compute();
    Stored[index] = static_cast<uint8_t>(bytes >= 254 ? 255 : bytes + 1);
  }
  return Stored[index] == 255 ? SIZE_MAX : Stored[index] - 1u;
}

CursorMoves::Axis::Axis(const char* forward, const char* back, const char* forwardBy,
                        const char* backBy, const char* to)
    : Forward(forward),
      Back(back),
      ForwardBy(forwardBy),
      BackBy(backBy),
      To(to),
      ForwardBytes(LengthOf(forward)),
      BackBytes(LengthOf(back)) {}

void CursorMoves::Restart() {
  Rows = Axis(Caps.Down, Caps.Up, Caps.DownBy, Caps.UpBy, Caps.ToRow);
  Columns = Axis(Caps.Right, Caps.Left, Caps.RightBy, Caps.LeftBy, Caps.ToColumn);
  ReturnBytes = LengthOf(Caps.Return);
  AddressCosts = {};
  Recent = {};
  NextMade = 0;
  // Every count and every target of the moves along one axis, worked out now: in play
  // the terminal's strings are then only ever expanded to be sent.
  for (uint16_t to = 1; to <= ScreenColumns; ++to) {
    Along(Columns, 1, to);
    Along(Columns, ScreenColumns, to);
  }
  for (uint16_t to = 1; to <= ScreenRows; ++to) {
    Along(Rows, 1, to);
    Along(Rows, ScreenRows, to);
  }
}

size_t CursorMoves::AddressCost(uint16_t toColumn, uint16_t toRow) const {
  const size_t index = toRow <= ScreenRows && toColumn <= ScreenColumns
                           ? static_cast<size_t>((toRow - 1) * ScreenColumns + toColumn - 1)
                           : SIZE_MAX;
  return AddressCosts.Get(index, [&] {
    if (Caps.Address == nullptr) return SIZE_MAX;
    // Kept, as the move is likely to be made next.
    const Made* made = MadeFor(Caps.Address, toRow - 1, toColumn - 1);
    return made != nullptr ? made->Length
                           : CapabilityLength(FilledIn(Caps.Address, toRow - 1, toColumn - 1));
  });
}

CursorMoves::Choice CursorMoves::Along(const Axis& axis, uint16_t from, uint16_t to) const {
  if (from == to) return {Way::None, 0};
  const bool forward = to > from;
  const int count = forward ? to - from : from - to;
  Choice best{Way::Repeat, Times(forward ? axis.ForwardBytes : axis.BackBytes, count)};
  const char* by = forward ? axis.ForwardBy : axis.BackBy;
  const size_t byBytes =
      (forward ? axis.ForwardByCosts : axis.BackByCosts).Get(static_cast<size_t>(count), [&] {
        return ParameterCost(by, count);
      });
  if (byBytes < best.Bytes) best = {Way::Parameter, byBytes};
  const size_t absolute = axis.ToCosts.Get(to, [&] { return ParameterCost(axis.To, to - 1); });
  if (absolute < best.Bytes) best = {Way::Absolute, absolute};
  return best;
}

CursorMoves::Choice CursorMoves::Horizontal(uint16_t from, uint16_t to) const {
  Choice best = Along(Columns, from, to);
  if (to < from) {
    const size_t back = Sum(ReturnBytes, Along(Columns, 1, to).Bytes);
    if (back < best.Bytes) best = {Way::ReturnThenRight, back};
  }
  return best;
}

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

void CursorMoves::AppendAlong(const Axis& axis, Choice choice, uint16_t from, uint16_t to,
                              TerminalBytes& out) const {
  const bool forward = to > from;
  const int count = forward ? to - from : from - to;
  switch (choice.How) {
    case Way::Repeat:
      for (int step = 0; step < count; ++step)
        out.AppendCapability(forward ? axis.Forward : axis.Back);
      break;
    case Way::Parameter: AppendMade(forward ? axis.ForwardBy : axis.BackBy, count, -1, out); break;
    case Way::Absolute: AppendMade(axis.To, to - 1, -1, out); break;
    case Way::None:
    case Way::ReturnThenRight: break;
  }
}

void CursorMoves::AppendHorizontal(Choice choice, uint16_t from, uint16_t to,
                                   TerminalBytes& out) const {
  if (choice.How != Way::ReturnThenRight) return AppendAlong(Columns, choice, from, to, out);
  out.AppendCapability(Caps.Return);
  AppendAlong(Columns, Along(Columns, 1, to), 1, to, out);
}

void CursorMoves::Move(CursorPlace from, CursorPlace to, TerminalBytes& out) const {
  Choice vertical, horizontal;
  if (Relative(from, to, AddressCost(to.Column, to.Row), vertical, horizontal) != SIZE_MAX) {
    AppendAlong(Rows, vertical, from.Row, to.Row, out);
    AppendHorizontal(horizontal, from.Column, to.Column, out);
    return;
  }
  AppendMade(Caps.Address, to.Row - 1, to.Column - 1, out);
}

const CursorMoves::Made* CursorMoves::MadeFor(const char* capability, int first, int second) const {
  for (const Made& made : Recent)
    if (made.Length != 0 && made.Capability == capability && made.First == first &&
        made.Second == second)
      return &made;
  Made& made = Recent[NextMade];
  TerminalBytes bytes(made.Bytes, sizeof made.Bytes);
  if (second < 0)
    bytes.AppendCapability(capability, first);
  else
    bytes.AppendCapability(capability, first, second);
  made.Length = 0;
  if (bytes.Overflowed() || bytes.Size() == 0) return nullptr;  // too long to keep
  made.Capability = capability;
  made.First = first;
  made.Second = second;
  made.Length = static_cast<uint8_t>(bytes.Size());
  NextMade = (NextMade + 1) % Recent.size();
  return &made;
}

void CursorMoves::AppendMade(const char* capability, int first, int second,
                             TerminalBytes& out) const {
  if (capability == nullptr) return;
  if (const Made* made = MadeFor(capability, first, second))
    out.Append(std::string_view(made->Bytes, made->Length));
  else if (second < 0)
    out.AppendCapability(capability, first);
  else
    out.AppendCapability(capability, first, second);
}
