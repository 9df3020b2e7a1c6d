// A game file that reaches past the console: the check must refuse it.
#include <ncurses.h>

#include "playfield.h"
