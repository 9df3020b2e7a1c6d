// Move the terminal's cursor from one cell to another the cheapest way its entry has:
// an absolute address, or relative moves (a row at a time or n at once, to a column or
// a row, back to the first column). Leave rewriting the cells in between to the
// painter, which alone knows them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "terminal_bytes.h"
#include "terminfo_capabilities.h"
#include "text_screen.h"

// A cell of the terminal, counted from 1 like the screen; Known false when the
// terminal's cursor may be anywhere (at start, after writing the last column).
struct CursorPlace {
  uint16_t Column = 1, Row = 1;
  bool Known = false;
  bool operator==(const CursorPlace&) const = default;
};

// The cursor moves of one terminal. Choose works out the cost of every move within the
// screen once, and keeps the bytes of the one-step moves and of the addresses (each a
// row's head and a column's tail, as in most entries); a move by n or to a row or
// column is expanded when sent. No move costs more than MaxCapabilityBytes: skip a
// longer relative one, and never send an address that would be longer.
class CursorMoves {
 public:
  // No moves yet: Choose gives them.
  CursorMoves() = default;
  // Pass by reference: large, and chosen for one terminal.
  CursorMoves(const CursorMoves&) = delete;
  CursorMoves& operator=(const CursorMoves&) = delete;

  // Work out every move of the terminal `caps` describes, forgetting what was chosen
  // before. `caps`' strings must outlive this.
  void Choose(const Capabilities& caps);

  // Append the shortest sequence that takes the cursor from `from` to `to`.
  void Move(CursorPlace from, CursorPlace to, TerminalBytes& out) const;
  // Count the bytes Move would append.
  size_t Cost(CursorPlace from, CursorPlace to) const;
  // Tell whether the terminal can address the screen's last cell, and so every one
  // before it.
  static bool Addresses(const Capabilities& caps);

 private:
  enum class Way : uint8_t { None, Repeat, Parameter, Absolute, ReturnThenRight };
  struct Choice {
    Way How = Way::None;
    size_t Bytes = SIZE_MAX;
  };

  // A slice of Pool: bytes kept unpadded, as they are sent.
  struct Slice {
    uint16_t At = 0;
    uint8_t Length = Missing;
  };
  static constexpr uint8_t Missing = 255;  // the entry lacks it, or it is too long to send

  // The moves down the rows or along a row: forward is down or right. Counts and
  // targets go up to the screen's size (a terminal wider than the screen may leave
  // the cursor a column past it); the first entry of each is unused.
  template <int Size>
  struct Axis {
    Slice Forward, Back;              // one step (cud1, cuf1; cuu1, cub1)
    const char* ForwardBy = nullptr;  // n steps (cud, cuf)
    const char* BackBy = nullptr;     // n steps back (cuu, cub)
    const char* To = nullptr;         // to a row or a column (vpa, hpa)
    // Their bytes by count or target, Missing for none. Beyond the screen (the line
    // of a terminal too small for the screen, and taller) they are worked out then.
    std::array<uint8_t, Size + 1> ForwardByBytes{}, BackByBytes{}, ToBytes{};
  };
  // Keep bytes in Pool: as they are, or a capability as it is sent.
  Slice Keep(std::string_view bytes);
  Slice KeepSent(const char* sent);
  template <int Size>
  void ChooseAxis(Axis<Size>& axis, const char* forward, const char* back, const char* forwardBy,
                  const char* backBy, const char* to);
  void ChooseAddresses(const char* address);

  static size_t BytesOf(uint8_t bytes) { return bytes == Missing ? SIZE_MAX : bytes; }
  static size_t CostOf(Slice slice) { return BytesOf(slice.Length); }
  void Append(Slice slice, TerminalBytes& out) const;

  // Find the cheapest move along an axis without going back to the first column.
  template <int Size>
  Choice Along(const Axis<Size>& axis, uint16_t from, uint16_t to) const;
  template <int Size>
  void AppendAlong(const Axis<Size>& axis, Choice choice, uint16_t from, uint16_t to,
                   TerminalBytes& out) const;
  Choice Vertical(uint16_t from, uint16_t to) const { return Along(RowMoves, from, to); }
  Choice Horizontal(uint16_t from, uint16_t to) const;  // a carriage return too
  void AppendHorizontal(Choice choice, uint16_t from, uint16_t to, TerminalBytes& out) const;
  size_t AddressCost(uint16_t toColumn, uint16_t toRow) const;
  void AppendAddress(uint16_t toColumn, uint16_t toRow, TerminalBytes& out) const;

  // Find the cheapest relative move; SIZE_MAX for none cheaper than `address` bytes.
  size_t Relative(CursorPlace from, CursorPlace to, size_t address, Choice& vertical,
                  Choice& horizontal) const;

  Axis<ScreenColumns> ColumnMoves{};  // along a row
  Axis<ScreenRows> RowMoves{};        // up and down a column
  Slice Cr;                           // to the first column
  const char* Address = nullptr;      // cup, as the entry has it
  // Where every address of a row starts the same and every address of a column ends
  // the same (a row's number, then a column's), an address is its row's head and its
  // column's tail, and costs what they do.
  bool Split = false;
  std::array<Slice, ScreenRows + 1> RowHeads{};
  std::array<Slice, ScreenColumns + 1> ColumnTails{};
  size_t Used = 0;  // bytes of Pool in use

  // Last, so that the pages they leave untouched are not between touched ones. The
  // kept bytes: every slice above, each at most MaxCapabilityBytes. A terminal's
  // moves take a few hundred bytes.
  static constexpr size_t Slices = 2 + 2 + 1 + (ScreenRows + 1) + (ScreenColumns + 1);
  std::array<char, Slices * MaxCapabilityBytes> Pool;
  // Elsewhere the address is expanded when sent, and its cost kept by screen cell
  // (Missing: not sent); only then is this filled.
  std::array<uint8_t, ScreenCells> AddressBytes;
};
