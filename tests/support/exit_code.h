// Runs a procedure on the scripted device until it returns or ends the program.
#pragma once

#include "scripted_device.h"

// The exit code the procedure ended the program with, or -1 when it returned.
template <typename Procedure>
int ExitCodeOf(Procedure procedure) {
  try {
    procedure();
  } catch (const Terminated& end) {
    return end.Code;
  }
  return -1;
}
