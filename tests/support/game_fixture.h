// Runs the game's procedures on the scripted device: a fresh console and a fresh
// set of game variables for every test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "device.h"
#include "exit_code.h"
#include "pictures.h"
#include "playfield.h"
#include "scripted_device.h"

// Keystrokes as the keyboard hands them over, one after another.
using Keys = std::vector<Keystroke>;
inline const Keys KeyLeft{{0, 75}}, KeyRight{{0, 77}}, KeyUp{{0, 72}}, KeyDown{{0, 80}};
inline const Keys KeyEsc{{27, 0}};
inline Keys operator+(Keys first, const Keys& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}
// Plain characters typed one after another.
inline Keys Typed(std::string_view characters) {
  Keys keys;
  for (char c : characters) keys.push_back({static_cast<uint8_t>(c), 0});
  return keys;
}

constexpr uint64_t Millis(uint64_t ms) { return ms * 1000; }
inline uint64_t Ticks(uint64_t ticks) { return TicksToMicros(ticks); }

// Every game variable back to zero, as at program start.
void ResetGameState();

// The screen as the console holds it.
inline Cell ScreenCell(int column, int row) { return Screen().At(column, row); }

// The game on a device of type `Scripted` (the scripted device, or one derived from
// it): a fresh console, fresh game variables and fresh cell counters for every test.
template <typename Scripted>
class GameTestOn : public ::testing::Test {
 protected:
  void SetUp() override {
    Device = Scripted();
    ResetGameState();
    StartConsole(Device);
    Writes = {};
    CountCellWrites(Writes.data());
  }
  // How often the cell at a screen position has been written since SetUp.
  uint32_t ScreenWrites(int column, int row) const {
    return Writes[static_cast<size_t>((row - 1) * ScreenColumns + column - 1)];
  }
  // The frame presented at exactly this moment, or null.
  const ScriptedDevice::Frame* FramePresentedAt(uint64_t time) const {
    for (const auto& frame : Device.Frames)
      if (frame.Time == time) return &frame;
    return nullptr;
  }
  // The picture a player saw at a moment: the last one presented by then.
  const ScreenPicture& FrameAt(uint64_t time) const {
    const ScriptedDevice::Frame* seen = &Device.Frames.front();
    for (const auto& frame : Device.Frames)
      if (frame.Time <= time) seen = &frame;
    return seen->Cells;
  }

  Scripted Device;                             // scripts keystrokes in virtual time
  std::array<uint32_t, ScreenCells> Writes{};  // how often each cell was written
};

using GameTest = GameTestOn<ScriptedDevice>;
