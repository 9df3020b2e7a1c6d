// A game file that reaches past the console: the check must refuse it. The odd
// spacing of the include is part of the case.
// clang-format off
  #  include "terminal_look.h"
