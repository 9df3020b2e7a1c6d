/*
 * Runs WithLeavableSettings over a table of terminals and checks that what it could turn on but
 * not off again is taken away, while the rest comes back unchanged. Each case is a fixture
 * terminal, mostly with one capability spoilt, and two flags saying whether the line set and the
 * attributes should survive. The two are judged apart: a bad rmacs costs only the line set, a
 * missing reset only the attributes.
 */
#include "leavable_capabilities.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal_fixtures.h"

namespace {

// The cases hold c_str() of this string, so it must live as long as they do and be defined before
// LeaveCases, which is initialised after it.
const std::string LongReset = "\033[m" + std::string(40, '\017');  // 43 bytes, none padding

struct LeaveCase {
  const char* Name;
  Capabilities Caps;
  bool LineSet;     // the line set is used
  bool Attributes;  // bold, reverse and colours are used
};

Capabilities Changed(Capabilities caps, void (*change)(Capabilities&)) {
  change(caps);
  return caps;
}

// Padding does not tell two switches apart: \016$<5> as rmacs still sends the \016 that is smacs,
// so the set would never be left.
const LeaveCase LeaveCases[] = {
    {"xterm as it is", XtermTerminal(), true, true},
    {"vt100, its reset padded", Vt100Terminal(), true, true},
    {"smacs without rmacs",
     Changed(XtermTerminal(), [](Capabilities& c) { c.LineSetOff = nullptr; }), false, true},
    {"smacs without rmacs, with enacs",
     Changed(LinuxTerminal(), [](Capabilities& c) { c.LineSetOff = nullptr; }), false, true},
    {"an rmacs too long to be sent",
     Changed(XtermTerminal(), [](Capabilities& c) { c.LineSetOff = LongReset.c_str(); }), false,
     true},
    {"smacs equal to rmacs",
     Changed(XtermTerminal(), [](Capabilities& c) { c.LineSetOff = c.LineSetOn; }), false, true},
    {"smacs equal to rmacs but for padding",
     Changed(LinuxTerminal(), [](Capabilities& c) { c.LineSetOff = "\016$<5>"; }), false, true},
    {"an sgr0 too long to be sent, and no sgr",
     Changed(XtermTerminal(), [](Capabilities& c) { c.Reset = LongReset.c_str(); }), true, false},
    {"an sgr0 too long to be sent, but an sgr",
     Changed(XtermTerminal(),
             [](Capabilities& c) {
               c.Reset = LongReset.c_str();
               // With every parameter zero this gives \033[0m, which does the work of the reset
               // that cannot be sent.
               c.SetAll = "\033[0%?%p1%t;7%;%?%p6%t;1%;m";
             }),
     true, true},
    {"no reset at all", Changed(TmuxTerminal(), [](Capabilities& c) { c.Reset = nullptr; }), true,
     false},
};

TEST(LeavableCapabilitiesTest, WhatCannotBeLeftIsNotUsed) {
  for (const LeaveCase& c : LeaveCases) {
    SCOPED_TRACE(c.Name);
    const Capabilities usable = WithLeavableSettings(c.Caps);
    if (c.LineSet) {
      EXPECT_EQ(usable.LineSetOn, c.Caps.LineSetOn);
      EXPECT_EQ(usable.LineSetOff, c.Caps.LineSetOff);
      EXPECT_EQ(usable.LineChars, c.Caps.LineChars);
    } else {
      EXPECT_EQ(usable.LineSetOn, nullptr);
      // Only the cases built on LinuxTerminal test this, since XtermTerminal has no enabling
      // sequence to lose.
      EXPECT_EQ(usable.LineSetEnable, nullptr);
      EXPECT_EQ(usable.LineChars, nullptr);
    }
    if (c.Attributes) {
      EXPECT_EQ(usable.Bold, c.Caps.Bold);
      EXPECT_EQ(usable.Reverse, c.Caps.Reverse);
      EXPECT_EQ(usable.Foreground, c.Caps.Foreground);
      EXPECT_EQ(usable.Colours, c.Caps.Colours);
    } else {
      EXPECT_EQ(usable.Bold, nullptr);
      EXPECT_EQ(usable.Reverse, nullptr);
      EXPECT_EQ(usable.Foreground, nullptr);
      EXPECT_EQ(usable.Background, nullptr);
      EXPECT_EQ(usable.Colours, 0);
    }
    EXPECT_EQ(usable.Address, c.Caps.Address);  // the moves are the entry's whatever it lacks
  }
}

}  // namespace
