// Runs the game's procedures on the scripted device: a fresh console and a fresh
// set of game variables for every test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "console.h"
#include "device.h"
#include "exit_code.h"
#include "pictures.h"
#include "playfield.h"
#include "scripted_device.h"

// Key bytes as a terminal sends them.
inline const std::string KeyLeft = "\x1b[D", KeyRight = "\x1b[C", KeyUp = "\x1b[A",
                         KeyDown = "\x1b[B";
inline const std::string KeyEsc = "\x1b";

constexpr uint64_t Millis(uint64_t ms) { return ms * 1000; }
inline uint64_t Ticks(uint64_t ticks) { return TicksToMicros(ticks); }

// Every game variable back to zero, as at program start.
void ResetGameState();

// The screen as the console holds it.
inline Cell ScreenCell(int column, int row) { return Screen().At(column, row); }
// How often the cell at a screen position has been written.
inline uint32_t ScreenWrites(int column, int row) {
  return Screen().Writes[static_cast<size_t>((row - 1) * ScreenColumns + column - 1)];
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device = ScriptedDevice();
    ResetGameState();
    StartConsole(Device);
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

  ScriptedDevice Device;
};
