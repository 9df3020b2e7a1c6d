// Runs the game's procedures on the scripted device: a fresh console and a fresh
// set of game variables for every test, boards written as rows of letters.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "console.h"
#include "device.h"
#include "exit_code.h"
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

// Fills the bottom rows of the well, the last string being row 18: a letter is a
// gem (A is 1 ... F is 6), a dot an empty cell, missing columns empty.
void SetBottomRows(const std::vector<std::string>& rows);
// The bottom `count` rows of the well in the same notation, six columns each.
std::vector<std::string> BottomRows(int count);

// The screen as the console holds it.
inline Cell ScreenCell(int column, int row) { return Screen().At(column, row); }
std::string ScreenText(int column, int row, int length);

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device = ScriptedDevice();
    ResetGameState();
    StartConsole(Device);
  }

  ScriptedDevice Device;
};
