// A game file that reaches past the console: the check must refuse it.
  #  include "terminal_look.h"
