// The cheapest way to move the terminal's cursor from one cell to another with
// the sequences its entry has: an absolute address, or relative moves (a row at a
// time or n at once, to a column or a row, back to the first column). Rewriting
// the cells in between is the painter's choice, as only it knows them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

// The cursor moves of one terminal, with the costs of the one-step moves worked out
// once. No move costs more than MaxCapabilityBytes: a longer relative one is not
// taken, and an address that would be longer is not sent.
class CursorMoves {
 public:
  // `caps` must outlive this.
  explicit CursorMoves(const Capabilities& caps) : Caps(caps) { Restart(); }
  // It keeps costs and moves it made, for the capabilities it was made with.
  CursorMoves(const CursorMoves&) = delete;
  CursorMoves& operator=(const CursorMoves&) = delete;

  // For the capabilities as they are now: what was worked out before is forgotten.
  void Restart();

  // Appends the shortest sequence that takes the cursor from `from` to `to`.
  void Move(CursorPlace from, CursorPlace to, TerminalBytes& out) const;
  // How many bytes Move would append.
  size_t Cost(CursorPlace from, CursorPlace to) const;
  // The terminal can address the screen's last cell, and so every one before it.
  bool ReachesEveryCell() const { return AddressCost(ScreenColumns, ScreenRows) != SIZE_MAX; }

 private:
  enum class Way : uint8_t { None, Repeat, Parameter, Absolute, ReturnThenRight };
  struct Choice {
    Way How = Way::None;
    size_t Bytes = SIZE_MAX;
  };
  struct Axis;
  // The cheapest move along an axis without going back to the first column.
  Choice Along(const Axis& axis, uint16_t from, uint16_t to) const;
  void AppendAlong(const Axis& axis, Choice choice, uint16_t from, uint16_t to,
                   TerminalBytes& out) const;
  Choice Vertical(uint16_t from, uint16_t to) const { return Along(Rows, from, to); }
  Choice Horizontal(uint16_t from, uint16_t to) const;  // a carriage return too
  void AppendHorizontal(Choice choice, uint16_t from, uint16_t to, TerminalBytes& out) const;
  size_t AddressCost(uint16_t toColumn, uint16_t toRow) const;
  // A move with its parameters (second < 0: only one), remembered: a game goes
  // back to the same few places, and the terminfo interpreter costs time.
  void AppendMade(const char* capability, int first, int second, TerminalBytes& out) const;
  struct Made;
  // The kept bytes of a move, made now if need be; null when too long to keep.
  const Made* MadeFor(const char* capability, int first, int second) const;

  // Costs worked out once and kept, by the count or the cell they are for: a
  // parameter takes the terminfo interpreter.
  template <size_t Size>
  struct Memo {
    template <typename Compute>
    size_t Get(size_t index, Compute compute);
    std::array<uint8_t, Size> Stored{};  // bytes + 1; 0 not worked out, 255 impossible
  };

  // The moves down the rows or along a row: forward is down or right.
  struct Axis {
    Axis() = default;
    Axis(const char* forward, const char* back, const char* forwardBy, const char* backBy,
         const char* to);
    const char* Forward = nullptr;    // one step (cud1, cuf1)
    const char* Back = nullptr;       // one step back (cuu1, cub1)
    const char* ForwardBy = nullptr;  // n steps (cud, cuf)
    const char* BackBy = nullptr;     // n steps back (cuu, cub)
    const char* To = nullptr;         // to a row or a column (vpa, hpa)
    // The one-step moves in bytes, SIZE_MAX when the entry lacks them.
    size_t ForwardBytes = SIZE_MAX, BackBytes = SIZE_MAX;
    mutable Memo<256> ForwardByCosts, BackByCosts, ToCosts;
  };

  // The cheapest relative move, SIZE_MAX for none cheaper than `address` bytes.
  size_t Relative(CursorPlace from, CursorPlace to, size_t address, Choice& vertical,
                  Choice& horizontal) const;

  const Capabilities& Caps;
  Axis Rows, Columns;
  size_t ReturnBytes = SIZE_MAX;           // cr, SIZE_MAX when the entry lacks it
  mutable Memo<ScreenCells> AddressCosts;  // by screen cell
  struct Made {
    const char* Capability = nullptr;
    int First = 0, Second = 0;
    uint8_t Length = 0;  // 0: empty
    char Bytes[23];
  };
  mutable std::array<Made, 32> Recent{};  // the moves made last, replaced in turn
  mutable size_t NextMade = 0;
};
